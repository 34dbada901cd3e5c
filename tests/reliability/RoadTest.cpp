/*
 * Holds the roads the reliability tests sweep, meaning scripted runs of CURVEDTEXT and RTEXT,
 * along with RoadTest's helpers. prepare builds the drawing and script for a road and snapshots
 * it. drive runs the command while a dialog driver plays the road's steps. recordClosedBrackets
 * snapshots the drawing each time an update bracket closes, with call counts taken from its start.
 * drawingAfterFailure uses those snapshots to choose the drawing a failing run should leave.
 */
#include "RoadTest.h"

#include "DrawingState.h"
#include "KeyboardText.h"
#include "KwDialogDriver.h"
#include "OdAlloc.h"
#include "OdFault.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

class CommandFactory;
using CommandFunction = void (*)();

namespace KurvelTest {
namespace {

const DialogStep kOk = [](CKwDialog& d) { clickButton(d, "acceptButton"); };
const DialogStep kCancel = [](CKwDialog& d) { clickButton(d, "ButtonCancel"); };

// Touches every kind of write: text, alignment, side, character order, number, style, shape font
// (its nested write included), TrueType font with bold, colour.
std::vector<DialogStep> editsEndingWith(const DialogStep& ending) {
  // The steps run in this order against one dialog, and the caller's ending step, which is OK or
  // Cancel, closes it last.
  return {
      [](CKwDialog& d) { typeText(d, "ab"); },
      [](CKwDialog& d) { clickButton(d, "Btn_Align_Right"); },
      [](CKwDialog& d) { clickButton(d, "concave"); },
      [](CKwDialog& d) { clickButton(d, "flipText"); },
      [](CKwDialog& d) { replaceSpinText(d, "txXScale", "1.5"); },
      [](CKwDialog& d) { chooseItem(d, "txStyle", "Roman"); },
      [](CKwDialog& d) { chooseItem(d, "fontComboBox", "romans.shx"); },
      [](CKwDialog& d) { chooseItem(d, "fontComboBox", "DejaVu Sans"); },
      [](CKwDialog& d) { clickButton(d, "Btn_Font_Bold"); },
      [](CKwDialog& d) { chooseItem(d, "color", "Red"); },
      ending,
  };
}

// The "Roman" style has to exist because the edit steps choose it from txStyle. Picking an arc
// makes the command create a new text.
void prepareArc(RoadTest& test) {
  test.drawing().trueTypeStyle("Roman", "Times New Roman");
  test.script().pick(test.drawing().arc());
}

// Here the command picks a text that already exists, so the edits change that text instead of
// creating a new one.
void prepareExistingText(RoadTest& test) {
  CurvedTextProperties props;
  props.text = "Existing";
  props.style = test.drawing().shapeFontStyle("Plain", "txt.shx");
  props.alignment = 4;
  test.drawing().trueTypeStyle("Roman", "Times New Roman");
  test.script().pick(test.drawing().curvedText(props));
}

// RTEXT is driven only by keywords and has no dialog steps. Each File keyword reads one of the
// files that SetUp writes.
void prepareReactiveTexts(RoadTest& test) {
  test.script().keyword("Height").real(5.0).keyword("Diesel")
      .keyword("File").file(test.textFile("first.txt"))
      .keyword("File").file(test.textFile("second.txt"))
      .keyword("eXit");
}

}  // namespace

const std::vector<Road>& sweptRoads() {
  // The flags are, in order, whether a clean run changes the drawing and whether work from closed
  // update brackets survives a later failure. RollbackSteps reaches arcEditsCancel by index 1, so
  // the order of these entries matters.
  static const std::vector<Road> roads = {
      {"arcEditsOk", "CURVEDTEXT", true, false, prepareArc, editsEndingWith(kOk)},
      {"arcEditsCancel", "CURVEDTEXT", false, false, prepareArc, editsEndingWith(kCancel)},
      {"existingTextEditsOk", "CURVEDTEXT", true, false, prepareExistingText, editsEndingWith(kOk)},
      {"existingTextEditsCancel", "CURVEDTEXT", false, false, prepareExistingText,
       editsEndingWith(kCancel)},
      {"reactiveTextHeightDieselTwoFiles", "RTEXT", true, true, prepareReactiveTexts, {}},
  };
  return roads;
}

void RoadTest::SetUp() {
  CommandTest::SetUp();
  ASSERT_TRUE(m_files.isValid());
  // Both files get contents so that the File keyword of the reactive-text road has something to
  // read.
  for (const char* name : {"first.txt", "second.txt"}) {
    QFile file(textFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("contents\n");
  }
  registerReactiveTextCommand();
}

// The module registers only CURVEDTEXT; a host that wants the reactive-text body registers it
// through the module's registry, which also takes it off the stack when the module stops.
void RoadTest::registerReactiveTextCommand() {
  using Instance = CommandFactory* (*)();
  using Add = void (*)(CommandFactory*, const OdString&, const OdString&, const OdString&,
                       OdUInt32, OdInt32, CommandFunction);
  // Each symbol is cast to a function type that must match the exported signature exactly. The
  // assertion stops the test if any symbol is absent.
  auto instance = reinterpret_cast<Instance>(module().symbol("_ZN14CommandFactory8instanceEv"));
  auto add = reinterpret_cast<Add>(
      module().symbol("_ZN14CommandFactory10addCommandERK8OdStringS2_S2_jiPFvvE"));
  auto body = reinterpret_cast<CommandFunction>(module().symbol("_Z8CmdRTextv"));
  ASSERT_TRUE(instance && add && body);
  add(instance(), OdString(L"KURVEL"), OdString(L"_RTEXT"), OdString(L"RTEXT"), 0, 0, body);
}

// Every failing run needs a fresh document. Clearing the script keeps inputs left over from an
// aborted run from feeding the next one.
void RoadTest::startOver() {
  DocumentTest::TearDown();
  DocumentTest::SetUp();
  script().clear();
}

OdDbSnapshot RoadTest::prepare(const Road& road) {
  road.prepare(*this);
  return savedState(db());
}

int RoadTest::drive(const Road& road) {
  const std::vector<DialogStep>& steps = road.dialogSteps;
  // Reset to 0 so that a run whose dialog never appears reports 0, which runClean reads as "no
  // dialog". The stored value is the absolute call count, and the caller subtracts its own start.
  m_faultPointsWhenDialogEnded = 0;
  KwHost::ScopedDialogDriver driver([this, &steps](CKwDialog& dialog) {
    // A step runs only while the dialog is still showing, so steps that come after one which
    // closed it are skipped.
    for (const DialogStep& step : steps)
      if (dialog.isVisible())
        step(dialog);
    m_faultPointsWhenDialogEnded = OdFault::calls();
  });
  const std::optional<int> status = runCommand(QString::fromLatin1(road.command));
  EXPECT_TRUE(status.has_value()) << road.command << " is not registered";
  // An unregistered command yields 0, which equals neither the ran status nor the failed status.
  return status.value_or(0);
}

std::string RoadTest::leftOpen() const {
  std::string open;
  if (db().updateDepth() != 0)
    open += "update depth " + std::to_string(db().updateDepth()) + "; ";
  for (const auto& entry : db().snapshot().objects)
    if (heldOpenForWrite(db().getOdDbObjectId(entry.first)))
      open += entry.second.className + " #" + std::to_string(entry.first) + " open for write; ";
  return open;
}

void RoadTest::recordClosedBrackets() {
  m_closedBrackets.clear();
  const std::size_t faultPointsBefore = OdFault::calls();
  const std::size_t allocationsBefore = OdAllocControl::attempts();
  // The listener fires both when a bracket opens and when it closes. Only a closing is recorded,
  // with counts relative to where recording began.
  db().setUpdateListener([this, faultPointsBefore, allocationsBefore](bool opened) {
    if (opened)
      return;
    const std::size_t faultPoints = OdFault::calls();
    const std::size_t allocations = OdAllocControl::attempts();
    m_closedBrackets.push_back(
        {faultPoints - faultPointsBefore, allocations - allocationsBefore, savedState(db())});
    // Looking at the drawing must not count as calls of the command, or the counts would shift.
    EXPECT_EQ(OdFault::calls(), faultPoints);
    EXPECT_EQ(OdAllocControl::attempts(), allocations);
  });
}

const OdDbSnapshot& RoadTest::drawingAfterFailure(const Road& road, const OdDbSnapshot& before,
                                                  std::size_t failing,
                                                  std::size_t ClosedBracket::*counted) const {
  // The brackets are in closing order, so the last one counted below the failing call wins. For
  // example, with brackets at 3 and 8, failing at 5 gives the snapshot at 3, failing at 9 gives 8,
  // and failing at 3 gives before, because the comparison is strict.
  const OdDbSnapshot* kept = &before;
  if (road.keepsClosedBrackets)
    for (const ClosedBracket& closed : m_closedBrackets)
      if (closed.*counted < failing)
        kept = &closed.drawing;
  return *kept;
}

void typeAnyText(CKwDialog& dialog, const QString& text) {
  auto* field = child<QLineEdit>(dialog, "txText");
  // Moving to the end makes the typed text append to what the field already holds.
  QTest::keyClick(field, Qt::Key_End);
  typeAsKeys(*field, text);
}

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

std::string firstLines(const std::vector<std::string>& lines, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < limit; ++i)
    text += lines[i] + "\n";
  // For example, 12 lines with a limit of 10 print ten lines followed by "... and 2 more".
  if (lines.size() > limit)
    text += "... and " + std::to_string(lines.size() - limit) + " more\n";
  return text;
}

}  // namespace KurvelTest
