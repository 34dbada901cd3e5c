// A host that lacks what a command needs: no active document, a document without its database,
// selection set or input, an active block that opens to nothing. The command reports -5001 and
// leaves the drawing as it was. Without its guard the command would crash the whole process, so
// each case runs in a child process of its own, which tells what went wrong before it exits.
#include "RoadTest.h"

#include "CKwCommand.h"
#include "DrawingState.h"
#include "KwHost.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace KurvelTest {
namespace {

enum class Missing { kActiveDocument, kDatabase, kSelectionSet, kInput, kActiveBlock };

// The fixture's document with one of its parts missing.
class DocumentLacking : public CKwDocument {
public:
  DocumentLacking(KwDocument& whole, Missing missing) : m_whole(whole), m_missing(missing) {}

  CKwDatabase* GetDatabase() const override {
    return m_missing == Missing::kDatabase ? nullptr : m_whole.GetDatabase();
  }
  CKwEditor* GetEditor() const override { return m_whole.GetEditor(); }
  CKwInput* GetInput() const override {
    return m_missing == Missing::kInput ? nullptr : m_whole.GetInput();
  }
  CKwSelectionSet* CreateSelectionSet(int kind, int flags) override {
    return m_missing == Missing::kSelectionSet ? nullptr : m_whole.CreateSelectionSet(kind, flags);
  }
  QWidget* GetMainWidget() const override { return m_whole.GetMainWidget(); }

private:
  KwDocument& m_whole;
  Missing m_missing;
};

struct MissingCase {
  const char* name;
  const char* command;
  Missing missing;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MissingHostObjectDeathTest : public RoadTest,
                                   public ::testing::WithParamInterface<MissingCase> {
protected:
  // Scripts a road that would insert a text if nothing were missing.
  void scriptAnInsert() {
    if (QString::fromLatin1(GetParam().command) == "CURVEDTEXT")
      script().pick(drawing().arc());
    else
      script().keyword("File").file(textFile("first.txt")).keyword("eXit");
  }

  // Takes the part away; a document lacking one is active from then on.
  void takeAway(Missing missing) {
    switch (missing) {
    case Missing::kActiveDocument:
      KwHost::setActiveDocument(nullptr);
      break;
    case Missing::kActiveBlock: {
      const OdDbObjectId gone = drawing().line();
      drawing().erase(gone);
      db().setActiveBlockId(gone);
      break;
    }
    default:
      m_lacking = std::make_unique<DocumentLacking>(document(), missing);
      KwHost::setActiveDocument(m_lacking.get());
    }
  }

  // Runs the command for the fixture's document, which the host asked to run it, whatever the
  // active document is now.
  int execute() {
    const OdString name = toOd(QString::fromLatin1(GetParam().command));
    auto* command = dynamic_cast<CKwCommand*>(odedRegCmds()->lookupCmd(name).get());
    if (!command)
      return 0;
    CKwCommandContext context(&document());
    return command->Execute(&context);
  }

  // Runs the case and ends this process: code 0 when all went as it should, else 1 with the
  // reasons on the error stream.
  [[noreturn]] void runAndExit() {
    scriptAnInsert();
    const OdDbSnapshot before = savedState(db());
    takeAway(GetParam().missing);
    const int status = execute();
    std::string wrong;
    if (status != -5001)
      wrong += "Execute gave " + std::to_string(status) + "; ";
    const OdDbSnapshot after = savedState(db());
    if (after != before)
      wrong += "the drawing changed:\n" + odDbSnapshotDiff(before, after);
    wrong += leftOpen();
    std::fputs(wrong.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
  }

private:
  std::unique_ptr<DocumentLacking> m_lacking;
};

TEST_P(MissingHostObjectDeathTest, endsInMinus5001WithTheDrawingUnchanged) {
  // A fresh process for the child: the parent runs Qt's threads, which a plain fork would lose.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runAndExit(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, MissingHostObjectDeathTest,
    ::testing::Values(
        MissingCase{"curvedTextWithoutActiveDocument", "CURVEDTEXT", Missing::kActiveDocument},
        MissingCase{"curvedTextWithoutDatabase", "CURVEDTEXT", Missing::kDatabase},
        MissingCase{"curvedTextWithoutSelectionSet", "CURVEDTEXT", Missing::kSelectionSet},
        MissingCase{"curvedTextWithAnActiveBlockOfNothing", "CURVEDTEXT", Missing::kActiveBlock},
        MissingCase{"reactiveTextWithoutActiveDocument", "RTEXT", Missing::kActiveDocument},
        MissingCase{"reactiveTextWithoutDatabase", "RTEXT", Missing::kDatabase},
        MissingCase{"reactiveTextWithoutInput", "RTEXT", Missing::kInput},
        MissingCase{"reactiveTextWithAnActiveBlockOfNothing", "RTEXT", Missing::kActiveBlock}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KurvelTest
