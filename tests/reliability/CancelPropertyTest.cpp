// A user who does random things in the "Curved Text" dialog: leaving it in any way but OK leaves
// the drawing exactly as it was; leaving it with OK leaves the text holding what the widgets
// last showed for every widget the session changed, while a widget still showing what the load
// put there keeps the exact value the text held: a number, a font description, a style the box
// does not list, a code without a button.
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

// What the dialog may show of a text only in part, as the text held it.
struct HeldValues {
  QString string;
  int alignment = 0;
  int position = 0;
  int direction = 0;
  OdDbObjectId style;
  QString styleName;
  QString styleFileName;
  bool styleListed = false;  // the style box lists the style
  OwnFont font;
  Numbers numbers = {};
};
HeldValues heldValuesOf(const OdDbArcAlignedText& text) {
  HeldValues held;
  held.string = toQt(text.textString());
  held.alignment = text.alignment();
  held.position = text.textPosition();
  held.direction = text.textDirection();
  held.style = text.textStyle();
  const OdDbTextStyleTableRecordPtr style = text.textStyle().openObject(OdDb::kForRead);
  if (!style.isNull()) {
    held.styleName = toQt(style->getName());
    held.styleFileName = toQt(style->fileName());
    held.styleListed = !style->isDependent() && !style->isShapeFile();
  }
  held.font = ownFontOf(text);
  held.numbers = numbersOf(text);
  return held;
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

// Which of the buttons that may only stand in for a text's code (one without a button) have shown
// anything else since the load: from then on they write what they show.
struct StandInsLeft {
  bool alignment = false;
  bool position = false;
  bool direction = false;

  void note(const ShownState& shown, const ShownState& atLoad) {
    alignment = alignment || shown.alignment != atLoad.alignment;
    position = position || shown.position != atLoad.position;
    direction = direction || shown.direction != atLoad.direction;
  }
};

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
    m_survey = drawing().dependentStyle("SURVEY", "Notes", "survey.shx");
    if (!existing) {
      script().pick(drawing().arc());
      return;
    }
    // Styles of every kind, listed or not; fonts of its own, or none; colours and codes that the
    // widgets cannot show as they are.
    const OdDbObjectId styles[] = {
        plain, OdDbObjectId(), m_survey,
        drawing().shapeFileStyle("Symbols", "symbols.shx")};
    const int alignments[] = {1, 2, 3, 4, 7};
    const int sides[] = {1, 2, 0};
    const int colours[] = {256, 0, 3, 37};
    CurvedTextProperties props;
    props.text = "Existing";
    props.style = styles[user.below(4)];
    if (user.below(2)) {
      props.typeface = "Arial";
      props.fileName = "arial.ttf";
      props.bold = user.below(2) == 0;
      props.charset = 2;
      props.pitchAndFamily = 34;
    }
    props.alignment = alignments[user.below(5)];
    props.textPosition = sides[user.below(3)];
    props.textDirection = sides[user.below(3)];
    props.underlined = user.below(2) == 0;
    // Numbers that a field may not show as they are: more decimals than shown, out of range.
    props.textSize = user.below(2) ? 2.5 : 2.123456789;
    props.xScale = user.below(2) ? 1.0 : 0.05;
    props.offsetFromArc = user.below(2) ? 0.5 : 1e10;
    props.leftOffset = user.below(2) ? 0.0 : -3.0;
    props.rightOffset = user.below(2) ? 0.0 : 0.333333333;
    props.charSpacing = user.below(2) ? 1.0 : 0.15;
    props.colorIndex = colours[user.below(4)];
    script().pick(drawing().curvedText(props));
  }

  // What the drawing's one curved text holds; nothing when it has not exactly one.
  HeldValues heldByTheText() {
    std::vector<OdDbObjectId> texts = entitiesOf(OdDbArcAlignedText::desc());
    return texts.size() == 1 ? heldValuesOf(*openText(texts[0])) : HeldValues{};
  }

  // The text that the command left, as the widgets showed it; "" when it matches. A widget that
  // still showed what the load put there stands for what the text held.
  std::string mismatch(const ShownState& shown, const ShownState& atLoad,
                       const HeldValues& loaded, const StandInsLeft& left) {
    std::vector<OdDbObjectId> texts = entitiesOf(OdDbArcAlignedText::desc());
    if (texts.size() != 1)
      return std::to_string(texts.size()) + " curved texts";
    OdDbArcAlignedTextPtr text = openText(texts[0]);
    std::string wrong;
    auto check = [&wrong](bool same, const char* what) {
      if (!same)
        wrong += std::string(what) + " differs; ";
    };
    const auto kept = [](const auto& now, const auto& then, const auto& held, const auto& shown) {
      return now == then ? held : shown;
    };
    const auto keptUntilLeft = [](bool left, const auto& held, const auto& shown) {
      return left ? shown : held;
    };
    check(toQt(text->textString()) == kept(shown.text, atLoad.text, loaded.string, shown.text),
          "text");
    check(text->alignment() == keptUntilLeft(left.alignment, loaded.alignment, shown.alignment),
          "alignment");
    check(text->textPosition() == keptUntilLeft(left.position, loaded.position, shown.position),
          "position");
    check(text->textDirection()
              == keptUntilLeft(left.direction, loaded.direction, shown.direction),
          "direction");
    check(text->isReversedCharOrder() == shown.reversed, "character order");
    check(text->isUnderlined() == shown.underlined, "underline");
    const Numbers numbers = numbersOf(*text);
    for (int i = 0; i < 6; ++i)
      check(numbers[i] == kept(shown.numberTexts[i], atLoad.numberTexts[i], loaded.numbers[i],
                               shown.numberTexts[i].toDouble()),
            kNumberFields[i]);
    check(text->colorIndex() == shown.colorIndex, "colour");

    const OdDbTextStyleTableRecordPtr survey = m_survey.openObject(OdDb::kForRead);
    check(toQt(survey->fileName()) == "survey.shx", "the external reference's style");
    const HeldValues now = heldValuesOf(*text);
    // A style the box does not list has an entry of its own, which keeps it.
    const bool ownStyleShown = !loaded.styleListed && shown.style == atLoad.style;
    check(ownStyleShown ? now.style == loaded.style : now.styleName == shown.style, "style");
    const bool fontUntouched = shown.font == atLoad.font && shown.bold == atLoad.bold
                               && shown.italic == atLoad.italic;
    if (shown.font.endsWith("shx", Qt::CaseInsensitive)) {
      // A shape font goes into the listed style shown; the text then follows its style.
      if (!ownStyleShown) {
        const bool asLoaded = shown.font == atLoad.font && shown.style == atLoad.style;
        check(now.styleFileName == (asLoaded ? loaded.styleFileName : shown.font),
              "style's shape font");
      }
      if (shown.font == atLoad.font)
        check(now.font == loaded.font, "own font");
      else if (!ownStyleShown)
        check(now.font == OwnFont(), "own font");
    } else if (!shown.font.isEmpty()) {
      const OwnFont chosen = chosenFont(shown.font, shown.bold, shown.italic);
      check(now.font == (fontUntouched ? loaded.font : chosen), "own font");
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
    // What the widgets showed when the dialog opened, and what the text held behind them: the
    // picked text before the command, or the new one as the load left it.
    ShownState atLoad;
    HeldValues loaded;
    if (existing)
      loaded = heldByTheText();
    // What the widgets showed at the last write (every write ends with a redraw), so that a
    // field that tidies its text when the dialog closes counts as the user last saw it written.
    ShownState shown;
    StandInsLeft left;
    CKwDialog* dialog = nullptr;
    const int redraws = db().addFlushListener([&] {
      if (!dialog)
        return;
      shown = shownState(*dialog);
      left.note(shown, atLoad);
    });
    KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
      dialog = &d;
      atLoad = shownState(d);
      if (!existing)
        loaded = heldByTheText();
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
      wrong += mismatch(shown, atLoad, loaded, left);
    if (wrong.empty())
      return wrong;
    return "seed " + std::to_string(seed) + (existing ? ", existing text" : ", new text") + ", "
           + user.log() + "then " + endingName(ending) + ": " + wrong;
  }

  OdDbObjectId m_survey;  // a style of an external reference, never to be written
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
