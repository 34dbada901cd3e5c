/*
 * Tests the font database that the host exposes to the module. It covers lookups by typeface or
 * file name against a fixture list of installed fonts, fonts installed and removed during a test,
 * the sorted face and shape-font lists, and the switch to the machine's own fonts. It also checks
 * how CKwTTF::isTtfStyle tells TrueType styles from shape fonts. FontDatabaseTest::find builds a
 * descriptor with only the typeface and file name set and asks the database singleton for a
 * record, exact or allowing a substitute.
 */
#include "CKwTTF.h"
#include "DocumentTest.h"
#include "KwFonts.h"

#include <gtest/gtest.h>

namespace {

class FontDatabaseTest : public KurvelTest::DocumentTest {
protected:
  const CKwTTFRecord* find(const QString& typeface, const QString& file, bool exact = true) {
    return CKwTTFDatabase::instance()->findByDescriptor(
        OdTtfDescriptor(KurvelTest::toOd(typeface), false, false, 0, 0, KurvelTest::toOd(file)),
        exact);
  }
};

struct LookupCase {
  const char* name;
  QString typeface;
  QString file;
  bool exact;
  QString expectedFace;  // empty: none found
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class FontLookup : public FontDatabaseTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FontLookup, findsTheInstalledFontByFaceElseByFile) {
  const LookupCase& c = GetParam();
  const CKwTTFRecord* record = find(c.typeface, c.file, c.exact);
  if (c.expectedFace.isEmpty()) {
    EXPECT_EQ(record, nullptr);
    return;
  }
  ASSERT_NE(record, nullptr);
  // The module reads only the record's leading member, the face name.
  EXPECT_EQ(reinterpret_cast<const CKwString*>(record)->qstring(), c.expectedFace);
}

// The cases fix the lookup rules: face names match regardless of case, and a file name matches
// regardless of case or folder. A face beats a conflicting file, and only an inexact lookup
// substitutes Arial for a face that is not installed.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, FontLookup,
    ::testing::Values(
        LookupCase{"faceExact", "DejaVu Sans", "", true, "DejaVu Sans"},
        LookupCase{"faceInOtherCase", "times new roman", "", true, "Times New Roman"},
        LookupCase{"fileWhenNoFace", "", "ARIAL.TTF", true, "Arial"},
        LookupCase{"fileInAFolder", "", "C:/Fonts/times.ttf", true, "Times New Roman"},
        LookupCase{"faceWinsOverFile", "Arial", "times.ttf", true, "Arial"},
        LookupCase{"notInstalled", "Comic Sans MS", "", true, ""},
        LookupCase{"notInstalledGetsASubstitute", "Comic Sans MS", "", false, "Arial"},
        LookupCase{"nothingNamed", "", "", true, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(FontDatabaseTest, fontsInstalledAndRemovedByATestAreSeen) {
  EXPECT_EQ(find("Gentium", ""), nullptr);
  KurvelTest::DrawingBuilder::installFont("Gentium", "gentium.ttf");
  ASSERT_NE(find("Gentium", ""), nullptr);
  // The found record keeps the file name exactly as it was given when installing.
  EXPECT_EQ(find("Gentium", "")->m_fileName.qstring(), QStringLiteral("gentium.ttf"));
  // After uninstalling, the same lookup must again find nothing.
  KurvelTest::DrawingBuilder::uninstallFont("gentium");
  EXPECT_EQ(find("Gentium", ""), nullptr);
}

// Both lists are sorted alphabetically, and the shape fonts are listed by file name.
TEST_F(FontDatabaseTest, listsForTheFontBoxComeFromTheFixtureSorted) {
  EXPECT_EQ(CKwTTFDatabase::instance()->faceNames(),
            QStringList({"Arial", "DejaVu Sans", "Times New Roman"}));
  EXPECT_EQ(CKwTTFDatabase::instance()->shapeFontNames(),
            QStringList({"isocp.shx", "romans.shx", "simplex.shx", "txt.shx"}));
}

TEST_F(FontDatabaseTest, theMachinesFontsAreTheDefault) {
  KwHost::useMachineFonts();
  // fonts-dejavu-core is what the build machines install.
  EXPECT_TRUE(CKwTTFDatabase::instance()->faceNames().contains(QStringLiteral("DejaVu Sans")));
  EXPECT_TRUE(CKwTTFDatabase::instance()->shapeFontNames().contains(QStringLiteral("txt.shx")));
}

struct StyleCase {
  const char* name;
  bool shx;
  QString typeface;
  QString file;
  bool trueType;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class TrueTypeStyle : public ::testing::TestWithParam<StyleCase> {};

// The shape-font flag decides first. Otherwise a face name, or a .ttf or .otf file in either case
// of extension, marks TrueType, and a style with neither counts as not TrueType.
TEST_P(TrueTypeStyle, isTtfStyleTellsTrueTypeFromShapeFonts) {
  const StyleCase& c = GetParam();
  OdGiTextStyle style;
  style.setShxFont(c.shx);
  style.setTtfDescriptor(OdTtfDescriptor(KurvelTest::toOd(c.typeface), false, false, 0, 0,
                                         KurvelTest::toOd(c.file)));
  EXPECT_EQ(CKwTTF::isTtfStyle(style), c.trueType);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, TrueTypeStyle,
    ::testing::Values(StyleCase{"shapeFont", true, "", "txt.shx", false},
                      StyleCase{"shapeFlagWinsOverAFace", true, "Arial", "", false},
                      StyleCase{"typeface", false, "Arial", "", true},
                      StyleCase{"ttfFileOnly", false, "", "arial.TTF", true},
                      StyleCase{"otfFileOnly", false, "", "font.otf", true},
                      StyleCase{"nothingLoaded", false, "", "", false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

}  // namespace
