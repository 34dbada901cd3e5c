// The exported reactive-text command body, run as a host that registers it would run it.
#include "CommandTest.h"

#include "KwServices.h"
#include "OdFault.h"
#include "OperationTrace.h"
#include "QtTestPrinters.h"
#include "RText.h"
#include "ResBuf.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <cmath>
#include <dlfcn.h>

// What the open-file dialogs of this program were asked for. The texts are copied out: a string
// constant of the module lives only while the module is loaded.
struct OpenFileNameCall {
  // The arguments of one call to the open-file dialog, copied so that they outlive the module's
  // strings.
  QWidget* parent;
  std::string caption;
  std::string directory;
  std::string filter;
  QString* selectedFilter;
  QFileDialog::Options options;
};
// Filled by every call in this program; a test clears it before the run it inspects.
static std::vector<OpenFileNameCall> g_openFileNameCalls;

// This program's own definition, which it exports (see CMakeLists.txt), wins over Qt's when the
// loaded module's call is bound: it records the arguments as they were given, which the dialog
// itself does not keep, and hands on to Qt's.
QString QFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter, QString* selectedFilter,
                                     QFileDialog::Options options) {
  using Function = QString (*)(QWidget*, const QString&, const QString&, const QString&,
                               QString*, QFileDialog::Options);
  // RTLD_NEXT makes dlsym skip this program's definition and find the next one in lookup order,
  // Qt's own. The static local does this lookup once, at the first call.
  static const auto qtOwn = reinterpret_cast<Function>(dlsym(RTLD_NEXT, REPLACED_SYMBOL));
  g_openFileNameCalls.push_back({parent, caption.toStdString(), dir.toStdString(),
                                 filter.toStdString(), selectedFilter, options});
  // Qt's real dialog still runs, so the scripted file answer still reaches the command.
  return qtOwn(parent, caption, dir, filter, selectedFilter, options);
}

namespace KurvelTest {
namespace {

// Fixture that calls the exported RText command body directly and inspects the reactive texts it
// adds. It provides two readable text files in a temporary directory for the scripted file
// answers.
class ReactiveText : public CommandTest {
protected:
  // A fatal failure inside SetUp stops the test before its body runs.
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(m_files.isValid());
    for (const char* name : {"first.txt", "second.txt"}) {
      QFile file(m_files.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Each file gets one line; the QFile is closed when it goes out of scope at the end of the
      // iteration.
      file.write("contents\n");
    }
  }
  QString path(const char* name) const { return m_files.filePath(name); }
  void run() {
    // The body is found by its mangled name, the Itanium-ABI name of a free function CmdRText that
    // takes no arguments and returns void.
    auto body = reinterpret_cast<void (*)()>(module().symbol("_Z8CmdRTextv"));
    // A failing ASSERT returns from run() alone; the test goes on, and its own checks on the texts
    // then fail.
    ASSERT_NE(body, nullptr);
    body();
  }
  std::vector<OdDbObjectId> reactiveTexts() const { return entitiesOf(RText::desc()); }
  // The prompts of keyword requests only, in the order the command asked them.
  QStringList keywordPrompts() {
    QStringList prompts;
    for (const KwHost::Request& request : script().requests())
      if (request.kind == KwHost::RequestKind::Keyword)
        prompts << request.prompt;
    return prompts;
  }
  // The prompt of the first request of that kind, or an empty string when there was none.
  QString promptOf(KwHost::RequestKind kind) {
    for (const KwHost::Request& request : script().requests())
      if (request.kind == kind)
        return request.prompt;
    return QString();
  }

  // Set by a test after it installs a listener that reads this member, so the listener sees the
  // line id when it fires during the run.
  OdDbObjectId m_line;

private:
  // The directory and both files are removed when the fixture is destroyed.
  QTemporaryDir m_files;
};

// The first message shows the current values before any option is given; Height comes from
// TEXTSIZE.
TEST_F(ReactiveText, firstLineShowsTheFixedStyleTheDrawingsTextSizeAndNoRotation) {
  OdSmartPtr<OdResBuf> textSize = OdResBuf::newRb();
  textSize->setDouble(3.75);
  db().setSysVar(OdString(L"TEXTSIZE"), textSize.get());
  script().keyword("File").file(path("first.txt")).keyword("eXit");
  run();
  EXPECT_EQ(KwHost::messageTexts().first(),
            "\nCurrent values: Style=KVQ  Height=3.75  Rotation=0");
  // The host receives six keywords, eXit among them, although the option prompt lists only five.
  EXPECT_EQ(script().requests()[0].keywords,
            (QStringList{"Style", "Height", "Rotation", "File", "Diesel", "eXit"}));
  ASSERT_EQ(reactiveTexts().size(), 1u);
  EXPECT_EQ(OdSmartPtr<RText>(reactiveTexts()[0].openObject())->height(), 3.75);
}

// The default shown in the option prompt is "file" before any insert and "eXit" after one. Three
// prompts are asked: at the start and after each of the two inserts.
TEST_F(ReactiveText, defaultKeywordIsFileUntilAnInsertThenExit) {
  script().keyword("File").file(path("first.txt")).keyword("File").file(path("second.txt"))
      .keyword("eXit");
  run();
  // %1 is filled with the default shown in the angle brackets.
  const QString prompt = "\nEnter an option [Style/Height/Rotation/File/Diesel] <%1>: ";
  EXPECT_EQ(keywordPrompts(),
            (QStringList{prompt.arg("file"), prompt.arg("eXit"), prompt.arg("eXit")}));
  EXPECT_EQ(reactiveTexts().size(), 2u);
}

// Each answer that is not an option word in its exact case ends the command at the first request:
// "height" in lower case, "eXit", an empty answer and any other word.
TEST_F(ReactiveText, anyAnswerButAnOptionWordInItsExactCaseEndsTheCommand) {
  for (const char* answer : {"height", "eXit", "", "Whatever"}) {
    SCOPED_TRACE(answer);
    // The script and the messages are reset for each answer, so the counts below belong to that
    // answer alone.
    script().clear();
    script().keyword(answer).keyword("Height").real(9.0);
    KwHost::clearMessages();
    run();
    EXPECT_EQ(KwHost::messageTexts().size(), 1);
    // Two entries left means the Height keyword and its value were never read; the single message
    // is the current-values line.
    EXPECT_EQ(script().remaining(), 2u);
  }
}

// The second Diesel does not switch expressions off: both later inserts must be expressions.
TEST_F(ReactiveText, dieselMarksEveryLaterInsertAsAnExpressionOfTheFileName) {
  script().keyword("Style").keyword("Diesel").keyword("Diesel").keyword("File")
      .file(path("first.txt")).keyword("File").file(path("second.txt")).keyword("eXit");
  run();
  // Style and Diesel consume only their keyword, so the whole script is used up.
  EXPECT_EQ(script().remaining(), 0u);  // Style and Diesel each led back to the prompt
  const QStringList files{path("first.txt"), path("second.txt")};
  ASSERT_EQ(reactiveTexts().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    OdSmartPtr<RText> text = reactiveTexts()[i].openObject();
    EXPECT_TRUE(text->isExpression()) << i;
    // The text's contents are the chosen file's path, not the file's text.
    EXPECT_EQ(toQt(text->stringContents()), files[i]);
  }
}

// Height, rotation, the current layer and a non-expression setting must be the same on every text
// inserted after the options were given.
TEST_F(ReactiveText, heightRotationAndTheDatabaseDefaultsHoldForEveryInsert) {
  const OdDbObjectId notes = drawing().layer("Notes");
  db().setCLAYER(notes);
  script().keyword("Height").real(5.0).keyword("Rotation").angle(0.5).keyword("File")
      .file(path("first.txt")).keyword("File").file(path("second.txt")).keyword("eXit");
  run();
  ASSERT_EQ(reactiveTexts().size(), 2u);
  for (const OdDbObjectId& id : reactiveTexts()) {
    OdSmartPtr<RText> text = id.openObject();
    EXPECT_EQ(text->height(), 5.0);
    EXPECT_EQ(text->rotAngle(), 0.5);
    EXPECT_FALSE(text->isExpression());
    EXPECT_EQ(text->layerId(), notes);
  }
  // The third message already shows both new values; the height is printed as 5, not 5.0.
  EXPECT_EQ(KwHost::messageTexts()[2], "\nCurrent values: Style=KVQ  Height=5  Rotation=0.5");
}

// Each text is made and appended in a bracket of its own, opened once its file is chosen and
// closed before the next prompt; the database is held from the first prompt to the end.
TEST_F(ReactiveText, eachInsertIsBracketedAndTheDatabaseHeldWhileTheCommandRuns) {
  script().keyword("File").file(path("first.txt")).keyword("File").file(path("second.txt"))
      .keyword("eXit");
  QStringList events;
  db().setUpdateListener([&](bool opened) {
    // Each bracket event records how many requests had been made and how many texts existed when
    // it happened.
    events << QStringLiteral("%1 after %2 requests with %3 texts")
                  .arg(opened ? "begin" : "end")
                  .arg(script().requests().size())
                  .arg(reactiveTexts().size());
  });
  const long databaseRefs = db().numRefs();
  std::vector<long> databaseRefsAtRequests;
  // The reference count is recorded at each of the five requests: File, its file, File, its file
  // and eXit.
  WatchedInput watched(script(), [&](const KwHost::Request&) {
    databaseRefsAtRequests.push_back(db().numRefs());
  });
  OdFault::startTrace();
  run();
  // Each bracket opens after the file answer (requests 2 and 4) and closes with that text added,
  // before the next request.
  EXPECT_EQ(events, (QStringList{"begin after 2 requests with 0 texts",
                                 "end after 2 requests with 1 texts",
                                 "begin after 4 requests with 1 texts",
                                 "end after 4 requests with 2 texts"}));
  // The bracket holds the whole making of each text, from its creation on.
  const std::vector<std::string> insert = {
      "CKwDatabase::BeginUpdate", "RText::createObject",     "OdDbEntity::setDatabaseDefaults",
      "RText::setStringContents", "RText::setRotAngle",      "RText::setHeight",
      "RText::setToExpression",   "OdDbBlockTableRecord::appendOdDbEntity",
      "CKwDatabase::EndUpdate"};
  std::vector<std::string> twoInserts = insert;
  twoInserts.insert(twoInserts.end(), insert.begin(), insert.end());
  // The trace filtered on the insert's names must be that exact sequence twice. setToExpression is
  // called even when Diesel was never chosen.
  EXPECT_EQ(tracedOperations(insert), twoInserts);
  // The command holds one extra reference at every request and gives it back by the end.
  EXPECT_EQ(databaseRefsAtRequests, std::vector<long>(5, databaseRefs + 1));
  EXPECT_EQ(db().numRefs(), databaseRefs);
}

TEST_F(ReactiveText, theFileDialogIsOpenedWithItsTitleDirectoryAndFilterExactly) {
  script().keyword("File").file(path("first.txt")).keyword("eXit");
  // Cleared so that only this run's dialog calls are counted.
  g_openFileNameCalls.clear();
  run();
  ASSERT_EQ(g_openFileNameCalls.size(), 1u);
  const OpenFileNameCall& call = g_openFileNameCalls[0];
  // The dialog's parent must be the document's main widget, and the strings must match to the
  // character.
  EXPECT_EQ(call.parent, document().GetMainWidget());
  EXPECT_EQ(call.caption, "Select an text file");
  EXPECT_EQ(call.directory, ".");
  EXPECT_EQ(call.filter, "Text files (*.txt);; All files (*.*)");
  EXPECT_EQ(call.selectedFilter, nullptr);
  EXPECT_EQ(call.options, QFileDialog::Options());
  EXPECT_EQ(reactiveTexts().size(), 1u);  // Qt's own dialog ran
}

// The prompts, the messages and the words that answers are compared with are translated; the
// keyword list that the host gets and the style shown are not.
TEST_F(ReactiveText, promptsMessagesAndOptionWordsComeTranslated) {
  // Answers are compared with translated words, so the script answers in the bracketed form. The
  // final untranslated "Height" ends the command and leaves its value unread.
  const MarkingTranslator translator("QObject");  // the commands' own texts
  script().keyword("[Style]").keyword("[Height]").real(4.0).keyword("[Rotation]").angle(0.5)
      .keyword("[Diesel]").keyword("[File]").file(path("first.txt")).keyword("Height").real(9.0);
  run();
  EXPECT_EQ(script().remaining(), 1u);  // the untranslated word ended the command
  ASSERT_EQ(reactiveTexts().size(), 1u);
  OdSmartPtr<RText> text = reactiveTexts()[0].openObject();
  EXPECT_EQ(text->height(), 4.0);
  EXPECT_EQ(text->rotAngle(), 0.5);
  // The bracketed Diesel answer was recognised, so the inserted text is an expression.
  EXPECT_TRUE(text->isExpression());
  const QString option = "[\nEnter an option [Style/Height/Rotation/File/Diesel] <%1>: ]";
  EXPECT_EQ(keywordPrompts().first(), option.arg("[file]"));
  EXPECT_EQ(keywordPrompts().last(), option.arg("[eXit]"));
  // The keyword list given to the host stays untranslated.
  EXPECT_EQ(script().requests()[0].keywords,
            (QStringList{"Style", "Height", "Rotation", "File", "Diesel", "eXit"}));
  // Prompts and the first message show the default height 2.5 and rotation 0, each wrapped by the
  // translator.
  EXPECT_EQ(promptOf(KwHost::RequestKind::Real), "[\nSpecify height <2.5>: ]");
  EXPECT_EQ(promptOf(KwHost::RequestKind::Angle), "[\nSpecify rotation angle of RText <0>:]");
  EXPECT_EQ(promptOf(KwHost::RequestKind::File), "[Select an text file]");
  EXPECT_EQ(KwHost::messageTexts().first(),
            "[\nCurrent values: Style=KVQ  Height=2.5  Rotation=0]");
}

// A cancelled file request inserts nothing, and the next option prompt still offers "file" as its
// default.
TEST_F(ReactiveText, aCancelledFileDialogInsertsNothingAndKeepsTheDefault) {
  script().keyword("File").cancel().keyword("eXit");
  run();
  EXPECT_TRUE(reactiveTexts().empty());
  EXPECT_TRUE(keywordPrompts()[1].endsWith("<file>: "));
}

// An empty answer to Height and a cancel to Rotation leave the values at 2.5 and 0, as the last
// message shows.
TEST_F(ReactiveText, aHeightOrRotationRequestWithoutAValueKeepsTheCurrentValue) {
  script().keyword("Height").enter().keyword("Rotation").cancel().keyword("eXit");
  run();
  EXPECT_EQ(KwHost::messageTexts().last(), "\nCurrent values: Style=KVQ  Height=2.5  Rotation=0");
}

TEST_F(ReactiveText, promptsEndWithABlankAfterTheHeightColonAndNoneAfterTheRotationColon) {
  script().keyword("Height").real(1.0).keyword("Rotation").angle(0.0).keyword("eXit");
  run();
  EXPECT_EQ(promptOf(KwHost::RequestKind::Real), "\nSpecify height <2.5>: ");
  EXPECT_EQ(promptOf(KwHost::RequestKind::Angle), "\nSpecify rotation angle of RText <0>:");
}

// While the class is unregistered, creating a text throws. Registration is restored before the
// checks, so later tests see the class again; the update depth of 0 shows the bracket closed
// despite the throw.
TEST_F(ReactiveText, anUnregisteredReactiveTextClassIsAnErrorWithTheBracketClosed) {
  RText::rxUninit();
  script().keyword("File").file(path("first.txt")).keyword("eXit");
  EXPECT_THROW(run(), OdError);
  RText::rxInit();
  EXPECT_EQ(db().updateDepth(), 0);
  EXPECT_TRUE(reactiveTexts().empty());
}

TEST_F(ReactiveText, anActiveBlockThatIsNoBlockIsAnErrorThatKeepsTheEarlierInserts) {
  script().keyword("File").file(path("first.txt")).keyword("File").file(path("second.txt"))
      .keyword("eXit");
  // The first insert goes to model space; then the host's active block turns into a line.
  const KwHost::MessageListener previous = KwHost::setMessageListener([this](const QString&) {
    if (reactiveTexts().size() == 1)
      db().setActiveBlockId(m_line);
  });
  m_line = drawing().line();
  EXPECT_THROW(run(), OdError_NotThatKindOfClass);
  // Puts the earlier listener back for the rest of the test.
  KwHost::setMessageListener(previous);
  ASSERT_EQ(reactiveTexts().size(), 1u);
  EXPECT_EQ(toQt(OdSmartPtr<RText>(reactiveTexts()[0].openObject())->stringContents()),
            path("first.txt"));
  EXPECT_EQ(db().updateDepth(), 0);
}

// The parameter is the name of the operation failed on its second call.
class FailuresOfTheSecondInsert : public ReactiveText,
                                  public ::testing::WithParamInterface<const char*> {};

// The first text is finished and stays; the second leaves nothing behind, whether it failed before
// it reached the drawing or after.
TEST_P(FailuresOfTheSecondInsert, keepTheFirstTextAndLeaveNoHalfMadeOne) {
  script().keyword("File").file(path("first.txt")).keyword("File").file(path("second.txt"))
      .keyword("eXit");
  // The second call of the operation belongs to the second insert: its append or its EndUpdate.
  OdFault::failOn(GetParam(), 2);
  EXPECT_THROW(run(), OdError);
  EXPECT_STREQ(OdFault::lastFailed(), GetParam());
  ASSERT_EQ(reactiveTexts().size(), 1u);
  EXPECT_EQ(toQt(OdSmartPtr<RText>(reactiveTexts()[0].openObject())->stringContents()),
            path("first.txt"));
  EXPECT_EQ(db().updateDepth(), 0);
  // Every entity is checked, not just reactive texts, so a half-made text still open for write
  // would be caught.
  for (const OdDbObjectId& id : entitiesOf(OdDbEntity::desc()))
    EXPECT_FALSE(heldOpenForWrite(id));
}

// Each case is named by the part after "::", e.g. "appendOdDbEntity" and "EndUpdate".
INSTANTIATE_TEST_SUITE_P(Steps, FailuresOfTheSecondInsert,
                         ::testing::Values("OdDbBlockTableRecord::appendOdDbEntity",
                                           "CKwDatabase::EndUpdate"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(name.find("::") + 2);
                         });

}  // namespace
}  // namespace KurvelTest
