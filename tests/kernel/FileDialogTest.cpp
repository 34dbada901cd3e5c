/*
 * Checks that Qt's static QFileDialog::getOpenFileName answers from the test's script instead of
 * opening a window. Each call takes the next scripted answer: a file answer returns its path,
 * while cancel, enter or an empty script give a null string. makeFile creates empty files in a
 * temporary folder that lives as long as the fixture, so the scripted paths exist.
 */
#include "DocumentTest.h"
#include "HostEnvironment.h"

#include <QFileDialog>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using KurvelTest::CapturedProblems;
using ::testing::SizeIs;

// Commands open their file dialog with Qt's static function, as the reactive-text command does.
class FileDialogTest : public KurvelTest::DocumentTest {
protected:
  QString askForFile() {
    return QFileDialog::getOpenFileName(ACTIVE_DOCUMENT()->GetMainWidget(),
                                        QStringLiteral("Select an text file"),
                                        QStringLiteral("."),
                                        QStringLiteral("Text files (*.txt);; All files (*.*)"));
  }

  QString makeFile(const QString& name) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // An empty file is enough because only its existence matters; a scripted path to a missing
    // file is reported and treated as a cancel.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }

  QTemporaryDir m_folder;
};

TEST_F(FileDialogTest, theScriptedFileIsTheOneChosen) {
  const QString path = makeFile(QStringLiteral("notes.txt"));
  script().file(path);

  EXPECT_EQ(askForFile(), path);

  ASSERT_THAT(script().requests(), SizeIs(1));
  EXPECT_EQ(script().requests()[0].kind, KwHost::RequestKind::File);
  EXPECT_EQ(script().requests()[0].prompt, QStringLiteral("Select an text file"));
}

// askForFile's filter lists only .txt files, yet the scripted .csv path is returned, so the filter
// does not restrict scripted answers.
TEST_F(FileDialogTest, aFileOutsideTheFilterCanStillBeChosen) {
  const QString path = makeFile(QStringLiteral("data.csv"));
  script().file(path);
  EXPECT_EQ(askForFile(), path);
}

TEST_F(FileDialogTest, cancelEnterAndAnExhaustedScriptGiveANullName) {
  script().cancel().enter();
  EXPECT_TRUE(askForFile().isNull());
  EXPECT_TRUE(askForFile().isNull());
  EXPECT_TRUE(askForFile().isNull());
  // Only the third call found the script empty, because the first two used up cancel and enter.
  EXPECT_EQ(script().requestsPastEnd(), 1u);
}

TEST_F(FileDialogTest, aFileThatDoesNotExistIsReportedAndCancels) {
  CapturedProblems problems;
  script().file(m_folder.filePath(QStringLiteral("missing.txt")));
  EXPECT_TRUE(askForFile().isNull());
  EXPECT_THAT(problems.problems(), SizeIs(1));
}

TEST_F(FileDialogTest, successiveDialogsTakeSuccessiveAnswers) {
  const QString first = makeFile(QStringLiteral("a.txt"));
  const QString second = makeFile(QStringLiteral("b.txt"));
  script().file(first).cancel().file(second);

  EXPECT_EQ(askForFile(), first);
  EXPECT_TRUE(askForFile().isNull());
  EXPECT_EQ(askForFile(), second);
}

}  // namespace
