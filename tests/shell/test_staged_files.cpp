// A run's picture and dump: put in their places together or not at all.
#include "StagedFiles.h"

#include "QtTestPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lists every entry of the folder, hidden ones included but not "." and "..", sorted by name, so
// one list comparison checks the folder's whole content.
QStringList entriesOf(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                       QDir::Name);
}

TEST(StagedFiles, NothingIsInPlaceBeforeTheCommitAndEverythingAfterIt) {
  QTemporaryDir folder;
  StagedFiles files;
  ASSERT_TRUE(files.stage(folder.filePath(QStringLiteral("drawing.png")), "picture"));
  ASSERT_TRUE(files.stage(folder.filePath(QStringLiteral("drawing.json")), "{}"));
  // Staging alone writes nothing at either final path.
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("drawing.png"))));
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("drawing.json"))));
  ASSERT_TRUE(files.commit()) << files.error().toStdString();
  // Sorted by name, drawing.json comes before drawing.png; an exact match also shows that no
  // staged copy is left under another name.
  EXPECT_EQ(entriesOf(folder),
            (QStringList{QStringLiteral("drawing.json"), QStringLiteral("drawing.png")}));
  QFile picture(folder.filePath(QStringLiteral("drawing.png")));
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  EXPECT_EQ(picture.readAll(), QByteArray("picture"));
}

// The second file cannot be put in place once the first is there: the first goes again.
TEST(StagedFiles, OneThatCannotBePutInPlaceTakesTheOthersBack) {
  QTemporaryDir folder;
  StagedFiles files;
  ASSERT_TRUE(files.stage(folder.filePath(QStringLiteral("drawing.png")), "picture"));
  ASSERT_TRUE(files.stage(folder.filePath(QStringLiteral("drawing.json")), "{}"));
  // A directory under drawing.json's name blocks that path, so the commit fails on the second
  // file.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("drawing.json")));
  EXPECT_FALSE(files.commit());
  EXPECT_TRUE(files.error().startsWith(
      QStringLiteral("cannot write \"%1\": ").arg(folder.filePath(QStringLiteral("drawing.json")))))
      << files.error().toStdString();
  // Only the blocking directory remains, and it is still empty: drawing.png is gone again and no
  // staged copy is left over.
  EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("drawing.json")});
  EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("drawing.json"))).isEmpty());
}

}  // namespace
