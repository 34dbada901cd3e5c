// The dialog writing into its curved text: every field, the alignment buttons, the font rules,
// loading a text into the dialog, the style box, and a write that fails.
#include "DialogHarness.h"

#include "CKwTTF.h"
#include "DbArcAlignedText.h"
#include "DbTextStyleTable.h"
#include "DialogActions.h"
#include "DrawingState.h"
#include "KwDialogDriver.h"
#include "OdFault.h"
#include "ResBuf.h"

#include <QMetaObject>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace KurvelTest;

// The text and its style at one redraw.
struct Redraw {
  // Stays 0, with a null style and an empty face, when the text could not be opened at the redraw,
  // since recordRedraw keeps the default-built Redraw then and still records it.
  int alignment = 0;
  OdDbObjectId style;
  QString typeface;

  // All three fields take part, so comparing two vectors of Redraw checks every redraw's
  // alignment, style and face in order.
  friend bool operator==(const Redraw& a, const Redraw& b) {
    return a.alignment == b.alignment && a.style == b.style && a.typeface == b.typeface;
  }
};

// Lets a failing comparison print a Redraw readably: the style appears by its handle and the face
// as a standard string.
std::ostream& operator<<(std::ostream& out, const Redraw& redraw) {
  return out << "{alignment " << redraw.alignment << ", style #" << redraw.style.handle()
             << ", typeface \"" << redraw.typeface.toStdString() << "\"}";
}

// Runs the dialog as the command does, and does to it what the user does.
int runDialog(Dlg_QT_Kurvel& kurvel, std::function<void(Dlg_QT_Kurvel&)> act) {
  // The driver's callback ignores the dialog it is handed and acts on kurvel instead. Every act
  // given here ends with the dialog closed, by OK, by reject or by a failing write, so that exec
  // can return. The driver lives until runDialog returns.
  const KwHost::ScopedDialogDriver driver(
      [&](CKwDialog&) { act(kurvel); });
  // Callers compare this result with 1 to tell an accepted dialog from one closed any other way.
  return kurvel.exec();
}

class WriteBackTest : public DialogTest {
protected:
  // The flush listener goes in before any text exists, so its first calls record default redraws;
  // startCounting clears those before a test looks at m_redraws.
  void SetUp() override {
    DialogTest::SetUp();
    // The id is kept so that TearDown can remove the listener; the listener captures this and must
    // not outlive the fixture.
    m_listener = db().addFlushListener([this] { recordRedraw(); });
    // Body and Heading are TrueType styles with different faces, and Drafting holds a shape font;
    // the tests pick these styles in the style box by these names.
    m_body = drawing().trueTypeStyle(QStringLiteral("Body"), QStringLiteral("Arial"),
                                     QStringLiteral("arial.ttf"));
    m_heading = drawing().trueTypeStyle(QStringLiteral("Heading"),
                                        QStringLiteral("Times New Roman"),
                                        QStringLiteral("times.ttf"));
    m_drafting = drawing().shapeFontStyle(QStringLiteral("Drafting"), QStringLiteral("txt.shx"));
  }

  // The listener is removed before the base teardown, so no flush during teardown reaches
  // recordRedraw.
  void TearDown() override {
    db().removeFlushListener(m_listener);
    DialogTest::TearDown();
  }

  // A curved text in the TrueType style "Body", in its own face.
  CurvedTextProperties bodyText() const {
    // The text's own face and file match those of the Body style, so a load shows Arial either
    // way.
    CurvedTextProperties props;
    props.text = QStringLiteral("Curved");
    props.style = m_body;
    props.typeface = QStringLiteral("Arial");
    props.fileName = QStringLiteral("arial.ttf");
    return props;
  }

  // Keeps the own Arial face and file of bodyText but puts the text in the shape-font style;
  // callers clear typeface and fileName when the text must follow its style's shape font.
  CurvedTextProperties draftingText() const {
    CurvedTextProperties props = bodyText();
    props.style = m_drafting;
    return props;
  }

  // Each call makes the new text the watched one: text(), recordRedraw and the snapshot helpers
  // all read m_text.
  OdDbObjectId addText(const CurvedTextProperties& props) {
    m_text = drawing().curvedText(props);
    return m_text;
  }

  // The dialog as the user meets it: loaded from the text, on screen, with counting from zero.
  Dlg_QT_Kurvel& openOn(const CurvedTextProperties& props, bool existing = true) {
    // Counting starts only after loading and showing, so the writes and flushes of the load do not
    // count toward what a test then asserts.
    Dlg_QT_Kurvel& kurvel = loadDialog(addText(props), existing);
    showOnScreen(kurvel);
    startCounting();
    return kurvel;
  }

  // Takes the current flush and bracket totals as the new zero and drops the redraws recorded so
  // far; flushes() and writes() are differences from these totals.
  void startCounting() {
    m_redraws.clear();
    m_flushesAtStart = db().flushCount();
    m_bracketsAtStart = db().beginUpdates();
  }

  // Example: a total of 5 flushes at startCounting and 7 now gives 2.
  std::size_t flushes() const { return db().flushCount() - m_flushesAtStart; }
  // Every write into a new text opens one update bracket.
  int writes() const { return db().beginUpdates() - m_bracketsAtStart; }
  // Opens the text anew on each call, so every check reads what the drawing holds at that moment.
  OdDbArcAlignedTextPtr text() const { return m_text.openObject(OdDb::kForRead); }
  OdString styleFileName(const OdDbObjectId& style) const {
    return OdDbTextStyleTableRecordPtr(style.openObject(OdDb::kForRead))->fileName();
  }
  // After this, recordRedraw returns at once, so flushes open no objects of their own; the failure
  // tests need this so that only the dialog's code passes the fault points.
  void stopWatching() { m_watching = false; }

  // Called on each flush of the database; it records the watched text's alignment, style and face
  // as they are drawn.
  void recordRedraw() {
    if (!m_watching)
      return;
    // The text may be erased or not yet made; then a default Redraw is recorded, so the count of
    // redraws still matches the count of flushes.
    OdDbArcAlignedTextPtr current = m_text.openObject(OdDb::kForRead);
    Redraw redraw;
    if (!current.isNull()) {
      OdString typeface;
      bool bold = false, italic = false;
      int charset = 0, pitchAndFamily = 0;
      // Only the face is kept; the other outputs are read and dropped.
      current->font(typeface, bold, italic, charset, pitchAndFamily);
      redraw = {current->alignment(), current->textStyle(), toQt(typeface)};
    }
    m_redraws.push_back(redraw);
  }

  // Protected so that tests can name the styles and the text directly and compare recorded
  // redraws.
  OdDbObjectId m_body, m_heading, m_drafting;
  OdDbObjectId m_text;
  std::vector<Redraw> m_redraws;

private:
  // Id returned by addFlushListener; 0 until SetUp runs.
  int m_listener = 0;
  std::size_t m_flushesAtStart = 0;
  int m_bracketsAtStart = 0;
  // Starts true; only stopWatching clears it, for the rest of the test.
  bool m_watching = true;
};

// Fields

TEST_F(WriteBackTest, eachFieldWritesItsPropertyIntoTheText) {
  struct Case {
    const char* meaning;
    // The right offset case uses 3, the right alignment, since at left alignment (2) the right
    // offset field is disabled.
    int alignment;  // of the text when the dialog opens, so that the field is enabled
    std::function<void(Dlg_QT_Kurvel&)> change;
    std::function<void(const OdDbArcAlignedText&)> expectWritten;
  };
  // Copied into a local so that the lambda below can capture it by value without capturing this.
  const OdDbObjectId heading = m_heading;
  const Case cases[] = {
      {"flip text", 2, [](Dlg_QT_Kurvel& d) { tick(d.flipText); },
       [](const OdDbArcAlignedText& t) { EXPECT_TRUE(t.isReversedCharOrder()); }},
      {"alignment", 2, [](Dlg_QT_Kurvel& d) { click(d.Btn_Align_Right); },
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.alignment(), 3); }},
      {"side of the arc", 2, [](Dlg_QT_Kurvel& d) { tick(d.concave); },
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textPosition(), 2); }},
      {"reading direction", 2, [](Dlg_QT_Kurvel& d) { tick(d.radioInward); },
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textDirection(), 2); }},
      {"text style", 2,
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.txStyle, QStringLiteral("Heading")); },
       [heading](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textStyle(), heading); }},
      {"font", 2,
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.fontComboBox, QStringLiteral("DejaVu Sans")); },
       [](const OdDbArcAlignedText& t) {
         // Choosing a face in the font box stores that face name as the text's file name as well.
         EXPECT_EQ(toQt(t.fileName()), QStringLiteral("DejaVu Sans"));
         OdString typeface;
         bool bold = true, italic = true;
         int charset = 0, pitchAndFamily = 0;
         t.font(typeface, bold, italic, charset, pitchAndFamily);
         EXPECT_EQ(toQt(typeface), QStringLiteral("DejaVu Sans"));
       }},
      {"underline", 2, [](Dlg_QT_Kurvel& d) { click(d.Btn_Font_Underline); },
       [](const OdDbArcAlignedText& t) { EXPECT_TRUE(t.isUnderlined()); }},
      {"text", 2, [](Dlg_QT_Kurvel& d) { typeInto(d.txText, QStringLiteral("Along the arc")); },
       [](const OdDbArcAlignedText& t) {
         EXPECT_EQ(toQt(t.textString()), QStringLiteral("Along the arc"));
       }},
      {"height", 2, [](Dlg_QT_Kurvel& d) { typeInto(d.txTextsize, QStringLiteral("12.5")); },
       [](const OdDbArcAlignedText& t) { EXPECT_DOUBLE_EQ(t.textSize(), 12.5); }},
      {"width factor", 2, [](Dlg_QT_Kurvel& d) { typeInto(d.txXScale, QStringLiteral("0.75")); },
       [](const OdDbArcAlignedText& t) { EXPECT_DOUBLE_EQ(t.xScale(), 0.75); }},
      {"offset from the arc", 2,
       [](Dlg_QT_Kurvel& d) { typeInto(d.txOffsetFromArc, QStringLiteral("3.25")); },
       [](const OdDbArcAlignedText& t) { EXPECT_DOUBLE_EQ(t.offsetFromArc(), 3.25); }},
      {"right offset", 3,
       [](Dlg_QT_Kurvel& d) { typeInto(d.txRightOffset, QStringLiteral("4.5")); },
       [](const OdDbArcAlignedText& t) { EXPECT_DOUBLE_EQ(t.rightOffset(), 4.5); }},
      {"left offset", 2,
       [](Dlg_QT_Kurvel& d) { typeInto(d.txLeftOffset, QStringLiteral("1.5")); },
       [](const OdDbArcAlignedText& t) { EXPECT_DOUBLE_EQ(t.leftOffset(), 1.5); }},
      {"character spacing", 2,
       [](Dlg_QT_Kurvel& d) { typeInto(d.txCharSpacing, QStringLiteral("2.5")); },
       [](const OdDbArcAlignedText& t) { EXPECT_DOUBLE_EQ(t.charSpacing(), 2.5); }},
      {"colour", 2, [](Dlg_QT_Kurvel& d) { chooseEntry(d.color, QStringLiteral("Red")); },
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.colorIndex(), 1); }},
  };
  // Each case opens an existing text afresh, makes one change and checks that the change was drawn
  // and stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    props.alignment = c.alignment;
    Dlg_QT_Kurvel& kurvel = openOn(props);
    c.change(kurvel);
    // At least one flush shows the change reached the drawing and its display.
    EXPECT_GE(flushes(), 1u) << "the change was not drawn";
    // writes() counts the update brackets the dialog opens; an existing text must be written
    // inside the host's bracket, so none is opened here.
    EXPECT_EQ(writes(), 0) << "an existing text is written without the host's bracket";
    c.expectWritten(*text());
  }
}

// A number field whose text reads as no number writes 0 into its property: "" and "." both parse
// to no number.
TEST_F(WriteBackTest, aNumberFieldThatShowsNoNumberWritesZero) {
  struct Case {
    const char* meaning;
    std::function<QAbstractSpinBox*(Dlg_QT_Kurvel&)> field;
    QString typed;
    std::function<double(const OdDbArcAlignedText&)> property;
  };
  const Case cases[] = {
      {"emptied width factor", [](Dlg_QT_Kurvel& d) { return d.txXScale; }, QString(),
       [](const OdDbArcAlignedText& t) { return t.xScale(); }},
      {"half-typed offset from the arc", [](Dlg_QT_Kurvel& d) { return d.txOffsetFromArc; },
       QStringLiteral("."), [](const OdDbArcAlignedText& t) { return t.offsetFromArc(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    // Both values are non-zero, so a stored 0 can come only from the field's write and not from
    // the text as made.
    props.xScale = 1.5;
    props.offsetFromArc = 2.0;
    Dlg_QT_Kurvel& kurvel = openOn(props);
    typeInto(c.field(kurvel), c.typed);
    ASSERT_EQ(c.field(kurvel)->text(), c.typed);
    // The underline click makes a full write that also reads the field still showing no number,
    // while the focus stays where the typing left it.
    click(kurvel.Btn_Font_Underline);  // another field writes while this one shows no number
    EXPECT_DOUBLE_EQ(c.property(*text()), 0.0);
  }
}

// One click on Bold or Italic of a TrueType font writes at once with exactly one flush, and the
// face stays the text's own.
TEST_F(WriteBackTest, boldAndItalicClicksWriteAtOnceOnATrueTypeFont) {
  struct Case {
    const char* meaning;
    bool clickBold;
    bool bold, italic;
  };
  const Case cases[] = {{"Bold", true, true, false}, {"Italic", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    Dlg_QT_Kurvel& kurvel = openOn(bodyText());
    click(c.clickBold ? kurvel.Btn_Font_Bold : kurvel.Btn_Font_Italic);
    EXPECT_EQ(flushes(), 1u);
    OdString typeface;
    // The outputs start at the opposite of what is expected, and charset and pitch at -1, so a
    // font() call that leaves them untouched fails the checks.
    bool bold = !c.bold, italic = !c.italic;
    int charset = -1, pitchAndFamily = -1;
    text()->font(typeface, bold, italic, charset, pitchAndFamily);
    EXPECT_EQ(toQt(typeface), QStringLiteral("Arial"));
    EXPECT_EQ(bold, c.bold);
    EXPECT_EQ(italic, c.italic);
  }
}

// A field disabled by the alignment still has its value written by every write.
TEST_F(WriteBackTest, disabledNumberFieldsAreStillWritten) {
  struct Case {
    const char* meaning;
    int alignment;
    std::function<std::vector<QWidget*>(Dlg_QT_Kurvel&)> disabled;
  };
  // Centre (4) disables both offsets and fit (1) disables the character spacing, as the alignment
  // tests further down also check.
  const Case cases[] = {
      {"both offsets while centred", 4,
       [](Dlg_QT_Kurvel& d) { return std::vector<QWidget*>{d.txLeftOffset, d.txRightOffset}; }},
      {"character spacing while fitted", 1,
       [](Dlg_QT_Kurvel& d) { return std::vector<QWidget*>{d.txCharSpacing}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    props.alignment = c.alignment;
    Dlg_QT_Kurvel& kurvel = openOn(props);
    for (QWidget* field : c.disabled(kurvel))
      ASSERT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    {
      // Values that no user could type into a disabled field, set without a write of their own.
      const QSignalBlocker left(kurvel.txLeftOffset), right(kurvel.txRightOffset),
          spacing(kurvel.txCharSpacing);
      // The signal blockers stop these setValue calls from writing on their own, so the values
      // reach the text only through the flip's write.
      kurvel.txLeftOffset->setValue(7.5);
      kurvel.txRightOffset->setValue(8.5);
      kurvel.txCharSpacing->setValue(2.5);
    }
    // Ticking the flip is an unrelated change whose write must carry all three disabled fields'
    // values.
    tick(kurvel.flipText);
    EXPECT_DOUBLE_EQ(text()->leftOffset(), 7.5);
    EXPECT_DOUBLE_EQ(text()->rightOffset(), 8.5);
    EXPECT_DOUBLE_EQ(text()->charSpacing(), 2.5);
  }
}

// A text whose numbers the fields cannot show as they are: more decimals than the four shown,
// below a field's minimum, above its maximum.
CurvedTextProperties withNumbersTheFieldsCannotShow(CurvedTextProperties props) {
  // A field shows four decimals, so the height shows as 2.1235, which the "typed back" case below
  // types in.
  props.textSize = 2.123456789;
  props.xScale = 0.05;
  props.offsetFromArc = 1e10;
  // Below the left offset field's minimum; the field shows 0 for it, as a case below relies on.
  props.leftOffset = -3.0;
  props.rightOffset = 0.333333333;
  props.charSpacing = 0.15;
  return props;
}

// After OK, each field nobody changed keeps the text's exact number, and an edited one stores what
// was typed.
TEST_F(WriteBackTest, okKeepsTheExactNumbersOfTheFieldsNobodyEdited) {
  struct Case {
    const char* meaning;
    int alignment;  // so that the edited field is enabled
    const char* field;
    std::vector<const char*> typed;  // one after the other
    // When null, the drawing after OK must equal the drawing before the load in every object.
    const char* property;            // the one property that changes, or null
    double written;
  };
  const Case cases[] = {
      {"no edit", 2, "txTextsize", {}, nullptr, 0},
      {"height edited", 2, "txTextsize", {"12.5"}, "textSize", 12.5},
      {"width factor edited", 2, "txXScale", {"0.75"}, "xScale", 0.75},
      {"offset from the arc edited", 2, "txOffsetFromArc", {"3.25"}, "offsetFromArc", 3.25},
      {"left offset edited", 2, "txLeftOffset", {"1.5"}, "leftOffset", 1.5},
      {"right offset edited", 3, "txRightOffset", {"4.5"}, "rightOffset", 4.5},
      {"character spacing edited", 2, "txCharSpacing", {"2.5"}, "charSpacing", 2.5},
      {"height typed back to what the load showed", 2, "txTextsize", {"12.5", "2.1235"},
       nullptr, 0},
      {"offset from the arc typed back", 2, "txOffsetFromArc", {"3", "1000000000"}, nullptr, 0},
      {"left offset typed back", 2, "txLeftOffset", {"7", "0"}, nullptr, 0},
      // The text typed is what the left offset showed for its -3: still the right offset's own 0.
      {"right offset typed as the left offset was loaded", 1, "txRightOffset", {"0"},
       "rightOffset", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = withNumbersTheFieldsCannotShow(bodyText());
    props.alignment = c.alignment;
    addText(props);
    // Taken before loadDialog, so any change the load itself writes would show up in the
    // comparison.
    const OdDbSnapshot before = db().snapshot();
    Dlg_QT_Kurvel& kurvel = loadDialog(m_text, true);
    const int result = runDialog(kurvel, [&](Dlg_QT_Kurvel& d) {
      // Finds the spin box by its object name, so the cases can name the field as a string.
      auto* field = d.findChild<QAbstractSpinBox*>(QString::fromLatin1(c.field));
      for (const char* typed : c.typed)
        typeInto(field, QString::fromLatin1(typed));
      click(d.acceptButton);
    });
    // 1 is the accepted result of exec.
    EXPECT_EQ(result, 1);
    const OdDbSnapshot after = db().snapshot();
    OdDbSnapshot expected = before;
    // Only the named property may differ: its old value in the expected snapshot is first checked
    // to differ from the new one, then replaced by it, so the full comparison below checks every
    // other property and object.
    if (c.property) {
      std::string& value = expected.objects[m_text.handle()].properties[c.property];
      EXPECT_NE(value, after.objects.at(m_text.handle()).properties.at(c.property));
      value = after.objects.at(m_text.handle()).properties.at(c.property);
      // Snapshot values are strings; stod turns e.g. "12.5" back into the number typed.
      EXPECT_EQ(std::stod(value), c.written);
    }
    EXPECT_EQ(after, expected) << odDbSnapshotDiff(expected, after);
  }
}

// The properties of a text that differ between two states of the drawing; every other object
// must be the same.
std::set<std::string> changedProperties(const OdDbSnapshot& before, const OdDbSnapshot& after,
                                        const OdDbObjectId& text) {
  // Property names come from the later snapshot; was.at throws if the earlier snapshot lacks one
  // of them.
  std::set<std::string> changed;
  const auto& was = before.objects.at(text.handle()).properties;
  for (const auto& [name, value] : after.objects.at(text.handle()).properties)
    if (was.at(name) != value)
      changed.insert(name);
  // The text is dropped from copies of both snapshots so that every other object can be compared
  // whole.
  OdDbSnapshot othersBefore = before, othersAfter = after;
  othersBefore.objects.erase(text.handle());
  othersAfter.objects.erase(text.handle());
  EXPECT_EQ(othersAfter, othersBefore) << odDbSnapshotDiff(othersBefore, othersAfter);
  return changed;
}

// Passed as a case's adjust step, since the style is set after the text exists: the text is given
// a null style id.
void setNoStyle(OdDbArcAlignedText& text) { text.setTextStyle(OdDbObjectId()); }

// What the widgets cannot show as the text holds it: a font description with a charset and a
// pitch, no font of its own (the text follows its style), a style the box does not list, a
// colour the short list lacks, codes without a button.
TEST_F(WriteBackTest, okOnATextNobodyTouchedLeavesTheDrawingAsItWas) {
  // Spelled in capitals, unlike the box's lower-case txt.shx entry.
  const OdDbObjectId capitals = drawing().shapeFontStyle(QStringLiteral("Capitals"),
                                                         QStringLiteral("TXT.SHX"));
  // A style whose file is a shape file and not a font.
  const OdDbObjectId shapes = drawing().shapeFileStyle(QStringLiteral("Symbols"),
                                                       QStringLiteral("symbols.shx"));
  // A style of an external reference, shown in the box as SURVEY|Notes.
  const OdDbObjectId survey = drawing().dependentStyle(
      QStringLiteral("SURVEY"), QStringLiteral("Notes"), QStringLiteral("romans.shx"));
  // Clearing both the face and the file name makes the text follow its style's font.
  const auto withoutOwnFont = [](CurvedTextProperties& p) {
    p.typeface.clear();
    p.fileName.clear();
  };
  struct Case {
    const char* meaning;
    std::function<void(CurvedTextProperties&)> make;
    std::function<void(OdDbArcAlignedText&)> adjust = nullptr;
    bool existing = true;
  };
  // A new text opens at the drawing's text height.
  const double drawingTextSize = db().getSysVar(L"TEXTSIZE")->getDouble();
  // Returns a make step for a new text in the given style. The text is made at the drawing's
  // TEXTSIZE, since a new text loads at that height; at any other height the load would change the
  // text.
  const auto newTextIn = [&](const OdDbObjectId& style) {
    // style is captured by value because it is this lambda's parameter; drawingTextSize is
    // captured by reference and outlives the cases.
    return [&, style](CurvedTextProperties& p) {
      withoutOwnFont(p);
      p.style = style;
      p.textSize = drawingTextSize;
    };
  };
  const Case cases[] = {
      {"new text, TrueType style", newTextIn(m_body), nullptr, false},
      {"new text, shape-font style", newTextIn(m_drafting), nullptr, false},
      {"own TrueType font with charset and pitch",
       [](CurvedTextProperties& p) {
         // A bold own font whose charset and pitch the font box cannot show, set to non-zero
         // values.
         p.bold = true;
         p.charset = 2;
         p.pitchAndFamily = 34;
       }},
      {"no font of its own, TrueType style", withoutOwnFont},
      {"no font of its own, shape font spelled otherwise than the box lists it",
       [&](CurvedTextProperties& p) {
         withoutOwnFont(p);
         p.style = capitals;
       }},
      {"style that is a shape file", [&](CurvedTextProperties& p) { p.style = shapes; }},
      {"style of an external reference", [&](CurvedTextProperties& p) { p.style = survey; }},
      {"external style and a shape font shown",
       [&](CurvedTextProperties& p) {
         p.style = survey;
         p.typeface = QStringLiteral("txt.shx");
       }},
      {"no style", [](CurvedTextProperties&) {}, setNoStyle},
      {"colour by block", [](CurvedTextProperties& p) { p.colorIndex = 0; }},
      {"colour by layer", [](CurvedTextProperties& p) { p.colorIndex = 256; }},
      {"colour the short list lacks", [](CurvedTextProperties& p) { p.colorIndex = 37; }},
      {"codes without a button",
       [](CurvedTextProperties& p) {
         // Codes that no alignment button, side radio or direction radio stands for.
         p.alignment = 7;
         p.textPosition = 0;
         p.textDirection = 5;
       }},
      {"numbers the fields cannot show",
       [](CurvedTextProperties& p) { p = withNumbersTheFieldsCannotShow(p); }},
      {"string longer than a line edit holds",
       [](CurvedTextProperties& p) { p.text = QString(40000, QLatin1Char('x')); }},
  };
  // For each case the drawing after loading and OK must equal the drawing before the load,
  // whatever the widgets could not show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    c.make(props);
    addText(props);
    // The temporary pointer opens the text for write only for this statement, so it is released
    // before the snapshot is taken.
    if (c.adjust)
      c.adjust(*OdDbArcAlignedTextPtr(m_text.openObject(OdDb::kForWrite)));
    const OdDbSnapshot before = db().snapshot();
    // existing is false only for the new-text cases, which load as the dialog loads a text it has
    // just made.
    Dlg_QT_Kurvel& kurvel = loadDialog(m_text, c.existing);
    EXPECT_EQ(runDialog(kurvel, [](Dlg_QT_Kurvel& d) { click(d.acceptButton); }), 1);
    const OdDbSnapshot after = db().snapshot();
    EXPECT_EQ(after, before) << odDbSnapshotDiff(before, after);
  }
}

// Once the user changes a widget, its property takes what the widget shows, as a font the user
// chose: the face as file name, no charset, no pitch. Nothing else changes.
TEST_F(WriteBackTest, oneEditChangesItsOwnPropertiesAlone) {
  // An external reference's style that the box does not list, so the box cannot show the text's
  // style.
  const OdDbObjectId survey = drawing().dependentStyle(
      QStringLiteral("SURVEY"), QStringLiteral("Notes"), QStringLiteral("romans.shx"));
  // A second style in the face the text shows, so that choosing it leaves the font box as it is.
  const OdDbObjectId body = m_body;
  // Memo has the same face and file as Body, so choosing it leaves the font box where it was and
  // the text's font unchanged.
  const OdDbObjectId memo = drawing().trueTypeStyle(QStringLiteral("Memo"), QStringLiteral("Arial"),
                                                    QStringLiteral("arial.ttf"));
  using Edit = std::function<void(Dlg_QT_Kurvel&)>;
  struct Case {
    const char* meaning;
    Edit edit;
    std::set<std::string> changed;
    std::function<void(const OdDbArcAlignedText&)> check;
    std::function<void(CurvedTextProperties&)> make = nullptr;
  };
  // Builds a check that the text's own font is the font the user chose with the given face, bold
  // and italic.
  const auto hasChosenFont = [](const char* face, bool bold, bool italic) {
    return [=](const OdDbArcAlignedText& t) {
      EXPECT_EQ(ownFontOf(t), chosenFont(face, bold, italic));
    };
  };
  // Every text starts bold, not italic, in Arial: clicking Bold gives plain Arial, clicking Italic
  // gives bold italic Arial, and choosing Times keeps bold.
  const Case cases[] = {
      {"bold clicked", [](Dlg_QT_Kurvel& d) { click(d.Btn_Font_Bold); },
       {"bold", "charset", "pitchAndFamily", "fileName"}, hasChosenFont("Arial", false, false)},
      {"italic clicked", [](Dlg_QT_Kurvel& d) { click(d.Btn_Font_Italic); },
       {"italic", "charset", "pitchAndFamily", "fileName"}, hasChosenFont("Arial", true, true)},
      {"another font chosen",
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.fontComboBox, QStringLiteral("Times New Roman")); },
       {"typeface", "charset", "pitchAndFamily", "fileName"},
       hasChosenFont("Times New Roman", true, false)},
      {"a listed style chosen",
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.txStyle, QStringLiteral("Memo")); },
       {"textStyle"}, [&](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textStyle(), memo); }},
      // The box shows that style at first, for lack of the text's own.
      {"the first listed style chosen after another",
       [](Dlg_QT_Kurvel& d) {
         // Moving away and back to Body changes the text's style to Body, which the box showed
         // first only because the text's own style is unlisted.
         chooseEntry(d.txStyle, QStringLiteral("Memo"));
         chooseEntry(d.txStyle, QStringLiteral("Body"));
       },
       {"textStyle"}, [&](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textStyle(), body); }},
      // The style box shows another style than the text's: no style receives the shape font.
      {"a shape font chosen while the text keeps an unlisted style",
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.fontComboBox, QStringLiteral("txt.shx")); },
       {}, nullptr},
      {"colour chosen",
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.color, QStringLiteral("Red")); },
       {"colorIndex"}, [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.colorIndex(), 1); }},
      {"string typed",
       [](Dlg_QT_Kurvel& d) {
         // End moves the cursor behind "Curved", so the typed mark lands at the end of the string.
         QTest::keyClick(d.txText, Qt::Key_End);
         QTest::keyClicks(d.txText, QStringLiteral("!"));
       },
       {"textString"},
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(toQt(t.textString()), "Curved!"); }},
      {"order flipped", [](Dlg_QT_Kurvel& d) { tick(d.flipText); }, {"reversedCharOrder"},
       nullptr},
      {"underlined", [](Dlg_QT_Kurvel& d) { click(d.Btn_Font_Underline); }, {"underlined"},
       nullptr},
      {"concave side", [](Dlg_QT_Kurvel& d) { tick(d.concave); }, {"textPosition"},
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textPosition(), 2); }},
      {"inward", [](Dlg_QT_Kurvel& d) { tick(d.radioInward); }, {"textDirection"},
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textDirection(), 2); }},
      {"aligned center", [](Dlg_QT_Kurvel& d) { click(d.Btn_Align_Center); }, {"alignment"},
       [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.alignment(), 4); }},
      // Center and concave stand in for codes without a button until the user chooses.
      {"center chosen after another on a code without a button",
       [](Dlg_QT_Kurvel& d) {
         // The text starts at code 7, shown as centre; clicking Right and then Center stores 4.
         click(d.Btn_Align_Right);
         click(d.Btn_Align_Center);
       },
       {"alignment"}, [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.alignment(), 4); },
       [](CurvedTextProperties& p) { p.alignment = 7; }},
      {"concave chosen after convex on a side code without a button",
       [](Dlg_QT_Kurvel& d) {
         // The text starts at side code 0, shown as concave; ticking convex and then concave
         // stores 2.
         tick(d.convex);
         tick(d.concave);
       },
       {"textPosition"}, [](const OdDbArcAlignedText& t) { EXPECT_EQ(t.textPosition(), 2); },
       [](CurvedTextProperties& p) { p.textPosition = 0; }},
  };
  // Each case edits one widget on a text that holds values the widgets cannot show, then compares
  // the set of changed properties with the case's own set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    // Left aligned, so that every field but the right offset is enabled.
    CurvedTextProperties props = bodyText();
    // An unlisted style, a bold font with a charset and pitch, and colour 37 are all states that a
    // careless write would overwrite.
    props.style = survey;
    props.bold = true;
    props.charset = 2;
    props.pitchAndFamily = 34;
    props.colorIndex = 37;
    // Some cases replace the starting alignment or side with a code that has no button.
    if (c.make)
      c.make(props);
    addText(props);
    const OdDbSnapshot before = db().snapshot();
    Dlg_QT_Kurvel& kurvel = loadDialog(m_text, true);
    EXPECT_EQ(runDialog(kurvel,
                        [&](Dlg_QT_Kurvel& d) {
                          c.edit(d);
                          click(d.acceptButton);
                        }),
              1);
    // The set must match exactly, so any property changed beyond the edited ones fails the case.
    EXPECT_EQ(changedProperties(before, db().snapshot(), m_text), c.changed);
    if (c.check)
      c.check(*text());
  }
}

// Calls the write slot directly with both values of its bool argument; each writes the text and
// each opens its own bracket and flushes once.
TEST_F(WriteBackTest, writingWithoutPreviewWritesTheSameAsWithIt) {
  Dlg_QT_Kurvel& kurvel = openOn(bodyText(), false);
  // Blocking the line edit's signals keeps setText from writing, so only the two direct calls
  // write.
  kurvel.txText->blockSignals(true);
  kurvel.txText->setText(QStringLiteral("first"));
  QMetaObject::invokeMethod(&kurvel, "ApplyChangestoKurvel", Q_ARG(bool, false));
  EXPECT_EQ(toQt(text()->textString()), QStringLiteral("first"));
  kurvel.txText->setText(QStringLiteral("second"));
  QMetaObject::invokeMethod(&kurvel, "ApplyChangestoKurvel", Q_ARG(bool, true));
  EXPECT_EQ(toQt(text()->textString()), QStringLiteral("second"));
  EXPECT_EQ(writes(), 2);
  EXPECT_EQ(flushes(), 2u);
  // Both brackets are closed again.
  EXPECT_EQ(db().updateDepth(), 0);
}

// For a new text, OK writes once more inside its own bracket, with the one redraw coming after the
// bracket closes.
TEST_F(WriteBackTest, okWritesOnceMoreInsideTheBracketOfANewText) {
  Dlg_QT_Kurvel& kurvel = openOn(bodyText(), false);
  // Hidden first, so that exec shows the dialog and the driver below can click OK in the shown
  // dialog.
  kurvel.hide();
  // The text reaches the drawing only through OK's write, since the typing itself writes nothing.
  kurvel.txText->blockSignals(true);
  kurvel.txText->setText(QStringLiteral("kept"));
  const KwHost::ScopedDialogDriver driver([](CKwDialog& shown) {
    click(child<QPushButton>(shown, QStringLiteral("acceptButton")));
  });
  startCounting();
  std::vector<std::size_t> flushesAtBracketEdges;  // at BeginUpdate, then at EndUpdate
  // The update listener is called at BeginUpdate and at EndUpdate; the flush count at each edge
  // shows where the redraw happens.
  db().setUpdateListener([&](bool) { flushesAtBracketEdges.push_back(flushes()); });
  EXPECT_EQ(kurvel.exec(), 1);
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(flushes(), 1u);
  EXPECT_EQ(db().updateDepth(), 0);
  EXPECT_EQ(toQt(text()->textString()), QStringLiteral("kept"));
  // 0 at both edges means no flush inside the bracket; the single flush comes after EndUpdate.
  EXPECT_EQ(flushesAtBracketEdges, (std::vector<std::size_t>{0, 0}))
      << "the drawing is redrawn once the bracket is closed";
  // Cleared so the listener, which captures local variables, is not called after this test.
  db().setUpdateListener({});
}

// Alignment

QToolButton* alignmentButton(Dlg_QT_Kurvel& d, int code) {
  // Codes 1 to 3 have their own buttons; every other code, 4 included, maps to the Center button.
  switch (code) {
  case 1: return d.Btn_Align_Fit;
  case 2: return d.Btn_Align_Left;
  case 3: return d.Btn_Align_Right;
  default: return d.Btn_Align_Center;
  }
}

// Clicking another alignment writes twice: first the old code, then the new one, each in its own
// bracket with its own redraw.
TEST_F(WriteBackTest, clickingAnotherAlignmentWritesTheOldCodeThenTheNewOne) {
  struct Case {
    const char* meaning;
    int from, to;
    bool leftEnabled, rightEnabled, spacingEnabled;
  };
  // Left enabled for fit and left, right enabled for fit and right, spacing disabled only for fit;
  // e.g. centre to fit turns both offsets on and spacing off.
  const Case cases[] = {
      {"left to right", 2, 3, false, true, true},
      {"right to center", 3, 4, false, false, true},
      {"center to fit", 4, 1, true, true, false},
      {"fit to left", 1, 2, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    props.alignment = c.from;
    Dlg_QT_Kurvel& kurvel = openOn(props, false);
    click(alignmentButton(kurvel, c.to));

    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(flushes(), 2u);
    EXPECT_EQ(db().updateDepth(), 0);
    ASSERT_EQ(m_redraws.size(), 2u);
    // The recorded redraws show the order of the two writes: the old code first, then the new.
    EXPECT_EQ(m_redraws[0].alignment, c.from);
    EXPECT_EQ(m_redraws[1].alignment, c.to);
    EXPECT_EQ(text()->alignment(), c.to);
    // Exactly one button is checked, the new code's.
    for (int code = 1; code <= 4; ++code)
      EXPECT_EQ(alignmentButton(kurvel, code)->isChecked(), code == c.to) << "code " << code;
    EXPECT_EQ(kurvel.txLeftOffset->isEnabled(), c.leftEnabled);
    EXPECT_EQ(kurvel.txRightOffset->isEnabled(), c.rightEnabled);
    EXPECT_EQ(kurvel.txCharSpacing->isEnabled(), c.spacingEnabled);
  }
}

// For each code, a click on the already checked button writes and redraws nothing and leaves it
// checked.
TEST_F(WriteBackTest, clickingTheCheckedAlignmentWritesNothing) {
  for (int code = 1; code <= 4; ++code) {
    SCOPED_TRACE(code);
    CurvedTextProperties props = bodyText();
    props.alignment = code;
    Dlg_QT_Kurvel& kurvel = openOn(props, false);
    click(alignmentButton(kurvel, code));
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(flushes(), 0u);
    EXPECT_TRUE(alignmentButton(kurvel, code)->isChecked());
  }
}

// Fonts

TEST_F(WriteBackTest, fontRulesDecideWhereTheChosenFontGoes) {
  // The shape-font list in mixed case, so that the check for a shape font cannot depend on letter
  // case.
  KwHost::setShapeFonts({QStringLiteral("ROMANS.SHX"), QStringLiteral("Gothic.Shx"),
                         QStringLiteral("txt.shx")});
  // A TrueType face whose name holds "Shx" other than as its ending, which must not be taken for a
  // shape font.
  DrawingBuilder::installFont(QStringLiteral("Shx Gothic Sans"), QStringLiteral("shxgoth.ttf"));
  struct Case {
    const char* meaning;
    bool clickBoldFirst;
    const char* font;
    bool shapeFont;
    bool boldWritten;
  };
  const Case cases[] = {
      {"shape font in capitals", false, "ROMANS.SHX", true, false},
      {"shape font in mixed case", false, "Gothic.Shx", true, false},
      {"shx elsewhere than at the end", false, "Shx Gothic Sans", false, true},
      {"TrueType with bold, without italic", true, "Times New Roman", false, true},
  };
  // Numbers the styles Style1, Style2 and so on, since the drawing holds each style name only
  // once.
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    const OdDbObjectId style = drawing().trueTypeStyle(QStringLiteral("Style%1").arg(++row),
                                                       QStringLiteral("Arial"),
                                                       QStringLiteral("arial.ttf"));
    // A second text in the same style, to show that a shape font written into the style reaches
    // every text using it.
    const OdDbObjectId sharer = drawing().curvedText([&] {
      CurvedTextProperties other = bodyText();
      other.style = style;
      return other;
    }());
    CurvedTextProperties props = bodyText();
    props.style = style;
    props.bold = !c.clickBoldFirst;  // checked from the text, or checked by the user below
    props.italic = false;
    Dlg_QT_Kurvel& kurvel = openOn(props);
    if (c.clickBoldFirst)
      click(kurvel.Btn_Font_Bold);
    {
      // The text's own font as the load left it; charset and pitch hold the drawing's values.
      OdDbArcAlignedTextPtr writable = m_text.openObject(OdDb::kForWrite);
      // Gives the text's own font a charset of 2 and a pitch of 34, so that the chosen font's
      // missing charset and pitch show as a change.
      OdString typeface;
      bool bold = false, italic = false;
      int charset = 0, pitchAndFamily = 0;
      writable->font(typeface, bold, italic, charset, pitchAndFamily);
      writable->setFont(typeface, bold, italic, 2, 34);
    }
    chooseEntry(kurvel.fontComboBox, QString::fromLatin1(c.font));

    // A shape font goes into the style record with the spelling chosen, and the text drops its own
    // font; bold and italic then turn off and disabled.
    if (c.shapeFont) {
      EXPECT_EQ(toQt(styleFileName(style)), QString::fromLatin1(c.font));
      OdDbArcAlignedTextPtr other = sharer.openObject(OdDb::kForRead);
      EXPECT_EQ(other->textStyle(), style) << "every user of the style gets the shape font";
      // The text leaves its own font, so that it is drawn with its style's shape font.
      EXPECT_EQ(ownFontOf(*text()), OwnFont());
      EXPECT_FALSE(kurvel.Btn_Font_Bold->isChecked());
      EXPECT_FALSE(kurvel.Btn_Font_Italic->isChecked());
      EXPECT_FALSE(kurvel.Btn_Font_Bold->isEnabled());
      EXPECT_FALSE(kurvel.Btn_Font_Italic->isEnabled());
    } else {
      // A TrueType choice leaves the style's file as it was and becomes the text's own font, with
      // bold as the button shows it.
      EXPECT_EQ(toQt(styleFileName(style)), QStringLiteral("arial.ttf"));
      EXPECT_EQ(ownFontOf(*text()), chosenFont(c.font, c.boldWritten, false));
      EXPECT_TRUE(kurvel.Btn_Font_Bold->isEnabled());
      EXPECT_TRUE(kurvel.Btn_Font_Italic->isEnabled());
    }
  }
}

// When the font box has no current entry, a write leaves the text's own font as it was and bold
// and italic cannot be clicked.
TEST_F(WriteBackTest, noFontNameWritesNoFontAndDisablesBoldAndItalic) {
  // A text without a face of its own whose style names a face that is not installed: the font
  // box ends with no current entry.
  const OdDbObjectId style = drawing().trueTypeStyle(QStringLiteral("Old"),
                                                     QStringLiteral("Garamond"),
                                                     QStringLiteral("gara.ttf"));
  // The text has no face of its own but keeps its own file name, bold and charset; all three must
  // survive the write.
  CurvedTextProperties props = bodyText();
  props.style = style;
  props.typeface = QString();
  props.fileName = QStringLiteral("own.ttf");
  props.bold = true;
  props.charset = 2;
  Dlg_QT_Kurvel& kurvel = openOn(props);
  EXPECT_EQ(kurvel.fontComboBox->currentIndex(), -1);
  // Any change writes; the flip stands for an unrelated edit.
  tick(kurvel.flipText);
  EXPECT_EQ(flushes(), 1u);
  EXPECT_TRUE(kurvel.Btn_Font_Bold->isChecked());
  EXPECT_FALSE(kurvel.Btn_Font_Bold->isEnabled());
  EXPECT_FALSE(kurvel.Btn_Font_Italic->isEnabled());
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  text()->font(typeface, bold, italic, charset, pitchAndFamily);
  EXPECT_TRUE(typeface.isEmpty());
  EXPECT_TRUE(bold);
  EXPECT_EQ(charset, 2);
  EXPECT_EQ(toQt(text()->fileName()), QStringLiteral("own.ttf"));
  EXPECT_EQ(toQt(styleFileName(style)), QStringLiteral("gara.ttf"));
}

// The first shape-font write of each showing of the dialog nests a second write inside itself;
// later ones in the same showing write once.
TEST_F(WriteBackTest, firstShapeFontWriteOfEachShowingWritesTwice) {
  Dlg_QT_Kurvel& kurvel = loadDialog(addText(draftingText()), false);
  // A new text in a shape-font style: loading it already opens two brackets.
  EXPECT_EQ(db().beginUpdates(), 2) << "the load's own shape-font write";
  EXPECT_EQ(db().updateDepth(), 0);

  struct Step {
    const char* meaning;
    bool showAgain;
    const char* font;  // empty: no current font
    int writes;
  };
  // Neither a TrueType font nor no font counts as the first shape-font write; only the first shape
  // font in a showing writes twice, and hiding and showing again starts over.
  const Step steps[] = {
      {"a TrueType font as the first choice after showing", true, "Arial", 1},
      {"then no font at all", false, "", 1},
      {"then the first shape font", false, "romans.shx", 2},
      {"second shape font in the same showing", false, "simplex.shx", 1},
      {"third shape font in the same showing", false, "isocp.shx", 1},
      {"first choice after hiding and showing again", true, "txt.shx", 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.meaning);
    if (s.showAgain) {
      kurvel.hide();
      showOnScreen(kurvel);
    }
    const QString font = QString::fromLatin1(s.font);
    const QString styleFontBefore = toQt(styleFileName(m_drafting));
    startCounting();
    // Index -1 leaves the box with no current font, which writes once.
    if (font.isEmpty())
      kurvel.fontComboBox->setCurrentIndex(-1);
    else
      chooseEntry(kurvel.fontComboBox, font);
    EXPECT_EQ(writes(), s.writes);
    EXPECT_EQ(flushes(), static_cast<std::size_t>(s.writes));
    EXPECT_EQ(db().updateDepth(), 0);
    // Only a shape font (a name ending in shx) goes into the style record; otherwise the record
    // keeps the file it held before the step.
    EXPECT_EQ(toQt(styleFileName(m_drafting)),
              font.endsWith(QLatin1String("shx")) ? font : styleFontBefore);
  }
}

// The first shape-font write of a showing nests even when it writes no file name into a style
// record.
TEST_F(WriteBackTest, firstShapeFontWriteNestsAlsoWhenNoFileNameIsWritten) {
  const OdDbObjectId gothic = drawing().shapeFontStyle(QStringLiteral("Gothic"),
                                                       QStringLiteral("gothic.shx"));
  struct Case {
    const char* meaning;
    std::function<Dlg_QT_Kurvel&()> open;
    std::function<void(Dlg_QT_Kurvel&)> first, later;
  };
  const Case cases[] = {
      {"the shown shape font is the previous style's",
       [this]() -> Dlg_QT_Kurvel& {
         CurvedTextProperties props = draftingText();
         props.typeface.clear();
         return openOn(props);
       },
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.txStyle, QStringLiteral("Gothic")); },
       [this, gothic](Dlg_QT_Kurvel& d) {
         chooseEntry(d.fontComboBox, QStringLiteral("romans.shx"));
         EXPECT_EQ(toQt(styleFileName(gothic)), QStringLiteral("romans.shx"));
       }},
      {"the text's style record cannot be opened",
       [this, gothic]() -> Dlg_QT_Kurvel& {
         // The text's only style is not listed, so the style box is empty and every write keeps
         // the text's style, which is then erased.
         for (const OdDbObjectId style : {drawing().standardStyle(), m_body, m_heading,
                                          m_drafting, gothic})
           drawing().erase(style);
         // The text's style is the only one left; the box lists no style, and erasing it after the
         // load leaves a style record that cannot be opened.
         const OdDbObjectId foreign = drawing().dependentStyle(
             QStringLiteral("xref"), QStringLiteral("Only"), QStringLiteral("txt.shx"));
         CurvedTextProperties props = bodyText();
         props.style = foreign;
         props.typeface = QStringLiteral("txt.shx");
         Dlg_QT_Kurvel& kurvel = openOn(props);
         drawing().erase(foreign);
         return kurvel;
       },
       [](Dlg_QT_Kurvel& d) { tick(d.flipText); }, [](Dlg_QT_Kurvel& d) { tick(d.flipText); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    Dlg_QT_Kurvel& kurvel = c.open();
    // Both cases start from a shown shape font, so the first write of the showing is a shape-font
    // write.
    ASSERT_TRUE(kurvel.fontComboBox->currentText().endsWith(QLatin1String(".shx")));
    c.first(kurvel);
    EXPECT_EQ(flushes(), 2u) << "the first shape-font write of the showing";
    // Counting restarts so the later write is measured on its own.
    startCounting();
    c.later(kurvel);
    EXPECT_EQ(flushes(), 1u) << "a later shape-font write";
  }
}

// A text without a font of its own is drawn with its style's font, bold and italic included: the
// buttons show them, and only a click on one gives the text a font of its own.
TEST_F(WriteBackTest, boldAndItalicOfATextThatFollowsItsStyleShowItsStylesFont) {
  // The initialiser gives name, file, face, then bold and italic; Heavy is a bold Arial style and
  // Slanted an italic one.
  const OdDbObjectId heavy = drawing().textStyle(
      {QStringLiteral("Heavy"), QStringLiteral("arialbd.ttf"), QStringLiteral("Arial"), true});
  const OdDbObjectId slanted =
      drawing().textStyle({QStringLiteral("Slanted"), QStringLiteral("ariali.ttf"),
                           QStringLiteral("Arial"), false, true});
  // The same bold font in a style whose name carries an external reference's prefix, which the box
  // does not list.
  const OdDbObjectId foreign = drawing().textStyle(
      {QStringLiteral("SURVEY|Heavy"), QStringLiteral("arialbd.ttf"), QStringLiteral("Arial"), true});
  struct Case {
    const char* meaning;
    OdDbObjectId style;
    bool existing;
    bool bold, italic;  // what the style's font is, and the buttons show
  };
  const Case cases[] = {
      {"new text, bold style", heavy, false, true, false},
      {"existing text, bold style", heavy, true, true, false},
      {"new text, italic style", slanted, false, false, true},
      {"existing text, italic style", slanted, true, false, true},
      {"existing text, bold style the box does not list", foreign, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    props.style = c.style;
    props.typeface.clear();
    props.fileName.clear();
    Dlg_QT_Kurvel& kurvel = openOn(props, c.existing);
    EXPECT_EQ(kurvel.Btn_Font_Bold->isChecked(), c.bold);
    EXPECT_EQ(kurvel.Btn_Font_Italic->isChecked(), c.italic);
    // OK without a touch must leave the text with no font of its own.
    click(kurvel.acceptButton);
    EXPECT_EQ(ownFontOf(*text()), OwnFont()) << "untouched, the text follows its style";

    // Reopened on the same properties; clicking the checked button unchecks it, and that click
    // gives the text a plain Arial font of its own.
    Dlg_QT_Kurvel& again = openOn(props, c.existing);
    click(c.bold ? again.Btn_Font_Bold : again.Btn_Font_Italic);
    click(again.acceptButton);
    EXPECT_EQ(ownFontOf(*text()), chosenFont("Arial", false, false))
        << "unchecked, the text is drawn plain";
  }
}

// A shape font lives in the text style: once the user chooses one, the text leaves its own font
// for its style's, which now holds the chosen one.
TEST_F(WriteBackTest, aShapeFontTheUserChoosesIsTheFontTheTextIsDrawnWith) {
  struct Case {
    const char* meaning;
    CurvedTextProperties text;
    bool existing;
    std::vector<std::pair<const char*, const char*>> choices;  // box, entry
    OdDbObjectId style;  // the text's style at the end, holding the font
    const char* styleFile;
    OwnFont ownFont;
  };
  // The text follows Drafting's shape font, with no face or file of its own.
  CurvedTextProperties drafting = draftingText();
  drafting.typeface.clear();
  drafting.fileName.clear();
  CurvedTextProperties body = bodyText();
  // A non-zero charset and pitch in the text's own font, so the last case can show whether they
  // come back.
  body.charset = 2;
  body.pitchAndFamily = 34;
  // In the last case, returning to Arial after a shape font gives back the own font with its
  // charset and pitch, while the style keeps txt.shx.
  const Case cases[] = {
      {"new text: a TrueType style, then the shape-font style again", drafting, false,
       {{"txStyle", "Heading"}, {"txStyle", "Drafting"}}, m_drafting, "txt.shx", OwnFont()},
      {"own TrueType font, then a shape font", body, true, {{"fontComboBox", "txt.shx"}},
       m_body, "txt.shx", OwnFont()},
      {"own TrueType font, a shape font, then that TrueType font again", body, true,
       {{"fontComboBox", "txt.shx"}, {"fontComboBox", "Arial"}}, m_body, "txt.shx",
       {{toOd(QStringLiteral("Arial")), false, false, 2, 34}, QStringLiteral("arial.ttf")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    Dlg_QT_Kurvel& kurvel = openOn(c.text, c.existing);
    for (const auto& [box, entry] : c.choices)
      chooseEntry(kurvel.findChild<QComboBox*>(QString::fromLatin1(box)),
                  QString::fromLatin1(entry));
    click(kurvel.acceptButton);
    EXPECT_EQ(text()->textStyle(), c.style);
    EXPECT_EQ(toQt(styleFileName(c.style)), QString::fromLatin1(c.styleFile));
    EXPECT_EQ(ownFontOf(*text()), c.ownFont);
    // Two cases write txt.shx into Body's record; resetting it keeps the next case starting from
    // arial.ttf.
    OdDbTextStyleTableRecordPtr(m_body.openObject(OdDb::kForWrite))->setFileName(L"arial.ttf");
  }
}

// Loading

TEST_F(WriteBackTest, loadSelectsTheTextsOwnFaceOrItsStylesFont) {
  struct Case {
    const char* meaning;
    bool existing;
    const char* typeface;
    std::function<OdDbObjectId(DrawingBuilder&)> style;
    const char* shown;
    int appended;
    CKwQtFontCombobox::FontKind appendedKind;  // of the entry appended, if any
  };
  // One style for the cases that share it: the drawing holds each style name once.
  const OdDbObjectId times = drawing().trueTypeStyle(
      QStringLiteral("Times"), QStringLiteral("Times New Roman"), QStringLiteral("times.ttf"));
  // Shared by several cases, since a second Times style could not be created under the same name.
  const auto timesStyle = [times](DrawingBuilder&) { return times; };
  const Case cases[] = {
      {"existing text shows its own face", true, "Arial", timesStyle, "Arial", 0, {}},
      {"existing text whose face the box lacks shows its style's font", true, "Comic Sans",
       timesStyle, "Times New Roman", 0, {}},
      {"a style font that the box lacks is appended", true, "Comic Sans",
       [](DrawingBuilder& b) {
         return b.shapeFontStyle(QStringLiteral("Gothic"), QStringLiteral("gothic.shx"));
       },
       "gothic.shx", 1, CKwQtFontCombobox::kShapeFont},
      {"a style face that is not installed leaves the text's own face", true, "Comic Sans",
       [](DrawingBuilder& b) {
         return b.trueTypeStyle(QStringLiteral("Old"), QStringLiteral("Garamond"));
       },
       "Comic Sans", 1, CKwQtFontCombobox::kTrueTypeFont},
      {"new text shows its style's font whatever its own face", false, "Arial", timesStyle,
       "Times New Roman", 0, {}},
  };
  // The box lists every installed face and shape font; an entry appended for the text adds to this
  // count.
  const int listedFonts = CKwTTFDatabase::instance()->faceNames().size()
                          + CKwTTFDatabase::instance()->shapeFontNames().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    props.style = c.style(drawing());
    props.typeface = QString::fromLatin1(c.typeface);
    Dlg_QT_Kurvel& kurvel = loadDialog(addText(props), c.existing);
    EXPECT_EQ(kurvel.fontComboBox->currentText(), QString::fromLatin1(c.shown));
    EXPECT_EQ(kurvel.fontComboBox->count(), listedFonts + c.appended);
    if (c.appended) {
      // The appended entry must be marked with the kind of font it is, shape or TrueType, in its
      // kind role.
      EXPECT_EQ(kurvel.fontComboBox->currentData(CKwQtFontCombobox::kFontKindRole).toInt(),
                c.appendedKind)
          << "appended as the wrong kind of font";
    }
  }
}

// Sets TEXTSIZE to 7.25 so a new text's height differs from the 3.5 the text holds.
TEST_F(WriteBackTest, heightComesFromTheTextOrForANewTextFromTheDrawing) {
  OdResBufPtr textSize = OdResBuf::newRb();
  textSize->setDouble(7.25);
  db().setSysVar(L"TEXTSIZE", textSize.get());
  struct Case {
    const char* meaning;
    bool existing;
    double height;
  };
  const Case cases[] = {{"existing text", true, 3.5}, {"new text", false, 7.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    props.textSize = 3.5;
    Dlg_QT_Kurvel& kurvel = loadDialog(addText(props), c.existing);
    EXPECT_DOUBLE_EQ(kurvel.txTextsize->value(), c.height);
    // For a new text the load writes the drawing's height into the text as well as showing it.
    EXPECT_DOUBLE_EQ(text()->textSize(), c.height);
  }
}

TEST_F(WriteBackTest, loadPressesTheTextsAlignmentAndWritesOnce) {
  struct Case {
    const char* meaning;
    int alignment;
    bool shapeFont;
    int checked;
    bool leftEnabled, rightEnabled, spacingEnabled;
    int writes;
  };
  // Codes outside 1 to 4, 0 among them, show as centre but write nothing; the shape-font style
  // doubles the load's write.
  const Case cases[] = {
      {"fit", 1, false, 1, true, true, false, 1},
      {"left", 2, false, 2, true, false, true, 1},
      {"right", 3, false, 3, false, true, true, 1},
      {"center", 4, false, 4, false, false, true, 1},
      {"left in a shape-font style", 2, true, 2, true, false, true, 2},
      {"a code outside 1 to 4", 7, false, 4, false, false, true, 0},
      {"code 0", 0, false, 4, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = c.shapeFont ? draftingText() : bodyText();
    props.alignment = c.alignment;
    addText(props);
    startCounting();
    Dlg_QT_Kurvel& kurvel = loadDialog(m_text, false);
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(flushes(), static_cast<std::size_t>(c.writes));
    EXPECT_EQ(db().updateDepth(), 0);
    for (int code = 1; code <= 4; ++code)
      EXPECT_EQ(alignmentButton(kurvel, code)->isChecked(), code == c.checked) << "code " << code;
    EXPECT_EQ(kurvel.txLeftOffset->isEnabled(), c.leftEnabled);
    EXPECT_EQ(kurvel.txRightOffset->isEnabled(), c.rightEnabled);
    EXPECT_EQ(kurvel.txCharSpacing->isEnabled(), c.spacingEnabled);
    // Even when a code shows as centre, the text keeps the code it had.
    EXPECT_EQ(text()->alignment(), c.alignment) << "the load stores the code it found";
  }
}

// Loading checks the sides, direction, flip, style buttons and colour from the text without a
// single flush.
TEST_F(WriteBackTest, loadChecksSidesDirectionAndStylesWithoutWriting) {
  struct Case {
    int position, direction;
    bool convex, outward;
  };
  // Any side or direction code other than 1 shows as concave or inward; e.g. position 5 with
  // direction 0 shows concave and inward.
  const Case cases[] = {{1, 1, true, true}, {2, 2, false, false}, {5, 0, false, false},
                        {1, 2, true, false}, {2, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << ", direction "
                                    << c.direction);
    CurvedTextProperties props = bodyText();
    props.alignment = 0;  // no write-back, so whatever is written comes from a widget's signal
    props.textPosition = c.position;
    props.textDirection = c.direction;
    props.reversedCharOrder = true;
    props.bold = true;
    props.italic = true;
    props.underlined = true;
    props.colorIndex = 5;
    addText(props);
    startCounting();
    Dlg_QT_Kurvel& kurvel = loadDialog(m_text, true);
    EXPECT_EQ(flushes(), 0u);
    EXPECT_EQ(kurvel.convex->isChecked(), c.convex);
    EXPECT_EQ(kurvel.concave->isChecked(), !c.convex);
    EXPECT_EQ(kurvel.radioOutward->isChecked(), c.outward);
    EXPECT_EQ(kurvel.radioInward->isChecked(), !c.outward);
    EXPECT_TRUE(kurvel.flipText->isChecked());
    EXPECT_TRUE(kurvel.Btn_Font_Bold->isChecked());
    EXPECT_TRUE(kurvel.Btn_Font_Italic->isChecked());
    EXPECT_TRUE(kurvel.Btn_Font_Underline->isChecked());
    // Colour index 5 is shown by the entry named Blue.
    EXPECT_EQ(kurvel.color->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(text()->textPosition(), c.position);
  }
}

// An existing text's one load write stores exactly the values the fields show, so every property
// comes back unchanged.
TEST_F(WriteBackTest, loadWritesBackExactlyWhatItShowed) {
  CurvedTextProperties props = bodyText();
  props.text = QStringLiteral("Unchanged");
  props.alignment = 2;
  props.textPosition = 2;
  props.textDirection = 2;
  props.reversedCharOrder = true;
  props.underlined = true;
  props.textSize = 3.5;
  props.xScale = 1.5;
  props.offsetFromArc = 2.0;
  props.leftOffset = 0.5;
  props.rightOffset = 0.25;
  props.charSpacing = 1.25;
  props.colorIndex = 5;
  addText(props);
  startCounting();
  loadDialog(m_text, true);
  // The one flush is the load's write; a second one would come from showing the colour.
  EXPECT_EQ(flushes(), 1u) << "showing the colour must not write";
  const OdDbArcAlignedTextPtr t = text();
  EXPECT_EQ(toQt(t->textString()), QStringLiteral("Unchanged"));
  EXPECT_EQ(t->textStyle(), m_body);
  EXPECT_EQ(t->alignment(), 2);
  EXPECT_EQ(t->textPosition(), 2);
  EXPECT_EQ(t->textDirection(), 2);
  EXPECT_TRUE(t->isReversedCharOrder());
  EXPECT_TRUE(t->isUnderlined());
  EXPECT_DOUBLE_EQ(t->textSize(), 3.5);
  EXPECT_DOUBLE_EQ(t->xScale(), 1.5);
  EXPECT_DOUBLE_EQ(t->offsetFromArc(), 2.0);
  EXPECT_DOUBLE_EQ(t->leftOffset(), 0.5);
  EXPECT_DOUBLE_EQ(t->rightOffset(), 0.25);
  EXPECT_DOUBLE_EQ(t->charSpacing(), 1.25);
  EXPECT_EQ(t->colorIndex(), 5);
}

TEST_F(WriteBackTest, loadKeepsTheTextsIdAndBindsTheNumberFieldsToTheEditor) {
  Dlg_QT_Kurvel& kurvel = loadDialog(addText(bodyText()), true);
  EXPECT_EQ(kurvel.GetKurvelId(), m_text);
  for (CKwQtUnitSpinBox* field : {kurvel.txTextsize, kurvel.txXScale, kurvel.txCharSpacing,
                                  kurvel.txOffsetFromArc, kurvel.txLeftOffset,
                                  kurvel.txRightOffset}) {
    // Each number field is attached to the document's editor.
    EXPECT_EQ(field->attachedEditor(), document().GetEditor()) << field->objectName().toStdString();
  }
}

// Styles

TEST_F(WriteBackTest, styleBoxListsOnlyUsableStylesSortedIgnoringCase) {
  // The box lists only ordinary styles, sorted without regard to case; the external reference's
  // style, the shape-file style and the erased one are left out.
  const OdDbObjectId gamma = drawing().trueTypeStyle(QStringLiteral("gamma"),
                                                     QStringLiteral("Arial"));
  drawing().trueTypeStyle(QStringLiteral("beta"), QStringLiteral("Arial"));
  drawing().trueTypeStyle(QStringLiteral("Alpha"), QStringLiteral("Arial"));
  drawing().dependentStyle(QStringLiteral("xref"), QStringLiteral("Delta"),
                           QStringLiteral("txt.shx"));
  drawing().shapeFileStyle(QStringLiteral("Shapes"), QStringLiteral("shapes.shx"));
  drawing().erasedStyle(QStringLiteral("Erased"), QStringLiteral("txt.shx"));
  CurvedTextProperties props = bodyText();
  props.style = gamma;
  Dlg_QT_Kurvel& kurvel = loadDialog(addText(props), true);

  QStringList listed;
  for (int entry = 0; entry < kurvel.txStyle->count(); ++entry)
    listed << kurvel.txStyle->itemText(entry);
  EXPECT_EQ(listed, (QStringList{"Alpha", "beta", "Body", "Drafting", "gamma", "Heading",
                                 "Standard"}));
  // The box shows the text's own style, and loading does not change it.
  EXPECT_EQ(kurvel.txStyle->currentText(), QStringLiteral("gamma"));
  EXPECT_EQ(text()->textStyle(), gamma);

  // Refilling the box through textStyles lists the styles in the style table's order instead.
  kurvel.textStyles();
  listed.clear();
  for (int entry = 0; entry < kurvel.txStyle->count(); ++entry)
    listed << kurvel.txStyle->itemText(entry);
  EXPECT_EQ(listed, (QStringList{"Standard", "Body", "Heading", "Drafting", "gamma", "beta",
                                 "Alpha"}))
      << "textStyles keeps the table's order";
}

// When no listed style remains, the box holds just the text's own external style, and the load's
// write keeps it.
TEST_F(WriteBackTest, withNoUsableStyleTheTextKeepsItsStyle) {
  for (const OdDbObjectId& style : {drawing().standardStyle(), m_body, m_heading, m_drafting})
    drawing().erase(style);
  const OdDbObjectId foreign = drawing().dependentStyle(
      QStringLiteral("xref"), QStringLiteral("Only"), QStringLiteral("txt.shx"));
  CurvedTextProperties props = bodyText();
  props.style = foreign;
  addText(props);
  startCounting();
  Dlg_QT_Kurvel& kurvel = loadDialog(m_text, true);
  EXPECT_EQ(kurvel.txStyle->count(), 1);
  EXPECT_EQ(kurvel.txStyle->currentText(), QStringLiteral("xref|Only"));
  EXPECT_EQ(flushes(), 1u);
  EXPECT_EQ(text()->textStyle(), foreign);
}

// One notch of the mouse wheel over the widget, down (-1) or up (1); a combo box takes it without
// having the focus.
void turnWheel(QWidget* widget, int notches) {
  // Qt counts 120 units of angle delta per wheel notch; a positive value turns up and a negative
  // one down.
  const QPoint centre(widget->width() / 2, widget->height() / 2);
  QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Sent straight to the widget, so the box receives the wheel without having the focus.
  QApplication::sendEvent(widget, &wheel);
}

// The box shows such a style as an entry of its own, so that no gesture that ends on it changes
// the text's style, and choosing a listed style does.
TEST_F(WriteBackTest, aStyleTheBoxDoesNotListIsShownByAnEntryOfItsOwn) {
  const OdDbObjectId survey = drawing().dependentStyle(
      QStringLiteral("SURVEY"), QStringLiteral("Notes"), QStringLiteral("romans.shx"));
  const OdDbObjectId symbols = drawing().shapeFileStyle(QStringLiteral("Symbols"),
                                                        QStringLiteral("symbols.shx"));
  struct Text {
    const char* meaning;
    OdDbObjectId style;
    const char* shown;
  };
  // A null style shows as an entry with empty text.
  const Text texts[] = {{"a style of an external reference", survey, "SURVEY|Notes"},
                        {"a shape file", symbols, "Symbols"},
                        {"no style", OdDbObjectId(), ""}};
  struct Gesture {
    const char* meaning;
    std::function<void(QComboBox*)> act;
    bool toHeading;  // or no change at all
  };
  // The first three gestures end back on the text's own entry and must leave the drawing
  // unchanged; only the last one ends on Heading.
  const Gesture gestures[] = {
      {"Down, then Up",
       [](QComboBox* box) {
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Down);
         QTest::keyClick(box, Qt::Key_Up);
       },
       false},
      {"the wheel one notch down, then up",
       [](QComboBox* box) {
         turnWheel(box, -1);
         turnWheel(box, 1);
       },
       false},
      {"a listed style, then the entry again",
       [](QComboBox* box) {
         chooseEntry(box, QStringLiteral("Heading"));
         // Entry 0 is the text's own entry here, so choosing it returns the box to where the load
         // left it.
         chooseEntry(box, box->itemText(0));
       },
       false},
      {"a listed style", [](QComboBox* box) { chooseEntry(box, QStringLiteral("Heading")); },
       true},
  };
  for (const Text& t : texts) {
    for (const Gesture& g : gestures) {
      SCOPED_TRACE(std::string(t.meaning) + ", " + g.meaning);
      // The style is set on the text directly, which also allows a null style id.
      addText(bodyText());
      OdDbArcAlignedTextPtr(m_text.openObject(OdDb::kForWrite))->setTextStyle(t.style);
      // Taken before the load, so load writes count against the "no change" result too.
      const OdDbSnapshot before = db().snapshot();
      Dlg_QT_Kurvel& kurvel = loadDialog(m_text, true);
      showOnScreen(kurvel);
      EXPECT_EQ(kurvel.txStyle->currentText(), QString::fromUtf8(t.shown));
      g.act(kurvel.txStyle);
      click(kurvel.acceptButton);
      if (g.toHeading) {
        EXPECT_EQ(text()->textStyle(), m_heading);
      } else {
        const OdDbSnapshot after = db().snapshot();
        EXPECT_EQ(after, before) << odDbSnapshotDiff(before, after);
      }
    }
  }
}

// Only the record of a listed style that the style box shows takes a shape font, and one that
// already holds that font keeps its own spelling of it.
TEST_F(WriteBackTest, aShapeFontGoesOnlyIntoAShownStyleThatLacksIt) {
  // A shape font goes only into the record of a listed style that the box shows and that lacks the
  // font.
  struct Case {
    const char* meaning;
    std::function<OdDbObjectId(CurvedTextProperties&)> prepare;  // the record to watch
    std::vector<std::pair<const char*, const char*>> choices;    // box, entry
    const char* fileName;                                        // the record's, after OK
  };
  const Case cases[] = {
      {"passing through a style that spells its shape font in capitals",
       [this](CurvedTextProperties& p) {
         // Starts from Drafting with no own font, then creates a Roman style whose file name is in
         // capitals.
         p = draftingText();
         p.typeface.clear();
         p.fileName.clear();
         return drawing().shapeFontStyle(QStringLiteral("Roman"), QStringLiteral("ROMANS.SHX"));
       },
       {{"txStyle", "Roman"}, {"txStyle", "Drafting"}}, "ROMANS.SHX"},
      // Last: it erases every listed style.
      {"no listed style at all, the text in an external reference's style",
       [this](CurvedTextProperties& p) {
         // Last among the cases because it erases every listed style; the box then shows no listed
         // style, so the external record keeps romans.shx when txt.shx is chosen.
         for (const OdDbObjectId& style :
              {drawing().standardStyle(), m_body, m_heading, m_drafting})
           drawing().erase(style);
         p.style = drawing().dependentStyle(QStringLiteral("SURVEY"), QStringLiteral("Notes"),
                                            QStringLiteral("romans.shx"));
         return p.style;
       },
       {{"fontComboBox", "txt.shx"}}, "romans.shx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = bodyText();
    const OdDbObjectId watched = c.prepare(props);
    Dlg_QT_Kurvel& kurvel = openOn(props);
    for (const auto& [box, entry] : c.choices)
      chooseEntry(kurvel.findChild<QComboBox*>(QString::fromLatin1(box)),
                  QString::fromLatin1(entry));
    click(kurvel.acceptButton);
    EXPECT_EQ(toQt(styleFileName(watched)), QString::fromLatin1(c.fileName));
  }
}

// Style names are read as UTF-8, so a name with non-ASCII letters comes back as written; a null id
// gives an empty name.
TEST_F(WriteBackTest, styleNameIsReadAsUtf8) {
  const QString name = QStringLiteral("Überschrift ≈ 1");
  const OdDbObjectId style = drawing().trueTypeStyle(name, QStringLiteral("Arial"));
  Dlg_QT_Kurvel& kurvel = makeDialog();
  EXPECT_EQ(kurvel.getStringStyle(style), name);
  EXPECT_TRUE(kurvel.getStringStyle(OdDbObjectId()).isEmpty());
}

// Choosing a style writes it first with the old font; only if the box lists the style's font, and
// it differs, does a second write follow with that font.
TEST_F(WriteBackTest, choosingAStyleWritesItBeforeTheFontFollows) {
  const OdDbObjectId caption = drawing().trueTypeStyle(QStringLiteral("Caption"),
                                                       QStringLiteral("Arial"));
  const OdDbObjectId gothic = drawing().shapeFontStyle(QStringLiteral("Gothic"),
                                                       QStringLiteral("gothic.shx"));
  struct Case {
    const char* meaning;
    const char* style;
    OdDbObjectId styleId;
    std::vector<const char*> typefaces;  // at each redraw
    const char* fontShown;
  };
  // Heading redraws twice, first in Arial and then in Times New Roman; a style whose font is
  // already shown, or whose font the box lacks, redraws once in Arial.
  const Case cases[] = {
      {"a style with another font", "Heading", m_heading, {"Arial", "Times New Roman"},
       "Times New Roman"},
      {"a style whose font is already shown", "Caption", caption, {"Arial"}, "Arial"},
      {"a style whose font the box lacks", "Gothic", gothic, {"Arial"}, "Arial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    Dlg_QT_Kurvel& kurvel = openOn(bodyText());
    const int fontsListed = kurvel.fontComboBox->count();
    chooseEntry(kurvel.txStyle, QString::fromLatin1(c.style));
    // The box gains no entry, even for a style whose font it lacks.
    EXPECT_EQ(kurvel.fontComboBox->count(), fontsListed) << "a style change adds no font";
    std::vector<Redraw> expected;
    for (const char* typeface : c.typefaces)
      expected.push_back({2, c.styleId, QString::fromLatin1(typeface)});
    EXPECT_EQ(m_redraws, expected);
    EXPECT_EQ(kurvel.fontComboBox->currentText(), QString::fromLatin1(c.fontShown));
  }
}

// Choosing a style while the box shows the previous style's shape font puts that font into neither
// record.
TEST_F(WriteBackTest, choosingAStyleKeepsTheShapeFontOfThePreviousStyleOutOfIt) {
  const OdDbObjectId romans = drawing().shapeFontStyle(QStringLiteral("Romans"),
                                                       QStringLiteral("romans.shx"));
  struct Case {
    const char* meaning;
    int alignment;
    const char* chosen;
    OdDbObjectId chosenId;
    const char* chosenFile;  // the chosen style's file name, kept
    const char* fontShown;
  };
  // Alignment 7 makes the load write nothing, so the choice is the first write of the showing.
  const Case cases[] = {
      {"to a TrueType style", 2, "Heading", m_heading, "times.ttf", "Times New Roman"},
      {"to another shape-font style after a load that wrote nothing", 7, "Romans", romans,
       "romans.shx", "romans.shx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    CurvedTextProperties props = draftingText();
    props.typeface.clear();
    props.fileName.clear();
    props.alignment = c.alignment;
    Dlg_QT_Kurvel& kurvel = openOn(props);
    ASSERT_EQ(kurvel.fontComboBox->currentText(), QStringLiteral("txt.shx"));
    chooseEntry(kurvel.txStyle, QString::fromLatin1(c.chosen));
    EXPECT_EQ(kurvel.fontComboBox->currentText(), QString::fromLatin1(c.fontShown));
    EXPECT_EQ(text()->textStyle(), c.chosenId);
    // Checked right after the choice, then after OK is clicked once, with a second click after the
    // second check.
    for (const char* moment : {"after the choice", "after OK"}) {
      SCOPED_TRACE(moment);
      EXPECT_EQ(toQt(styleFileName(c.chosenId)), QString::fromLatin1(c.chosenFile));
      EXPECT_EQ(toQt(styleFileName(m_drafting)), QStringLiteral("txt.shx"));
      click(kurvel.acceptButton);
    }
  }

  // A shape font the user chooses for that style still goes into its record.
  CurvedTextProperties props = draftingText();
  props.typeface.clear();
  Dlg_QT_Kurvel& kurvel = openOn(props);
  chooseEntry(kurvel.txStyle, QStringLiteral("Heading"));
  chooseEntry(kurvel.fontComboBox, QStringLiteral("simplex.shx"));
  EXPECT_EQ(toQt(styleFileName(m_heading)), QStringLiteral("simplex.shx"));
}

// A later write after choosing Gothic, whose font the box lacks, keeps gothic.shx in Gothic's
// record and keeps the style.
TEST_F(WriteBackTest, aStyleWhoseFontTheBoxLacksKeepsItsFontThroughLaterWrites) {
  const OdDbObjectId gothic = drawing().shapeFontStyle(QStringLiteral("Gothic"),
                                                       QStringLiteral("gothic.shx"));
  CurvedTextProperties props = draftingText();
  props.typeface.clear();
  props.fileName.clear();
  Dlg_QT_Kurvel& kurvel = openOn(props);
  chooseEntry(kurvel.txStyle, QStringLiteral("Gothic"));
  QTest::keyClicks(kurvel.txText, QStringLiteral("x"));
  EXPECT_EQ(toQt(styleFileName(gothic)), QStringLiteral("gothic.shx"));
  EXPECT_EQ(text()->textStyle(), gothic);
}

// Failures

OdResult keptErrorOf(Dlg_QT_Kurvel& kurvel) {
  try {
    kurvel.rethrowPendingError();
  } catch (const OdError& error) {
    return error.code();
  } catch (...) {
    return eNotApplicable;
  }
  return eOk;
}

// For every fault point that an action passes, a fault there closes the dialog, leaves every
// bracket balanced and keeps the error to be handed on once.
TEST_F(WriteBackTest, aFailureAnywhereInAWriteClosesTheDialogAndKeepsTheError) {
  // Otherwise the listener would open the text on each flush and itself pass fault points,
  // shifting their count.
  stopWatching();  // redraws must not pass the fault points themselves
  struct Case {
    const char* meaning;
    bool shapeFont;
    std::function<void(Dlg_QT_Kurvel&)> act;
  };
  const Case cases[] = {
      {"a field's change", false,
       [](Dlg_QT_Kurvel& d) { tick(d.flipText); }},
      {"OK", false,
       [](Dlg_QT_Kurvel& d) { click(d.acceptButton); }},
      {"an alignment click, two writes", false,
       [](Dlg_QT_Kurvel& d) { click(d.Btn_Align_Fit); }},
      {"a first shape-font write, nested", true,
       [](Dlg_QT_Kurvel& d) { tick(d.flipText); }},
      {"a style change, write and font", false,
       [](Dlg_QT_Kurvel& d) { chooseEntry(d.txStyle, QStringLiteral("Heading")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    // How many fault points the action passes when nothing fails.
    Dlg_QT_Kurvel& probe = loadDialog(addText(c.shapeFont ? draftingText() : bodyText()), false);
    std::size_t points = 0;
    runDialog(probe, [&](Dlg_QT_Kurvel& d) {
      OdFault::reset();
      c.act(d);
      points = OdFault::calls();
      // Closes the dialog if the action left it open, so that exec returns.
      if (d.isVisible())
        d.reject();
    });
    // More than three points, so the loop covers more than a single step of the write.
    ASSERT_GT(points, 3u);

    // Fails each point in turn, from the first to the last, on a fresh text and dialog each time.
    for (std::size_t failing = 1; failing <= points; ++failing) {
      SCOPED_TRACE(testing::Message() << "fault point " << failing << " of " << points);
      Dlg_QT_Kurvel& kurvel = loadDialog(addText(c.shapeFont ? draftingText() : bodyText()), false);
      const int result = runDialog(kurvel, [&](Dlg_QT_Kurvel& d) {
        OdFault::failAt(failing);
        c.act(d);
        // Clears the fault again, so nothing after the action fails.
        OdFault::failAt(0);
      });
      EXPECT_NE(result, 1) << OdFault::lastFailed();
      EXPECT_FALSE(kurvel.isVisible());
      EXPECT_EQ(db().updateDepth(), 0) << OdFault::lastFailed();
      EXPECT_EQ(db().unmatchedEndUpdates(), 0);
      // The first call hands the injected fault on; the second call must find no error left.
      EXPECT_EQ(keptErrorOf(kurvel), eInjectedFault) << OdFault::lastFailed();
      EXPECT_EQ(keptErrorOf(kurvel), eOk) << "the error is handed on once";
    }
  }
}

// Counts the fault points of a new text's load, then fails the last one, the closing flush, on a
// second dialog.
TEST_F(WriteBackTest, aFailingLoadWriteFailsTheLoad) {
  stopWatching();
  addText(bodyText());
  Dlg_QT_Kurvel& probe = makeDialog();
  // A new text, so that the load ends with its own write.
  probe.m_bExisting = false;
  OdFault::reset();
  probe.setKurvelId(m_text);
  const std::size_t lastOfTheWrite = OdFault::calls();  // the flush of the closing write-back
  Dlg_QT_Kurvel& kurvel = makeDialog();
  kurvel.m_bExisting = false;
  OdFault::failAt(lastOfTheWrite);
  // The load lets the error through, so the dialog keeps none of its own.
  EXPECT_THROW(kurvel.setKurvelId(m_text), OdError);
  EXPECT_STREQ(OdFault::lastFailed(), "OdDbDatabase::flushGraphics");
  EXPECT_EQ(db().updateDepth(), 0);
  EXPECT_EQ(keptErrorOf(kurvel), eOk) << "the load hands its error on itself";
}

// With the text erased, writes open and close their brackets but change and draw nothing, and the
// dialog stays open with no error.
TEST_F(WriteBackTest, aTextErasedMeanwhileIsNotWritten) {
  Dlg_QT_Kurvel& kurvel = openOn(bodyText(), false);
  drawing().erase(m_text);
  const OdDbSnapshot before = db().snapshot();
  tick(kurvel.flipText);
  chooseEntry(kurvel.txStyle, QStringLiteral("Heading"));
  EXPECT_EQ(flushes(), 0u);
  EXPECT_EQ(db().updateDepth(), 0);
  // Brackets were still opened, and the next check shows each one closed.
  EXPECT_GT(writes(), 0);
  EXPECT_EQ(db().beginUpdates(), db().endUpdates());
  EXPECT_EQ(db().snapshot(), before) << odDbSnapshotDiff(before, db().snapshot());
  EXPECT_TRUE(kurvel.isVisible());
  EXPECT_EQ(keptErrorOf(kurvel), eOk);
}

}  // namespace
