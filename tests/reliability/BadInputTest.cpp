// Awkward input, each case run end to end through the loaded module: no crash, no memory error
// (the sanitizer build runs the same table), and the value stored is the one the rules give.
#include "RoadTest.h"

#include "DbTextStyleTable.h"
#include "DrawingState.h"
#include "KwDialogDriver.h"
#include "RText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace KurvelTest {
namespace {

constexpr int kRan = 5100;

struct NamedText {
  const char* name;
  QString text;
};
void PrintTo(const NamedText& input, std::ostream* out) { *out << input.name; }
std::string nameOf(const ::testing::TestParamInfo<NamedText>& info) { return info.param.name; }

QString repeated(const QString& piece, int times) {
  QString text;
  for (int i = 0; i < times; ++i)
    text += piece;
  return text;
}

// Pastes text over the whole text field, as a user brings in text from elsewhere.
void pasteText(CKwDialog& dialog, const QString& text) {
  auto* field = child<QLineEdit>(dialog, "txText");
  QApplication::clipboard()->setText(text);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

class BadInput : public RoadTest {
protected:
  OdDbArcAlignedTextPtr onlyCurvedText() {
    const std::vector<OdDbObjectId> texts = entitiesOf(OdDbArcAlignedText::desc());
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? OdDbArcAlignedTextPtr() : openText(texts[0]);
  }
  QString styleNameOf(const OdDbArcAlignedText& text) {
    OdDbTextStyleTableRecordPtr style = text.textStyle().openObject(OdDb::kForRead);
    return style.isNull() ? QString() : toQt(style->getName());
  }
  void expectNothingLeftOpen() { EXPECT_EQ(leftOpen(), ""); }
};

// Texts: characters outside the basic plane, combining marks, right-to-left script, a very long
// text and an embedded NUL. The text field's text is stored as it is, character for character.
// An embedded NUL is stored too, since the drawing's strings carry their length: whoever reads
// the text as a terminated C string sees it end there, as with any such string.
const NamedText kTexts[] = {
    {"outsideTheBasicPlane", QString::fromUtf8("\xF0\x9D\x92\x9E" "urved \xF0\x9F\x98\x80 "
                                               "\xF0\x90\x8D\x88")},
    {"combiningMarks", QString::fromUtf8("e\xCC\x81" "a\xCC\x80 Z\xCC\xB5\xCC\xA1 n\xCC\x83")},
    {"rightToLeft", QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc "
                                      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 123")},
    {"tenThousandCharacters", repeated(QStringLiteral("0123456789"), 1000)},
    {"embeddedNul", QStringLiteral("before") + QChar(0) + QStringLiteral("after")},
};

class BadTexts : public BadInput, public ::testing::WithParamInterface<NamedText> {};

TEST_P(BadTexts, pastedIntoANewTextAreStoredAsTheFieldShowsThem) {
  const QString& text = GetParam().text;
  script().pick(drawing().arc());
  QString shown;
  KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
    pasteText(d, text);
    shown = child<QLineEdit>(d, "txText")->text();
    clickButton(d, "acceptButton");
  });
  EXPECT_EQ(runCommand("CURVEDTEXT"), kRan);
  EXPECT_EQ(shown, text);
  OdDbArcAlignedTextPtr stored = onlyCurvedText();
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored->textString().str(), text.toStdWString());
  stored.release();
  expectNothingLeftOpen();
}

TEST_P(BadTexts, ofAnExistingTextAreShownAndComeBackUnchanged) {
  CurvedTextProperties props;
  props.text = GetParam().text;
  const OdDbObjectId id = drawing().curvedText(props);
  script().pick(id);
  const OdDbSnapshot before = savedState(db());
  QString shown;
  KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
    shown = child<QLineEdit>(d, "txText")->text();
    clickButton(d, "acceptButton");
  });
  EXPECT_EQ(runCommand("CURVEDTEXT"), kRan);
  EXPECT_EQ(shown, GetParam().text);
  EXPECT_EQ(toQt(openText(id)->textString()), GetParam().text);
  expectNothingLeftOpen();
}

INSTANTIATE_TEST_SUITE_P(Texts, BadTexts, ::testing::ValuesIn(kTexts), nameOf);

// Style names with letters beyond ASCII, one of them beyond the basic plane.
const NamedText kStyleNames[] = {
    {"umlauts", QString::fromUtf8("\xC3\x9C" "berschrift Stra\xC3\x9F" "e")},
    {"japanese", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E")},
    {"greekAndEmoji", QString::fromUtf8("\xCE\xA9mega \xF0\x9F\x98\x80")},
};

class NonAsciiStyleNames : public BadInput, public ::testing::WithParamInterface<NamedText> {};

TEST_P(NonAsciiStyleNames, areListedChosenAndStored) {
  const QString& name = GetParam().text;
  drawing().trueTypeStyle(name, "Arial");
  script().pick(drawing().arc());
  KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
    EXPECT_GE(child<QComboBox>(d, "txStyle")->findText(name), 0);
    chooseItem(d, "txStyle", name);
    clickButton(d, "acceptButton");
  });
  EXPECT_EQ(runCommand("CURVEDTEXT"), kRan);
  OdDbArcAlignedTextPtr text = onlyCurvedText();
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(styleNameOf(*text), name);
}

TEST_P(NonAsciiStyleNames, ofAnExistingTextAreShownAndKept) {
  const QString& name = GetParam().text;
  CurvedTextProperties props;
  props.style = drawing().trueTypeStyle(name, "Arial");
  const OdDbObjectId id = drawing().curvedText(props);
  script().pick(id);
  QString shown;
  KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
    shown = child<QComboBox>(d, "txStyle")->currentText();
    typeText(d, "!");
    clickButton(d, "acceptButton");
  });
  EXPECT_EQ(runCommand("CURVEDTEXT"), kRan);
  EXPECT_EQ(shown, name);
  EXPECT_EQ(styleNameOf(*openText(id)), name);
}

INSTANTIATE_TEST_SUITE_P(Styles, NonAsciiStyleNames, ::testing::ValuesIn(kStyleNames), nameOf);

// Keyword answers longer than the command's 28-character buffer. The host cuts an answer to
// what the buffer holds; a cut answer is none of the option words, so the command ends there,
// having inserted nothing, and asks nothing more.
const NamedText kLongAnswers[] = {
    {"twentySevenCharacters", repeated(QStringLiteral("x"), 27)},
    {"twentyEightCharacters", repeated(QStringLiteral("x"), 28)},
    {"twentyNineCharacters", repeated(QStringLiteral("x"), 29)},
    {"aThousandCharacters", repeated(QStringLiteral("Height"), 170)},
    {"anOptionWordThenMore", QStringLiteral("File") + repeated(QStringLiteral(" "), 30)},
    {"outsideTheBasicPlane", repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 40)},
};

class LongKeywordAnswers : public BadInput, public ::testing::WithParamInterface<NamedText> {};

TEST_P(LongKeywordAnswers, endTheReactiveTextCommandWithoutInserting) {
  script().keyword(GetParam().text).keyword("File").file(textFile("first.txt")).keyword("eXit");
  EXPECT_EQ(runCommand("RTEXT"), kRan);
  EXPECT_TRUE(entitiesOf(RText::desc()).empty());
  EXPECT_EQ(script().requests().size(), 1u);
  EXPECT_EQ(script().remaining(), 3u);
  expectNothingLeftOpen();
}

INSTANTIATE_TEST_SUITE_P(Answers, LongKeywordAnswers, ::testing::ValuesIn(kLongAnswers), nameOf);

// Number fields left with text that is no number, or one that the box does not take. A write
// reads each field's text as QString::toDouble does: a text that does not convert gives 0.0.
const char* const kNumberFields[] = {"txTextsize",   "txXScale",      "txOffsetFromArc",
                                     "txLeftOffset", "txRightOffset", "txCharSpacing"};
double storedNumber(const OdDbArcAlignedText& text, int field) {
  switch (field) {
  case 0: return text.textSize();
  case 1: return text.xScale();
  case 2: return text.offsetFromArc();
  case 3: return text.leftOffset();
  case 4: return text.rightOffset();
  default: return text.charSpacing();
  }
}

const NamedText kNumberTexts[] = {
    {"empty", ""}, {"minus", "-"}, {"point", "."}, {"hugeExponent", "1e999"}, {"nan", "nan"},
};

class BadNumberTexts : public BadInput, public ::testing::WithParamInterface<NamedText> {};

TEST_P(BadNumberTexts, storeWhatTheFieldShowsReadAsANumberOrZero) {
  for (int field = 0; field < 6; ++field) {
    SCOPED_TRACE(kNumberFields[field]);
    startOver();
    script().pick(drawing().arc());
    QString shown;
    KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
      clickButton(d, "Btn_Align_Fit");  // every number field enabled but the spacing
      if (field == 5)
        clickButton(d, "Btn_Align_Left");
      replaceSpinText(d, kNumberFields[field], GetParam().text);
      shown = child<QAbstractSpinBox>(d, kNumberFields[field])->text();
      clickButton(d, "acceptButton");
    });
    EXPECT_EQ(runCommand("CURVEDTEXT"), kRan);
    OdDbArcAlignedTextPtr text = onlyCurvedText();
    ASSERT_FALSE(text.isNull());
    bool converts = false;
    const double number = shown.toDouble(&converts);
    EXPECT_EQ(storedNumber(*text, field), converts ? number : 0.0) << "shown: " << shown.toStdString();
    EXPECT_TRUE(std::isfinite(storedNumber(*text, field)));
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, BadNumberTexts, ::testing::ValuesIn(kNumberTexts), nameOf);

}  // namespace
}  // namespace KurvelTest
