// A user who does random things in the "Curved Text" dialog: leaving it in any way but OK leaves
// the drawing exactly as it was; leaving it with OK leaves the text holding what the widgets
// last showed for every field the session touched, while a number field still showing what the
// load put there keeps the exact value it was loaded from.
#include "RoadTest.h"

#include "DbTextStyleTable.h"
#include "DrawingState.h"
#include "KwDialogDriver.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>

namespace KurvelTest {
namespace {

const char* const kNumberFields[] = {"txTextsize",    "txXScale",    "txOffsetFromArc",
                                     "txLeftOffset",  "txRightOffset", "txCharSpacing"};
const char* const kButtons[] = {"Btn_Align_Left", "Btn_Align_Center", "Btn_Align_Right",
                                "Btn_Align_Fit",  "convex",           "concave",
                                "radioInward",    "radioOutward",     "flipText",
                                "Btn_Font_Bold",  "Btn_Font_Italic",  "Btn_Font_Underline"};
// Whole numbers, fractions, negatives, and text that a user leaves half typed.
const char* const kNumberTexts[] = {"", "-", ".", "1e", "12.", "1.5", "3", "0.25", "-2", "40"};
const char* const kTypedTexts[] = {"a", "Curved ", "\u00c4\u00f6\u00fc", "\u03a9", "12", " "};

enum class Ending { Ok, Cancel, Escape, CloseButton };
const char* endingName(Ending ending) {
  switch (ending) {
  case Ending::Ok: return "OK";
  case Ending::Cancel: return "Cancel";
  case Ending::Escape: return "Escape";
  case Ending::CloseButton: return "the close button";
  }
  return "";
}

// What the widgets show, as the text should hold it after OK.
struct ShownState {
  QString text;
  int alignment = 0;
  int position = 0;
  int direction = 0;
  bool reversed = false;
  bool underlined = false;
  bool bold = false;
  bool italic = false;
  QString style;
  QString font;
  std::array<QString, 6> numberTexts;
  int colorIndex = 0;
};

// The six numbers of a text, in the order of kNumberFields.
using Numbers = std::array<double, 6>;
Numbers numbersOf(const OdDbArcAlignedText& text) {
  return {text.textSize(),  text.xScale(),      text.offsetFromArc(),
          text.leftOffset(), text.rightOffset(), text.charSpacing()};
}

std::array<QString, 6> numberTextsOf(CKwDialog& d) {
  std::array<QString, 6> texts;
  for (int i = 0; i < 6; ++i)
    texts[i] = child<QAbstractSpinBox>(d, kNumberFields[i])->text();
  return texts;
}

ShownState shownState(CKwDialog& d) {
  ShownState shown;
  shown.text = child<QLineEdit>(d, "txText")->text();
  shown.alignment = child<QAbstractButton>(d, "Btn_Align_Left")->isChecked()     ? 2
                    : child<QAbstractButton>(d, "Btn_Align_Center")->isChecked() ? 4
                    : child<QAbstractButton>(d, "Btn_Align_Fit")->isChecked()    ? 1
                                                                                 : 3;
  shown.position = child<QAbstractButton>(d, "concave")->isChecked() ? 2 : 1;
  shown.direction = child<QAbstractButton>(d, "radioInward")->isChecked() ? 2 : 1;
  shown.reversed = child<QAbstractButton>(d, "flipText")->isChecked();
  shown.underlined = child<QAbstractButton>(d, "Btn_Font_Underline")->isChecked();
  shown.bold = child<QAbstractButton>(d, "Btn_Font_Bold")->isChecked();
  shown.italic = child<QAbstractButton>(d, "Btn_Font_Italic")->isChecked();
  shown.style = child<QComboBox>(d, "txStyle")->currentText();
  shown.font = child<QComboBox>(d, "fontComboBox")->currentData(Qt::EditRole).toString();
  shown.numberTexts = numberTextsOf(d);
  shown.colorIndex = child<QComboBox>(d, "color")->currentData(Qt::UserRole).toInt();
  return shown;
}

// A user with a fixed seed: the same seed does the same things.
class RandomUser {
public:
  explicit RandomUser(std::uint32_t seed) : m_random(seed) {}

  std::size_t below(std::size_t n) { return m_random() % n; }
  template <class T, std::size_t N> const T& oneOf(const T (&items)[N]) { return items[below(N)]; }

  void act(CKwDialog& d) {
    switch (below(7)) {
    case 0: type(d); break;
    case 1: enterNumber(d); break;
    case 2: stepNumber(d); break;
    case 3: click(d); break;
    case 4: choose(d, "txStyle"); break;
    case 5: choose(d, "fontComboBox"); break;
    default: choose(d, "color"); break;
    }
  }
  const std::string& log() const { return m_log; }

private:
  void note(const QString& action) { m_log += action.toStdString() + "; "; }

  void type(CKwDialog& d) {
    auto* field = child<QLineEdit>(d, "txText");
    if (below(4) == 0) {
      note("backspace");
      QTest::keyClick(field, Qt::Key_Backspace);
      return;
    }
    const QString text = QString::fromUtf8(oneOf(kTypedTexts));
    note("type \"" + text + "\"");
    typeAnyText(d, text);
  }
  void enterNumber(CKwDialog& d) {
    const char* field = oneOf(kNumberFields);
    const QString text = QString::fromLatin1(oneOf(kNumberTexts));
    note(QStringLiteral("%1 \"%2\"").arg(QLatin1String(field), text));
    replaceSpinText(d, field, text);
  }
  void stepNumber(CKwDialog& d) {
    const char* field = oneOf(kNumberFields);
    const bool up = below(2) == 0;
    note(QStringLiteral("%1 %2").arg(QLatin1String(field), up ? "up" : "down"));
    QTest::keyClick(child<QAbstractSpinBox>(d, field), up ? Qt::Key_Up : Qt::Key_Down);
  }
  void click(CKwDialog& d) {
    const char* button = oneOf(kButtons);
    note(QStringLiteral("click %1").arg(QLatin1String(button)));
    clickButton(d, button);
  }
  void choose(CKwDialog& d, const char* comboName) {
    auto* combo = child<QComboBox>(d, comboName);
    if (combo->count() == 0)
      return;
    const QString item = combo->itemText(static_cast<int>(below(combo->count())));
    note(QStringLiteral("choose %1 \"%2\"").arg(QLatin1String(comboName), item));
    chooseItem(d, comboName, item);
  }

  std::mt19937 m_random;
  std::string m_log;
};

class CancelProperty : public RoadTest {
protected:
  // A drawing with styles of every kind; the picked object is an arc or an existing text.
  void prepareDrawing(RandomUser& user, bool existing) {
    drawing().trueTypeStyle("Roman", "Times New Roman");
    drawing().trueTypeStyle("\u00dcberschrift", "Arial");
    const OdDbObjectId plain = drawing().shapeFontStyle("Plain", "txt.shx");
    if (!existing) {
      script().pick(drawing().arc());
      return;
    }
    CurvedTextProperties props;
    props.text = "Existing";
    props.style = user.below(2) ? plain : OdDbObjectId();
    props.alignment = 1 + static_cast<int>(user.below(4));
    props.textPosition = 1 + static_cast<int>(user.below(2));
    props.textDirection = 1 + static_cast<int>(user.below(2));
    props.underlined = user.below(2) == 0;
    // Numbers that a field may not show as they are: more decimals than shown, out of range.
    props.textSize = user.below(2) ? 2.5 : 2.123456789;
    props.xScale = user.below(2) ? 1.0 : 0.05;
    props.offsetFromArc = user.below(2) ? 0.5 : 1e10;
    props.leftOffset = user.below(2) ? 0.0 : -3.0;
    props.rightOffset = user.below(2) ? 0.0 : 0.333333333;
    props.charSpacing = user.below(2) ? 1.0 : 0.15;
    props.colorIndex = user.below(2) ? 256 : 3;
    script().pick(drawing().curvedText(props));
  }

  // The numbers of the drawing's one curved text; zeros when it has not exactly one.
  Numbers numbersOfTheText() {
    std::vector<OdDbObjectId> texts = entitiesOf(OdDbArcAlignedText::desc());
    return texts.size() == 1 ? numbersOf(*openText(texts[0])) : Numbers{};
  }

  // The text that the command left, as the widgets showed it; "" when it matches. A number field
  // that still showed its loaded text stands for the loaded value.
  std::string mismatch(const ShownState& shown, const std::array<QString, 6>& loadedTexts,
                       const Numbers& loaded) {
    std::vector<OdDbObjectId> texts = entitiesOf(OdDbArcAlignedText::desc());
    if (texts.size() != 1)
      return std::to_string(texts.size()) + " curved texts";
    OdDbArcAlignedTextPtr text = openText(texts[0]);
    std::string wrong;
    auto check = [&wrong](bool same, const char* what) {
      if (!same)
        wrong += std::string(what) + " differs; ";
    };
    check(toQt(text->textString()) == shown.text, "text");
    check(text->alignment() == shown.alignment, "alignment");
    check(text->textPosition() == shown.position, "position");
    check(text->textDirection() == shown.direction, "direction");
    check(text->isReversedCharOrder() == shown.reversed, "character order");
    check(text->isUnderlined() == shown.underlined, "underline");
    const Numbers numbers = numbersOf(*text);
    for (int i = 0; i < 6; ++i) {
      const bool untouched = shown.numberTexts[i] == loadedTexts[i];
      check(numbers[i] == (untouched ? loaded[i] : shown.numberTexts[i].toDouble()),
            kNumberFields[i]);
    }
    check(text->colorIndex() == shown.colorIndex, "colour");
    OdDbTextStyleTableRecordPtr style = text->textStyle().openObject(OdDb::kForRead);
    check(shown.style.isEmpty() || toQt(style->getName()) == shown.style, "style");
    if (shown.font.endsWith("shx", Qt::CaseInsensitive)) {
      check(toQt(style->fileName()) == shown.font, "style's shape font");
    } else if (!shown.font.isEmpty()) {
      OdString typeface;
      bool bold = false, italic = false;
      int charset = -1, pitch = -1;
      text->font(typeface, bold, italic, charset, pitch);
      check(toQt(typeface) == shown.font && toQt(text->fileName()) == shown.font, "font");
      check(bold == shown.bold && italic == shown.italic, "bold or italic");
      check(charset == 0 && pitch == 0, "charset or pitch");
    }
    return wrong;
  }

  // One random session; what went wrong, or "".
  std::string session(std::uint32_t seed) {
    startOver();
    RandomUser user(seed);
    const bool existing = user.below(2) == 0;
    const Ending ending = static_cast<Ending>(user.below(4));
    const std::size_t actions = 3 + user.below(20);
    prepareDrawing(user, existing);
    const OdDbSnapshot before = savedState(db());
    // What the number fields showed when the dialog opened, and the exact values behind them:
    // those of the picked text, or of the new one as the load left it.
    std::array<QString, 6> loadedTexts;
    Numbers loaded = {};
    if (existing)
      loaded = numbersOfTheText();
    // What the widgets showed at the last write (every write ends with a redraw), so that a
    // field that tidies its text when the dialog closes counts as the user last saw it written.
    ShownState shown;
    CKwDialog* dialog = nullptr;
    const int redraws = db().addFlushListener([&] {
      if (dialog)
        shown = shownState(*dialog);
    });
    KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
      dialog = &d;
      loadedTexts = numberTextsOf(d);
      if (!existing)
        loaded = numbersOfTheText();
      for (std::size_t i = 0; i < actions && d.isVisible(); ++i)
        user.act(d);
      switch (ending) {
      case Ending::Ok: clickButton(d, "acceptButton"); break;
      case Ending::Cancel: clickButton(d, "ButtonCancel"); break;
      case Ending::Escape: pressEscape(d); break;
      case Ending::CloseButton: pressCloseButton(d); break;
      }
    });
    std::string wrong;
    const std::optional<int> status = runCommand("CURVEDTEXT");
    db().removeFlushListener(redraws);
    if (status != 5100)
      wrong += "Execute gave " + std::to_string(status.value_or(0)) + "; ";
    wrong += leftOpen();
    const OdDbSnapshot after = savedState(db());
    if (ending != Ending::Ok && after != before)
      wrong += "the drawing changed:\n" + odDbSnapshotDiff(before, after);
    if (ending == Ending::Ok)
      wrong += mismatch(shown, loadedTexts, loaded);
    if (wrong.empty())
      return wrong;
    return "seed " + std::to_string(seed) + (existing ? ", existing text" : ", new text") + ", "
           + user.log() + "then " + endingName(ending) + ": " + wrong;
  }
};

TEST_F(CancelProperty, anyEndButOkLeavesNoTraceAndOkKeepsWhatTheTouchedWidgetsShowed) {
  constexpr std::uint32_t kFirstSeed = 1;
  constexpr std::uint32_t kSessions = 400;
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> problems;
  for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kSessions; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string wrong = session(seed);
    if (!wrong.empty())
      problems.push_back(wrong);
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " of " << kSessions
                                << " sessions went wrong:\n" << firstLines(problems, 5);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("[ property ] %u random dialog sessions in %.1f s\n", kSessions, seconds);
}

}  // namespace
}  // namespace KurvelTest
