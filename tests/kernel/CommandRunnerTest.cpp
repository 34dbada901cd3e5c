/*
 * Checks that the host's command runner finds a registered command by its local or global name. It
 * also checks that the runner hands the command the active document, or null when none is active,
 * and gives no status for an unknown name. RecordingCommand is registered in SetUp and removed in
 * TearDown, so each test sees it only for its own run. Its fixed result of 1234 ties a returned
 * value to it. A second fixture loads the real module library and runs its CURVEDTEXT command
 * through the same runner.
 */
#include "CKwCommand.h"
#include "DocumentTest.h"
#include "KurvelModule.h"
#include "KwHost.h"
#include "KwStatus.h"

#include <gtest/gtest.h>

namespace {

// A host command that remembers the document it ran on.
class RecordingCommand : public CKwCommand {
public:
  const OdString globalName() const override { return OdString(L"_PROBE"); }
  const OdString localName() const override { return OdString(L"PROBE"); }
  int Execute(CKwCommandContext* context) override {
    // The null check lets the no-document test record nullptr when the runner passes no context.
    m_document = context ? context->GetDocument() : nullptr;
    return 1234;
  }
  CKwDocument* m_document = nullptr;
};

class CommandRunnerTest : public KurvelTest::DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    m_command = OdRxObjectImpl<RecordingCommand>::createObject();
    odedRegCmds()->addCommand(m_command.get());
  }
  void TearDown() override {
    odedRegCmds()->removeCmd(m_command.get());
    DocumentTest::TearDown();
  }

  // The fixture holds the command through its base smart pointer; the cast holds because SetUp
  // always creates a RecordingCommand.
  RecordingCommand& command() { return static_cast<RecordingCommand&>(*m_command); }

  OdSmartPtr<CKwCommand> m_command;
};

TEST_F(CommandRunnerTest, runsTheCommandByEitherNameOnTheActiveDocument) {
  // Lower-case "probe" still reaches the local name PROBE, so lookup of the local name ignores
  // case; "_PROBE" then reaches it by its global name.
  EXPECT_EQ(KwHost::runCommand(QStringLiteral("probe")), 1234);
  EXPECT_EQ(command().m_document, &document());
  EXPECT_EQ(KwHost::runCommand(QStringLiteral("_PROBE")), 1234);
}

TEST_F(CommandRunnerTest, runsWithNoDocumentWhenNoneIsActive) {
  KwHost::setActiveDocument(nullptr);
  EXPECT_EQ(KwHost::runCommand(QStringLiteral("PROBE")), 1234);
  EXPECT_EQ(command().m_document, nullptr);
}

TEST_F(CommandRunnerTest, anUnknownCommandGivesNoStatus) {
  EXPECT_FALSE(KwHost::runCommand(QStringLiteral("NOSUCHCOMMAND")).has_value());
}

// The real module, loaded from this build the way the host loads it.
class LoadedModuleTest : public KurvelTest::ModuleTest {};

TEST_F(LoadedModuleTest, registersCurvedTextAndRunsItThroughTheRunner) {
  ASSERT_TRUE(odedRegCmds()->lookupCmd(OdString(L"CURVEDTEXT")));
  EXPECT_EQ(runCommand(QStringLiteral("CURVEDTEXT")), kKwNormal);
}

TEST_F(LoadedModuleTest, aDocumentWithoutAnEditorRefusesTheCommand) {
  document().setTakesCommands(false);
  EXPECT_EQ(runCommand(QStringLiteral("CURVEDTEXT")), kKwError);
}

TEST(KurvelModulePath, namesTheBuildsLibrary) {
  EXPECT_NE(KurvelTest::kurvelModulePath().find("libKurvel.so"), std::string::npos);
}

}  // namespace
