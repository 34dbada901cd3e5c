/*
 * Exercises the dialog driver that the test host installs around CKwDialog::exec. While a
 * ScopedDialogDriver lives, each dialog that is executed is shown and handed to its callback,
 * which is expected to end it. SampleDialog gives the tests a named text field and named OK and
 * Cancel buttons to find and click. The parameterised suite checks that exec gives 1 only when the
 * dialog is accepted, whichever way it is closed. Further tests cover a driver that leaves the
 * dialog open or throws, no driver, nested dialogs, help, placement and disabling during an editor
 * command.
 */
#include "CKwDialog.h"
#include "DialogActions.h"
#include "DocumentTest.h"
#include "HostEnvironment.h"
#include "KwDialogDriver.h"
#include "KwServices.h"
#include "QtTestPrinters.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

namespace {

using KurvelTest::CapturedProblems;
using ::testing::SizeIs;

// A small host dialog with a text field and OK / Cancel, as a module's dialog would have.
class SampleDialog : public CKwDialog {
public:
  // The window flags give the dialog a close button, which the closeButton ending presses.
  explicit SampleDialog(QWidget* parent = nullptr)
      : CKwDialog(parent, true,
                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Sample"));
    auto* layout = new QVBoxLayout(this);
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    // Wiring the box's signals to accept and reject makes exec's result follow the button clicked.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
  }
  // A fixed topic id, which the help test expects to reach the host's help call unchanged.
  int GetHelpId() const override { return 4711; }
};

// One way of closing the dialog, paired with whether exec should then report acceptance.
struct EndingCase {
  const char* name;
  std::function<void(CKwDialog&)> end;
  bool accepted;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

const EndingCase kEndings[] = {
    {"okButton",
     [](CKwDialog& d) { KurvelTest::click(KurvelTest::child<QPushButton>(d, "ok")); }, true},
    {"cancelButton",
     [](CKwDialog& d) { KurvelTest::click(KurvelTest::child<QPushButton>(d, "cancel")); }, false},
    {"escapeKey", [](CKwDialog& d) { KurvelTest::pressEscape(d); }, false},
    {"closeButton", [](CKwDialog& d) { KurvelTest::pressCloseButton(d); }, false},
};

class DialogEnding : public KurvelTest::DocumentTest,
                     public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DialogEnding, execGivesOneOnlyAfterAccept) {
  SampleDialog dialog(ACTIVE_DOCUMENT()->GetMainWidget());
  bool sawItShown = false;
  // The callback runs while the dialog is visible; it types before ending it so the last check can
  // show the edit survives every ending.
  KwHost::ScopedDialogDriver driver([&](CKwDialog& shown) {
    sawItShown = shown.isVisible() && &shown == &dialog;
    QTest::keyClicks(KurvelTest::child<QLineEdit>(shown, "field"), QStringLiteral("typed"));
    GetParam().end(shown);
  });

  const int result = dialog.exec();

  EXPECT_TRUE(sawItShown);
  // Only the accepting ending may give 1; the others are checked just for not giving 1.
  EXPECT_EQ(result == 1, GetParam().accepted) << "exec gave " << result;
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(KurvelTest::child<QLineEdit>(dialog, "field")->text(), QStringLiteral("typed"));
}

INSTANTIATE_TEST_SUITE_P(Endings, DialogEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                           return std::string(info.param.name);
                         });

class DialogDriverTest : public KurvelTest::DocumentTest {};

TEST_F(DialogDriverTest, dialogLeftOpenByItsDriverIsRejectedAndReported) {
  CapturedProblems problems;
  SampleDialog dialog;
  // This driver returns with the dialog still shown, so the host must reject it itself and report
  // one problem saying it was left open.
  KwHost::ScopedDialogDriver driver([](CKwDialog&) {});

  EXPECT_NE(dialog.exec(), 1);

  EXPECT_FALSE(dialog.isVisible());
  ASSERT_THAT(problems.problems(), SizeIs(1));
  EXPECT_TRUE(problems.problems()[0].contains(QStringLiteral("left")));
}

TEST_F(DialogDriverTest, driverThatThrowsIsContainedAndTheDialogRejected) {
  CapturedProblems problems;
  SampleDialog dialog;
  KwHost::ScopedDialogDriver driver([](CKwDialog&) { throw std::runtime_error("boom"); });

  EXPECT_NE(dialog.exec(), 1);

  EXPECT_FALSE(dialog.isVisible());
  // Two problems are expected, the first carrying the exception's text; the test does not pin down
  // the second.
  ASSERT_THAT(problems.problems(), SizeIs(2));
  EXPECT_TRUE(problems.problems()[0].contains(QStringLiteral("boom")));
}

TEST_F(DialogDriverTest, withoutADriverExecIsThePlainModalLoop) {
  SampleDialog dialog;
  // A null driver turns driving off for this scope, so exec runs Qt's own loop and the zero-delay
  // timer accepts the dialog once it is visible.
  KwHost::ScopedDialogDriver noDriver(nullptr);
  QTimer::singleShot(0, &dialog, [&dialog] {
    if (dialog.isVisible())
      dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), 1);
}

TEST_F(DialogDriverTest, eachNestedDialogIsHandedToTheDriver) {
  SampleDialog outer;
  SampleDialog inner(&outer);
  inner.setWindowTitle(QStringLiteral("Inner"));
  QStringList driven;
  int innerResult = -1;
  // The outer callback runs inner.exec before accepting, so the driver is re-entered for the inner
  // dialog while the outer one is still open; the titles are therefore listed outer first.
  KwHost::ScopedDialogDriver driver([&](CKwDialog& shown) {
    driven << shown.windowTitle();
    if (&shown == &outer)
      innerResult = inner.exec();
    shown.accept();
  });

  EXPECT_EQ(outer.exec(), 1);
  EXPECT_EQ(innerResult, 1);
  EXPECT_EQ(driven, QStringList({"Sample", "Inner"}));
}

TEST_F(DialogDriverTest, helpAsksTheHostHelpForTheDialogsTopic) {
  KwHost::setHelpFilePath(QStringLiteral("/opt/host/help.qch"));
  SampleDialog dialog;
  dialog.Help();
  ASSERT_THAT(KwHost::helpCalls(), SizeIs(1));
  const KwHost::HelpCall& call = KwHost::helpCalls()[0];
  EXPECT_EQ(call.file, QStringLiteral("/opt/host/help.qch"));
  EXPECT_EQ(call.helpId, 4711);
  EXPECT_EQ(call.parent, &dialog);
}

// Shown without QDialog's centring over its parent, as a module's dialog may be.
class UncentredDialog : public SampleDialog {
public:
  using SampleDialog::SampleDialog;

protected:
  // The empty body means any position the dialog ends up at comes from the host, not from QDialog.
  void showEvent(QShowEvent*) override {}
};

TEST_F(DialogDriverTest, withNoDrawingWindowOnScreenTheDialogIsCentredUnlessPlacedByTheProgram) {
  QWidget hiddenWindow;
  const QPoint givenPosition(10, 20);
  struct Case {
    const char* meaning;
    QWidget* parent;
    bool placedByTheProgram;
  };
  const Case cases[] = {{"no parent, the main frame hidden", nullptr, false},
                        {"a hidden parent", &hiddenWindow, false},
                        {"a position given before exec", nullptr, true}};
  // For each case the frame must start where a rectangle of its size centred in the screen's
  // available area would start, unless move gave a position, which must then be kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    UncentredDialog dialog(c.parent);
    if (c.placedByTheProgram)
      dialog.move(givenPosition);
    QRect shownAt, screen;
    KwHost::ScopedDialogDriver driver([&](CKwDialog& shown) {
      shownAt = shown.frameGeometry();
      screen = shown.screen()->availableGeometry();
      shown.reject();
    });
    dialog.exec();
    // For example, a 200 by 100 frame on an available area of 1920 by 1040 at (0,0) is expected at
    // (860,470).
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shownAt.size(),
                                              screen);
    const QPoint expected = c.placedByTheProgram ? givenPosition : centred.topLeft();
    EXPECT_EQ(shownAt.topLeft(), expected);
  }
}

TEST_F(DialogDriverTest, editorCommandDisablesTheDialogUntilItEnds) {
  SampleDialog dialog;
  // The dialog stays disabled while the editor takes input, and both completing and cancelling
  // must enable it again.
  dialog.BeginEditorCommand();
  EXPECT_FALSE(dialog.isEnabled());
  dialog.CompleteEditorCommand();
  EXPECT_TRUE(dialog.isEnabled());
  dialog.BeginEditorCommand();
  dialog.CancelEditorCommand();
  EXPECT_TRUE(dialog.isEnabled());
}

}  // namespace
