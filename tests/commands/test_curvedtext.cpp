// CURVEDTEXT end to end: the real module, scripted picks, the dialog driven as a user would.
#include "CommandTest.h"

#include "DrawingState.h"
#include "OperationTrace.h"
#include "QtTestPrinters.h"

#include "CKwCommand.h"
#include "DbArc.h"
#include "DbLayerTable.h"
#include "DbTextStyleTable.h"
#include "KwDialogDriver.h"
#include "KwServices.h"
#include "OdFault.h"
#include "ResBuf.h"

#include <QApplication>
#include <QDoubleSpinBox>

#include <functional>

namespace KurvelTest {
namespace {

// Fixture for the CURVEDTEXT command run through the host, with helpers to find the curved texts
// in model space and to check that the command left the database balanced.
class CurvedText : public CommandTest {
protected:
  // runCommand gives an optional; an empty result becomes 0, so a test expecting 5100 or -5001
  // fails on the comparison instead of reading an empty optional.
  int run() { return runCommand("CURVEDTEXT").value_or(0); }
  std::vector<OdDbObjectId> curvedTexts() const { return entitiesOf(OdDbArcAlignedText::desc()); }
  // The update depth must be back to 0 and no curved text may still be open for write.
  // heldOpenForWrite works because a read-open of an object that someone holds for write reports
  // write mode.
  void expectNothingLeftOpen() {
    EXPECT_EQ(db().updateDepth(), 0);
    for (const OdDbObjectId& id : curvedTexts())
      EXPECT_FALSE(heldOpenForWrite(id));
  }
};

// The "Curved Text" dialog as it exists now, shown or not; null when there is none.
QWidget* curvedTextDialog() {
  // The dialog is found by its Qt class name among all live widgets, since the test gets no
  // pointer to it; the first match is returned, whether shown or hidden.
  for (QWidget* widget : QApplication::allWidgets())
    if (qstrcmp(widget->metaObject()->className(), "Dlg_QT_Kurvel") == 0)
      return widget;
  return nullptr;
}

using Ending = std::function<void(CKwDialog&)>;

// The four ways a test can close the dialog. The button names are the dialog's object names that
// clickButton looks up.
const Ending kOk = [](CKwDialog& d) { clickButton(d, "acceptButton"); };
const Ending kCancel = [](CKwDialog& d) { clickButton(d, "ButtonCancel"); };
const Ending kEscape = [](CKwDialog& d) { pressEscape(d); };
const Ending kClose = [](CKwDialog& d) { pressCloseButton(d); };

// The script cancels the only request. The watch runs before that answer is given, so the flag
// tells whether the dialog already existed, hidden, at the moment of the pick.
TEST_F(CurvedText, cancellingTheFirstRequestChangesNothingAndNeverShowsTheDialogBuiltBeforeIt) {
  drawing().arc();
  const OdDbSnapshot before = db().snapshot();
  script().cancel();
  bool dialogHiddenAtThePick = false;
  // Runs at every request; with a single request, the flag holds the dialog's state at the pick
  // alone.
  WatchedInput watched(script(), [&](const KwHost::Request&) {
    const QWidget* dialog = curvedTextDialog();
    dialogHiddenAtThePick = dialog && !dialog->isVisible();
  });
  EXPECT_EQ(run(), 5100);
  EXPECT_TRUE(dialogHiddenAtThePick);
  // After the command the dialog object must be destroyed, not merely hidden.
  EXPECT_EQ(curvedTextDialog(), nullptr);
  EXPECT_EQ(KwHost::messageTexts(), QStringList());
  // The snapshot and an undo depth of 0 show that the cancelled pick wrote nothing and left no
  // undo record.
  EXPECT_EQ(db().snapshot(), before);
  EXPECT_EQ(db().undoDepth(), 0);
  EXPECT_EQ(script().prompts(), QStringList{"Specify an arc or an existing curved text: "});
}

// A named way to build the picked entities. The builder runs on the test's own drawing, so the ids
// belong to it.
struct InvalidPick {
  const char* name;
  std::function<std::vector<OdDbObjectId>(DrawingBuilder&)> picks;
};

class InvalidPicks : public CurvedText, public ::testing::WithParamInterface<InvalidPick> {};

// Each invalid pick gives one message, and the cancel queued after it answers a second request.
// Two requests in all show that the command asked again after the refusal.
TEST_P(InvalidPicks, sayInvalidEntityAndAskAgain) {
  script().pick(GetParam().picks(drawing())).cancel();
  EXPECT_EQ(run(), 5100);
  EXPECT_EQ(KwHost::messageTexts(), QStringList{"Invalid entity"});
  EXPECT_EQ(script().requests().size(), 2u);
  EXPECT_EQ(document().selectionStats().finished, 1);
  EXPECT_TRUE(curvedTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Picks, InvalidPicks,
    ::testing::Values(
        InvalidPick{"nothingPicked", [](DrawingBuilder&) { return std::vector<OdDbObjectId>{}; }},
        InvalidPick{"aLine", [](DrawingBuilder& d) { return std::vector<OdDbObjectId>{d.line()}; }},
        InvalidPick{"aLineBeforeAnArc",
                    [](DrawingBuilder& d) {
                      // A line together with an arc is refused as a whole: no text is made on the
                      // arc.
                      return std::vector<OdDbObjectId>{d.line(), d.arc()};
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// An entity of a class derived from the arc class is accepted with no message; the dialog is then
// cancelled.
TEST_F(CurvedText, anArcOfADerivedClassCountsAsAnArc) {
  script().pick(drawing().derivedArc());
  KwHost::ScopedDialogDriver driver(kCancel);
  EXPECT_EQ(run(), 5100);
  EXPECT_EQ(KwHost::messageTexts(), QStringList());
  EXPECT_EQ(document().selectionStats().finished, 1);
}

// A new text takes the current layer, so an arc on a locked layer is no reason to refuse one.
TEST_F(CurvedText, onALockedLayerOnlyAnExistingTextIsRefusedWithoutUndoRecordOrDialog) {
  // The existing text is built on an arc that lies on a locked layer.
  CurvedTextProperties props;
  props.layer = drawing().layer("Locked", true);
  props.arc = drawing().arc(ArcShape{{}, 10.0, 0.0, M_PI, props.layer});
  script().pick(drawing().curvedText(props));
  const OdDbSnapshot before = db().snapshot();
  // First run: picking the existing text is refused with one message, and the drawing and undo
  // stack stay as they were.
  EXPECT_EQ(run(), 5100);
  EXPECT_EQ(KwHost::messageTexts(), QStringList{"The entity is on a locked layer."});
  EXPECT_EQ(db().undoDepth(), 0);
  EXPECT_EQ(db().snapshot(), before);

  // Second run: picking the arc itself is accepted and a new text is made on it.
  script().pick(props.arc);
  KwHost::ScopedDialogDriver driver(kOk);
  EXPECT_EQ(run(), 5100);
  // The message list builds up across both runs, so a size of 1 means the second run added no
  // message.
  EXPECT_EQ(KwHost::messageTexts().size(), 1);
  ASSERT_EQ(curvedTexts().size(), 2u);
  // curvedTexts lists texts in drawing order, so index 1 is the text this run made.
  EXPECT_EQ(openText(curvedTexts()[1])->arcId(), props.arc);
}

TEST_F(CurvedText, aNewTextOpensOnLeftAlignmentWithTheDrawingsDefaultSizeAndStyle) {
  // TEXTSIZE is set to 3.75 through a result buffer; the dialog must show this value and the new
  // text must take it.
  OdSmartPtr<OdResBuf> textSize = OdResBuf::newRb();
  textSize->setDouble(3.75);
  db().setSysVar(OdString(L"TEXTSIZE"), textSize.get());
  // The host's default style for new texts, not the current one ("TEXTSTYLE"), nor the first
  // one the style box lists.
  drawing().trueTypeStyle("Annotation", "Arial");
  // Two styles exist, and only the shape-font one is made the database's default text style; the
  // test expects that one on the new text.
  const OdDbObjectId defaultStyle = drawing().shapeFontStyle("Notes", "romans.shx");
  db().setDefaultTextStyleId(defaultStyle);
  script().pick(drawing().arc());
  bool leftChecked = false;
  QString shownHeight;
  // The dialog's first state is read before OK is pressed, because the dialog is gone once the
  // command returns.
  KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
    leftChecked = child<QToolButton>(d, "Btn_Align_Left")->isChecked();
    shownHeight = child<QDoubleSpinBox>(d, "txTextsize")->text();
    kOk(d);
  });
  EXPECT_EQ(run(), 5100);
  EXPECT_TRUE(leftChecked);
  EXPECT_EQ(shownHeight, "3.75");
  ASSERT_EQ(curvedTexts().size(), 1u);
  OdDbArcAlignedTextPtr text = openText(curvedTexts()[0]);
  EXPECT_EQ(text->alignment(), 2);
  EXPECT_EQ(text->textSize(), 3.75);
  EXPECT_EQ(text->textStyle(), defaultStyle);
}

// Making a new text, in order; the load's write repeats some of these calls after it.
const std::vector<std::string> kCreation = {
    "CKwDatabase::BeginUpdate",          "OdDbArcAlignedText::createObject",
    "OdDbEntity::setDatabaseDefaults",   "OdDbArcAlignedText::setWizardFlag",
    "OdDbArcAlignedText::setTextStyle",  "OdDbArcAlignedText::setCharSpacing",
    "OdDbArcAlignedText::setTextSize",   "OdDbArcAlignedText::setAlignment",
    "OdDbBlockTableRecord::appendOdDbEntity", "OdDbArcAlignedText::setArcId",
    "CKwDatabase::EndUpdate"};

// The dialog's edits are typed text, right alignment, the concave button and an x scale of 1.5;
// after OK they must all be on one new text attached to the picked arc.
TEST_F(CurvedText, editsConfirmedWithOkMakeOneNewTextAlongTheArc) {
  const OdDbObjectId arc = drawing().arc();
  script().pick(arc);
  // The new text is made and attached in a bracket of its own, closed before the dialog loads.
  QStringList events;
  // The listener is called with true when an update bracket opens and false when it closes. Each
  // event records whether exactly one text already hangs on the arc, so the first two events show
  // the bracket opened before the text existed and closed after it was attached.
  db().setUpdateListener([&](bool opened) {
    const std::vector<OdDbObjectId> texts = curvedTexts();
    const bool attached = texts.size() == 1 && openText(texts[0])->arcId() == arc;
    events << QStringLiteral("%1, %2").arg(opened ? "begin" : "end",
                                            attached ? "text on the arc" : "no text");
  });
  // The database's reference count is sampled before the run, while the dialog is up and after the
  // run. The command must hold one extra reference during the dialog and drop it by the end.
  const long databaseRefs = db().numRefs();
  long databaseRefsInTheDialog = 0;
  // Records the operations called from here on; tracedOperations returns those whose names are in
  // kCreation, in call order.
  OdFault::startTrace();
  std::vector<std::string> creation;
  KwHost::ScopedDialogDriver driver([&](CKwDialog& d) {
    // Taken when the dialog shows, so the list holds the creation calls plus the load's repeats of
    // some of them.
    creation = tracedOperations(kCreation);
    databaseRefsInTheDialog = db().numRefs();
    typeText(d, "Hello arc");
    clickButton(d, "Btn_Align_Right");
    clickButton(d, "concave");
    replaceSpinText(d, "txXScale", "1.5");
    kOk(d);
  });
  EXPECT_EQ(run(), 5100);
  ASSERT_EQ(curvedTexts().size(), 1u);
  OdDbArcAlignedTextPtr text = openText(curvedTexts()[0]);
  EXPECT_EQ(text->arcId(), arc);
  EXPECT_EQ(toQt(text->textString()), "Hello arc");
  EXPECT_EQ(text->alignment(), 3);
  EXPECT_EQ(text->textPosition(), 2);
  EXPECT_EQ(text->xScale(), 1.5);
  EXPECT_TRUE(text->wizardFlag());
  // Gives up the test's own pointer to the text before checking what is still held open.
  text.release();
  expectNothingLeftOpen();
  EXPECT_EQ(events.mid(0, 2), (QStringList{"begin, no text", "end, text on the arc"}));
  // The bracket holds the whole making of the text, and the text is in the drawing before it is
  // attached to the arc; the load's write follows.
  creation.resize(kCreation.size());
  EXPECT_EQ(creation, kCreation);
  // Over the whole run every BeginUpdate has a matching EndUpdate.
  EXPECT_EQ(db().beginUpdates(), db().endUpdates());
  EXPECT_EQ(databaseRefsInTheDialog, databaseRefs + 1);
  EXPECT_EQ(db().numRefs(), databaseRefs);
}

// A named way of closing the dialog other than OK.
struct EndingCase {
  const char* name;
  Ending end;
};

class EndingsOtherThanOk : public CurvedText, public ::testing::WithParamInterface<EndingCase> {};

// The dialog's edits include a font choice that writes into a text style record. Whichever ending
// is used, the saved state must equal the one before the command, so that style write is undone as
// well.
TEST_P(EndingsOtherThanOk, leaveNoNewTextAndTheStylesAsTheyWere) {
  const OdDbObjectId arc = drawing().arc();
  drawing().trueTypeStyle("Roman", "Times New Roman");
  script().pick(arc);
  const OdDbSnapshot before = savedState(db());
  KwHost::ScopedDialogDriver driver([](CKwDialog& d) {
    typeText(d, "Gone");
    clickButton(d, "Btn_Align_Fit");
    chooseItem(d, "fontComboBox", "simplex.shx");  // writes into the style record
    // GetParam is a static member of the parameter interface, so the lambda can call it without
    // capturing the fixture.
    GetParam().end(d);
  });
  EXPECT_EQ(run(), 5100);
  EXPECT_EQ(savedState(db()), before) << odDbSnapshotDiff(before, savedState(db()));
  EXPECT_TRUE(curvedTexts().empty());
  expectNothingLeftOpen();
}

// An existing text is edited (text, alignment, flip) and then the dialog is closed without OK; the
// snapshot must match the one before the run.
TEST_P(EndingsOtherThanOk, undoTheEditsOfAnExistingText) {
  CurvedTextProperties props;
  props.text = "Existing";
  props.alignment = 4;
  const OdDbObjectId text = drawing().curvedText(props);
  script().pick(text);
  const OdDbSnapshot before = db().snapshot();
  KwHost::ScopedDialogDriver driver([](CKwDialog& d) {
    typeText(d, " changed");
    clickButton(d, "Btn_Align_Left");
    clickButton(d, "flipText");
    GetParam().end(d);
  });
  EXPECT_EQ(run(), 5100);
  EXPECT_EQ(db().snapshot(), before) << odDbSnapshotDiff(before, db().snapshot());
  expectNothingLeftOpen();
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingsOtherThanOk,
                         ::testing::Values(EndingCase{"cancel", kCancel},
                                           EndingCase{"escape", kEscape},
                                           EndingCase{"closeButton", kClose}),
                         [](const auto& info) { return std::string(info.param.name); });

// After OK the edits stay on the same text: the string gains the typed "!", underline is on, the
// size set on the text is kept and no second text is made.
TEST_F(CurvedText, editsOfAnExistingTextConfirmedWithOkStay) {
  CurvedTextProperties props;
  props.text = "Existing";
  props.textSize = 7.0;  // not the drawing's "TEXTSIZE", which only a new text takes
  const OdDbObjectId id = drawing().curvedText(props);
  script().pick(id);
  KwHost::ScopedDialogDriver driver([](CKwDialog& d) {
    typeText(d, "!");
    clickButton(d, "Btn_Font_Underline");
    kOk(d);
  });
  EXPECT_EQ(run(), 5100);
  OdDbArcAlignedTextPtr text = openText(id);
  EXPECT_EQ(toQt(text->textString()), "Existing!");
  EXPECT_TRUE(text->isUnderlined());
  EXPECT_EQ(text->textSize(), 7.0);
  EXPECT_EQ(curvedTexts().size(), 1u);
}

// The undo record takes in the load's own write too, so that a cancelled dialog leaves nothing
// of what the dialog wrote.
TEST_F(CurvedText, anExistingTextsUndoRecordStartsBeforeTheLoadWrites) {
  CurvedTextProperties props;  // in a TrueType style: the load writes once
  props.style = drawing().trueTypeStyle("Roman", "Times New Roman");
  script().pick(drawing().curvedText(props));
  KwHost::ScopedDialogDriver driver(kCancel);
  OdFault::startTrace();
  EXPECT_EQ(run(), 5100);
  // The load's write is the first to set the character order; Cancel's undo comes last.
  const std::vector<std::string> inOrder = {"OdDbDatabase::startUndoRecord",
                                            "OdDbArcAlignedText::reverseCharOrder",
                                            "OdDbDatabase::undo"};
  // The trace filtered on these three names must equal them exactly. This proves the undo record
  // started before the load wrote the character order, and that the undo came last and only once.
  EXPECT_EQ(tracedOperations(inOrder), inOrder);
}

TEST_F(CurvedText, promptAndMessagesComeTranslated) {
  // Each text of the context "QObject" comes out wrapped in square brackets, as the expected
  // strings show, so any untranslated text stands out.
  const MarkingTranslator translator("QObject");  // the commands' own texts
  CurvedTextProperties props;
  props.layer = drawing().layer("Locked", true);
  // The line is refused, then the text on the locked layer is refused; each refusal brings its own
  // translated message and a fresh translated prompt.
  script().pick(drawing().line()).pick(drawing().curvedText(props));
  EXPECT_EQ(run(), 5100);
  const QString prompt = "[Specify an arc or an existing curved text]: ";
  EXPECT_EQ(script().prompts(), (QStringList{prompt, prompt}));
  EXPECT_EQ(KwHost::messageTexts(),
            (QStringList{"[Invalid entity]", "[The entity is on a locked layer.]"}));
}

// The active block id is set to a line, not a block record; the command must return -5001 and
// leave no change and nothing open.
TEST_F(CurvedText, anActiveBlockThatIsNoBlockIsAnErrorThatLeavesNothingBehind) {
  script().pick(drawing().arc());
  db().setActiveBlockId(drawing().line());
  const OdDbSnapshot before = savedState(db());
  EXPECT_EQ(run(), -5001);
  EXPECT_EQ(savedState(db()), before) << odDbSnapshotDiff(before, savedState(db()));
  expectNothingLeftOpen();
}

// The body may be reached for a document other than the active one, which takes no commands.
TEST_F(CurvedText, anActiveDocumentWithoutEditorIsAnErrorThatChangesNothing) {
  drawing().arc();
  // A second document, separate from the test's own, is the one the command context names.
  KwDocument contextDocument;
  document().setTakesCommands(false);
  const OdDbSnapshot before = savedState(db());
  // The command is taken from the command registry; dynamic_cast gives null if the registered
  // object is not a CKwCommand, which the ASSERT catches.
  auto* command =
      dynamic_cast<CKwCommand*>(odedRegCmds()->lookupCmd(OdString(L"CURVEDTEXT")).get());
  ASSERT_NE(command, nullptr);
  CKwCommandContext context(&contextDocument);
  EXPECT_EQ(command->Execute(&context), -5001);
  EXPECT_EQ(savedState(db()), before) << odDbSnapshotDiff(before, savedState(db()));
  expectNothingLeftOpen();
}

// Whether an existing text or an arc is picked, and which call of which operation the injector
// fails; occurrence 1 is the first call.
struct FailureCase {
  const char* name;
  bool existing;
  const char* operation;
  std::size_t occurrence;
};

class FailuresRollBack : public CurvedText, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailuresRollBack, toTheDrawingBeforeTheCommandAndReportMinus5001) {
  const FailureCase& c = GetParam();
  const OdDbObjectId picked = c.existing ? drawing().curvedText() : drawing().arc();
  script().pick(picked);
  const OdDbSnapshot before = savedState(db());
  // A failed write closes the dialog; a user cannot act on it after that.
  KwHost::ScopedDialogDriver driver([](CKwDialog& d) {
    // Each step runs only while the dialog is still visible. When an injected fault closes the
    // dialog partway, the remaining steps, OK among them, are skipped.
    for (const Ending& step : {Ending([](CKwDialog& d) { typeText(d, "abc"); }),
                               Ending([](CKwDialog& d) { chooseItem(d, "fontComboBox", "txt.shx"); }),
                               kOk})
      if (d.isVisible())
        step(d);
  });
  // Armed after the drawing is built, so only calls made during the command count towards the
  // occurrence.
  OdFault::failOn(c.operation, c.occurrence);
  EXPECT_EQ(run(), -5001);
  // lastFailed names the operation the injector really failed, so the -5001 comes from the
  // injected fault and not from another error.
  EXPECT_STREQ(OdFault::lastFailed(), c.operation);
  EXPECT_EQ(savedState(db()), before) << odDbSnapshotDiff(before, savedState(db()));
  expectNothingLeftOpen();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailuresRollBack,
    ::testing::Values(
        FailureCase{"newTextAtTheAppend", false, "OdDbBlockTableRecord::appendOdDbEntity", 1},
        FailureCase{"newTextAtTheLoad", false, "OdDbArcAlignedText::setTextString", 1},
        FailureCase{"newTextAtATypedWrite", false, "OdDbArcAlignedText::setTextString", 3},
        FailureCase{"newTextAtAStyleWrite", false, "OdDbTextStyleTableRecord::setFileName", 1},
        FailureCase{"existingTextAtTheLoad", true, "OdDbArcAlignedText::setTextString", 1},
        FailureCase{"existingTextAtATypedWrite", true, "OdDbArcAlignedText::setTextString", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KurvelTest
