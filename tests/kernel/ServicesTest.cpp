/*
 * Checks the host-side services that the module calls: printed messages, option flags and the help
 * file path, the dark interface option, the main frame widget, help calls, and the list of open
 * documents. The services record what they are given in KwHost, so the tests read back those
 * records instead of looking at a user interface. A KwDocument joins the application's document
 * list when constructed and leaves it when destroyed.
 */
#include "CKwHelp.h"
#include "CKwSystemServices.h"
#include "DocumentTest.h"
#include "KwHost.h"
#include "KwServices.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class ServicesTest : public KurvelTest::DocumentTest {};

TEST_F(ServicesTest, messagesAreKeptInOrderAndEchoedAsPrinted) {
  QStringList echoed;
  // The previous listener is saved and restored so the echo capture does not outlive this test.
  const KwHost::MessageListener previous =
      KwHost::setMessageListener([&](const QString& text) { echoed << text; });
  GetKwSystemServices()->PrintMessage(CKwString(QStringLiteral("Invalid entity")), 0, 0);
  GetKwSystemServices()->PrintMessage(CKwString(QStringLiteral("\nCurrent values")), 1, 2);
  KwHost::setMessageListener(previous);

  EXPECT_EQ(echoed, QStringList({"Invalid entity", "\nCurrent values"}));
  ASSERT_EQ(KwHost::messages().size(), 2u);
  // PrintMessage's two integer arguments are stored unchanged as kind and flags.
  EXPECT_EQ(KwHost::messages()[1].kind, 1);
  EXPECT_EQ(KwHost::messages()[1].flags, 2);
  KwHost::clearMessages();
  EXPECT_TRUE(KwHost::messageTexts().isEmpty());
}

TEST_F(ServicesTest, optionFlagsAndHelpFileComeFromTheTest) {
  KwHost::setOptionFlags(0x200000);
  KwHost::setHelpFilePath(QStringLiteral("/help/kurvel.qch"));
  EXPECT_EQ(GetKwSystemServices()->GetOptions()->GetFlags(), 0x200000);
  EXPECT_EQ(GetKwSystemServices()->GetHelpFilePath().qstring(), QStringLiteral("/help/kurvel.qch"));
}

TEST_F(ServicesTest, darkOptionDarkensTheWholeApplicationUntilItIsCleared) {
  const QColor lightWindow = QApplication::palette().color(QPalette::Window);
  const std::string lightStyle = QApplication::style()->objectName().toStdString();
  QWidget widget;
  // The dark bit works alongside other flags, and clearing it restores both the original window
  // colour and the original style.
  KwHost::setOptionFlags(KwHost::kDarkInterfaceOption | 0x1);
  // A lightness below 90 on Qt's 0 to 255 scale counts as dark for these checks.
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 90);
  EXPECT_LT(widget.palette().color(QPalette::Base).lightness(), 90) << "widgets follow";
  KwHost::setOptionFlags(0x1);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightWindow);
  EXPECT_EQ(QApplication::style()->objectName().toStdString(), lightStyle);
}

TEST_F(ServicesTest, mainFrameGivesTheHostWidgetOrItsOwn) {
  QWidget* own = GetKwSystemServices()->GetMainFrame()->GetWidget();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(GetKwSystemServices()->GetMainFrame()->GetWidget(), own) << "the same each time";

  QWidget shellWindow;
  KwHost::setMainFrameWidget(&shellWindow);
  EXPECT_EQ(GetKwSystemServices()->GetMainFrame()->GetWidget(), &shellWindow);
  // Passing null drops the override, and the services fall back to the same widget they created at
  // first.
  KwHost::setMainFrameWidget(nullptr);
  EXPECT_EQ(GetKwSystemServices()->GetMainFrame()->GetWidget(), own);
}

TEST_F(ServicesTest, helpCallsAreRecordedWithEveryArgument) {
  GetKwHelp()->Help(CKwString(QStringLiteral("file.qch")), 140175, false, nullptr, 16);
  ASSERT_EQ(KwHost::helpCalls().size(), 1u);
  const KwHost::HelpCall& call = KwHost::helpCalls()[0];
  EXPECT_EQ(call.file, QStringLiteral("file.qch"));
  EXPECT_EQ(call.helpId, 140175);
  EXPECT_FALSE(call.popup);
  EXPECT_EQ(call.parent, nullptr);
  EXPECT_EQ(call.command, 16);
}

TEST_F(ServicesTest, documentsJoinAndLeaveTheApplication) {
  EXPECT_THAT(KwHost::documents(), ElementsAre(&document()));
  EXPECT_EQ(ACTIVE_DOCUMENT(), &document());
  {
    KwDocument second;
    EXPECT_THAT(KwHost::documents(), ElementsAre(&document(), &second));
    KwHost::setActiveDocument(&second);
    EXPECT_EQ(ACTIVE_DOCUMENT(), &second);
  }
  // Destroying the active document removes it from the list and leaves no document active, instead
  // of activating the remaining one.
  EXPECT_THAT(KwHost::documents(), ElementsAre(&document()));
  EXPECT_EQ(ACTIVE_DOCUMENT(), nullptr) << "closing the active document leaves none active";
}

TEST_F(ServicesTest, eachDocumentHasItsOwnDatabaseAndMainWidget) {
  KwDocument second;
  EXPECT_NE(second.GetDatabase(), document().GetDatabase());
  ASSERT_NE(second.GetMainWidget(), nullptr);
  EXPECT_NE(second.GetMainWidget(), document().GetMainWidget());
  // A new document's active block starts out as its own model space.
  EXPECT_EQ(second.GetDatabase()->GetActiveBlockId(), second.database().getModelSpaceId());
}

}  // namespace
