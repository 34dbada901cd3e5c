// The host widgets as the curved-text dialog drives them: number text that reads back the same
// under any locale, a colour box that only a user's choice makes speak, and a font box that finds
// fonts by name whatever the letter case.
#include "CKwQtColorComboBox.h"
#include "CKwQtFontCombobox.h"
#include "CKwQtUnitSpinBox.h"
#include "KwFonts.h"
#include "QtTestPrinters.h"

#include "CmColor.h"
#include "DbObjectId.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <iterator>
#include <memory>

namespace {

// ---------------------------------------------------------------- unit spin box

// The application runs under a German locale, where 1234.5 would read "1.234,5".
class UnitSpinBoxUnderGermanLocale : public ::testing::Test {
protected:
  // Set before the box is built so it starts under the German locale. TearDown restores the C
  // locale that prepareApplication sets for every other test.
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_box = std::make_unique<CKwQtUnitSpinBox>(nullptr, CKwQtUnitSpinBox::kPlainNumber);
    // Four decimals make 1.23456 show as "1.2346" in the table below, and the wide range keeps
    // 1234567.25 from being clamped.
    m_box->setDecimals(4);
    m_box->setRange(-1e9, 1e9);
  }
  void TearDown() override {
    m_box.reset();
    QLocale::setDefault(QLocale::c());
  }

  std::unique_ptr<CKwQtUnitSpinBox> m_box;
};

struct ShownNumber {
  const char* meaning;
  double value;
  const char* text;
};

// Each row is a value set on the box and the exact text it must show: a point, no grouping and no
// trailing zeros.
const ShownNumber kShownNumbers[] = {
    {"a point as decimal separator", 1234.5, "1234.5"},
    {"no group separators in millions", 1234567.25, "1234567.25"},
    {"a whole number without a point", 1.0, "1"},
    {"a negative fraction", -0.5, "-0.5"},
    {"zero", 0.0, "0"},
    {"rounded to the box's decimals", 1.23456, "1.2346"},
};

TEST_F(UnitSpinBoxUnderGermanLocale, showsPlainDecimalThatReadsBack) {
  for (const ShownNumber& number : kShownNumbers) {
    SCOPED_TRACE(number.meaning);
    m_box->setValue(number.value);
    EXPECT_EQ(m_box->text(), QString::fromLatin1(number.text));
    bool parsed = false;
    EXPECT_DOUBLE_EQ(m_box->text().toDouble(&parsed), m_box->value());
    EXPECT_TRUE(parsed);
    EXPECT_DOUBLE_EQ(m_box->valueFromText(QString::fromLatin1(number.text)), m_box->value());
  }
}

TEST_F(UnitSpinBoxUnderGermanLocale, acceptsTypedNumberWithPoint) {
  m_box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_box.get()));
  m_box->selectAll();
  // Typed with a point, although the German decimal separator is a comma.
  QTest::keyClicks(m_box.get(), QStringLiteral("2.75"));
  QTest::keyClick(m_box.get(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(m_box->value(), 2.75);
  EXPECT_EQ(m_box->text(), QStringLiteral("2.75"));
}

TEST_F(UnitSpinBoxUnderGermanLocale, typedGermanDecimalCommaNeverLeavesUnreadableText) {
  m_box->setValue(3.0);
  m_box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_box.get()));
  m_box->selectAll();
  // The value that "1,5" produces is left open. The test requires only that the remaining text has
  // no comma and reads back as the box's value.
  QTest::keyClicks(m_box.get(), QStringLiteral("1,5"));
  QTest::keyClick(m_box.get(), Qt::Key_Return);
  EXPECT_FALSE(m_box->text().contains(QLatin1Char(',')));
  bool parsed = false;
  EXPECT_DOUBLE_EQ(m_box->text().toDouble(&parsed), m_box->value());
  EXPECT_TRUE(parsed);
}

// ---------------------------------------------------------------- colour combo box

const char* const kStringIndexSignal = SIGNAL(currentIndexChanged(const QString&));

class ColorComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Shown and focused because later tests send keys to the box and open its popup, which needs
    // an exposed window.
    m_box = std::make_unique<CKwQtColorComboBox>(nullptr, nullptr, false);
    m_box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_box.get()));
    m_box->setFocus();
  }

  std::unique_ptr<CKwQtColorComboBox> m_box;
};

TEST_F(ColorComboBoxTest, listsByLayerByBlockAndStandardColoursWithSwatches) {
  // The first nine entries hold ByLayer, ByBlock and indices 1 to 7, so entry 2 is index 1, named
  // Red.
  const int expected[] = {OdCmColor::kByLayer, OdCmColor::kByBlock, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_GE(m_box->count(), int(std::size(expected)));
  for (int entry = 0; entry < int(std::size(expected)); ++entry) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(m_box->itemData(entry).toInt(), expected[entry]);
    EXPECT_FALSE(m_box->itemIcon(entry).isNull());
  }
  EXPECT_EQ(m_box->itemText(0), QStringLiteral("ByLayer"));
  EXPECT_EQ(m_box->itemText(2), QStringLiteral("Red"));
}

struct ShownColor {
  const char* meaning;
  OdUInt16 colorIndex;
};

const ShownColor kShownColors[] = {
    {"a listed standard colour", 5},
    {"a colour the list lacks", 42},
    {"by block", OdCmColor::kByBlock},
    {"by layer", OdCmColor::kByLayer},
};

TEST_F(ColorComboBoxTest, setColorShowsTheColourWithoutEmitting) {
  for (const ShownColor& shown : kShownColors) {
    SCOPED_TRACE(shown.meaning);
    // Each row starts from entry 2 (Red) and creates the spies afterwards. Only the setColor call
    // is observed, and every row's colour differs from Red.
    m_box->setCurrentIndex(2);
    QSignalSpy textChanges(m_box.get(), kStringIndexSignal);
    QSignalSpy indexChanges(m_box.get(), SIGNAL(currentIndexChanged(int)));
    m_box->setColor(OdCmColor(shown.colorIndex), OdDbObjectId());
    EXPECT_EQ(m_box->getColor().colorIndex(), shown.colorIndex);
    // Neither currentIndexChanged signal may fire; only a user's choice makes the box emit.
    EXPECT_EQ(textChanges.count(), 0);
    EXPECT_EQ(indexChanges.count(), 0);
  }
}

TEST_F(ColorComboBoxTest, unlistedColourIsAddedOnceInIndexOrder) {
  const int listed = m_box->count();
  m_box->setColor(OdCmColor(42), OdDbObjectId());
  // Moving away and setting 42 again checks that the second setColor reuses the added entry
  // instead of adding another.
  m_box->setCurrentIndex(0);
  m_box->setColor(OdCmColor(42), OdDbObjectId());
  EXPECT_EQ(m_box->count(), listed + 1);
  EXPECT_EQ(m_box->currentText(), QStringLiteral("Color 42"));
  m_box->setColor(OdCmColor(9), OdDbObjectId());
  // Index 9 must land after 7 but before the earlier-added 42, so unlisted colours are kept sorted
  // by index.
  EXPECT_LT(m_box->findData(9), m_box->findData(42));
  EXPECT_GT(m_box->findData(9), m_box->findData(7));
}

TEST_F(ColorComboBoxTest, arrowKeyChoiceEmitsTheNewColour) {
  m_box->setColor(OdCmColor(5), OdDbObjectId());
  QSignalSpy textChanges(m_box.get(), kStringIndexSignal);
  // From Blue (5), one Down reaches the next entry, Magenta (6).
  QTest::keyClick(m_box.get(), Qt::Key_Down);
  ASSERT_EQ(textChanges.count(), 1);
  EXPECT_EQ(textChanges.at(0).at(0).toString(), QStringLiteral("Magenta"));
  EXPECT_EQ(m_box->getColor().colorIndex(), 6);
}

TEST_F(ColorComboBoxTest, choiceFromOpenListEmitsTheNewColour) {
  QSignalSpy textChanges(m_box.get(), kStringIndexSignal);
  m_box->showPopup();
  QAbstractItemView* list = m_box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // In a fresh box the first entry, ByLayer, is current. Two Downs reach entry 2, Red, and Return
  // chooses it.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  // The popup may close only after further events, so QTRY_VERIFY keeps the event loop running
  // while it waits.
  QTRY_VERIFY(!list->window()->isVisible());
  ASSERT_EQ(textChanges.count(), 1);
  EXPECT_EQ(textChanges.at(0).at(0).toString(), QStringLiteral("Red"));
  EXPECT_EQ(m_box->getColor().colorIndex(), 1);
}

// ---------------------------------------------------------------- font combo box

class FontComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fixed font set includes a face without a file name, shape fonts in mixed case and a
    // non-shx file. Filtering and case handling are therefore tested against known data. TearDown
    // returns to the machine's fonts.
    KwHost::setTrueTypeFonts({{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVuSans.ttf")},
                              {QStringLiteral("Liberation Serif"), QString()}});
    KwHost::setShapeFonts({QStringLiteral("txt.shx"), QStringLiteral("romans.shx"),
                           QStringLiteral("GOTHICE.SHX"), QStringLiteral("fonts.txt")});
  }
  void TearDown() override { KwHost::useMachineFonts(); }

  // Reads each entry's EditRole data, the same data find() searches.
  QStringList entries() const {
    QStringList names;
    for (int entry = 0; entry < m_box.count(); ++entry)
      names << m_box.itemData(entry, Qt::EditRole).toString();
    return names;
  }
  // MatchFixedString compares whole strings without regard to case, unless MatchCaseSensitive is
  // added.
  int find(const QString& name) const {
    return m_box.findData(name, Qt::EditRole, Qt::MatchFixedString);
  }

  CKwQtFontCombobox m_box;
};

struct FontSearch {
  const char* meaning;
  const char* searched;
  const char* found;  // null: nothing found
};

// A null found means the search must fail: neither a missing extension nor a name prefix matches.
const FontSearch kFontSearches[] = {
    {"shape font in capitals", "TXT.SHX", "txt.shx"},
    {"shape font as listed", "romans.shx", "romans.shx"},
    {"TrueType face in small letters", "dejavu sans", "DejaVu Sans"},
    {"shape font without its extension", "txt", nullptr},
    {"part of a face name", "DejaVu", nullptr},
};

TEST_F(FontComboBoxTest, findsLoadedFontsByWholeNameIgnoringCase) {
  // TrueType faces and shape fonts together, as the first selection in the next test shows.
  m_box.loadFonts(true, false);
  for (const FontSearch& search : kFontSearches) {
    SCOPED_TRACE(search.meaning);
    const int entry = find(QString::fromLatin1(search.searched));
    if (!search.found) {
      EXPECT_EQ(entry, -1);
      continue;
    }
    ASSERT_GE(entry, 0);
    EXPECT_EQ(m_box.itemData(entry, Qt::EditRole).toString(), QString::fromLatin1(search.found));
  }
}

struct FontSelection {
  const char* meaning;
  bool withShapeFonts;
  bool shapeFontsOnly;
  QStringList listed;
};

// Only files ending in "shx" are shape fonts; the kernel's list may hold other files.
TEST_F(FontComboBoxTest, loadFontsListsTheChosenKindsOnceHoweverOftenLoaded) {
  const QStringList faces = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
  const QStringList shapes = {QStringLiteral("GOTHICE.SHX"), QStringLiteral("romans.shx"),
                              QStringLiteral("txt.shx")};
  // fonts.txt is in the host's list but in no expected set, so it must be filtered out.
  const FontSelection selections[] = {
      {"faces and shape fonts", true, false, faces + shapes},
      {"faces only", false, false, faces},
      {"shape fonts only", true, true, shapes},
  };
  for (const FontSelection& selection : selections) {
    SCOPED_TRACE(selection.meaning);
    m_box.loadFonts(selection.withShapeFonts, selection.shapeFontsOnly);
    // Loaded twice to show that a reload replaces the entries instead of appending to them.
    m_box.loadFonts(selection.withShapeFonts, selection.shapeFontsOnly);
    QStringList listed = entries();
    QStringList expected = selection.listed;
    // Both lists are sorted without regard to case, so the box's own order does not matter.
    listed.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, expected);
  }
}

TEST_F(FontComboBoxTest, currentFontNameIsEmptyWithoutCurrentEntry) {
  EXPECT_TRUE(m_box.currentFontName().isEmpty());
  m_box.loadFonts(true, false);
  m_box.setCurrentIndex(find(QStringLiteral("txt.shx")));
  EXPECT_EQ(m_box.currentFontName().qstring(), QStringLiteral("txt.shx"));
  // Index -1 leaves no current entry, which must again give an empty name.
  m_box.setCurrentIndex(-1);
  EXPECT_TRUE(m_box.currentFontName().isEmpty());
}

TEST_F(FontComboBoxTest, reloadingKeepsTheCurrentFont) {
  m_box.loadFonts(true, false);
  m_box.setCurrentIndex(find(QStringLiteral("romans.shx")));
  // The new list puts another name before romans.shx, so keeping the current font needs a search
  // by name rather than by position.
  KwHost::setShapeFonts({QStringLiteral("aaa.shx"), QStringLiteral("romans.shx")});
  m_box.loadFonts(true, false);
  EXPECT_EQ(m_box.currentFontName().qstring(), QStringLiteral("romans.shx"));
}

TEST_F(FontComboBoxTest, appendMappedFontAddsAnEntryFoundByItsName) {
  m_box.loadFonts(true, false);
  const int listed = m_box.count();
  // A face in neither host list becomes one more entry and is found by name without regard to
  // case, like loaded fonts.
  m_box.appendMappedFont(CKwString(QStringLiteral("Old Drawing Face")), CKwString(), true);
  ASSERT_EQ(m_box.count(), listed + 1);
  const int entry = find(QStringLiteral("old drawing face"));
  ASSERT_GE(entry, 0);
  m_box.setCurrentIndex(entry);
  EXPECT_EQ(m_box.currentFontName().qstring(), QStringLiteral("Old Drawing Face"));
}

TEST_F(FontComboBoxTest, appendMappedFontDoesNotRepeatAListedFont) {
  m_box.loadFonts(true, false);
  const int listed = m_box.count();
  // TXT.SHX matches the listed txt.shx without regard to case, and an empty name adds nothing, so
  // the count is unchanged.
  m_box.appendMappedFont(CKwString(QStringLiteral("TXT.SHX")), CKwString(), false);
  m_box.appendMappedFont(CKwString(), CKwString(), false);
  EXPECT_EQ(m_box.count(), listed);
}

}  // namespace
