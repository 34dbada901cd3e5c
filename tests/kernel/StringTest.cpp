/*
 * Converts strings between the SDK string, CKwString, QString and wide text, and checks that no
 * character is lost, including characters outside the Basic Multilingual Plane. Each case is named
 * by its name field in test names and failure output. It also checks that a null wide pointer
 * gives an empty string.
 */
#include "CKwString.h"

#include <gtest/gtest.h>

namespace {

struct StringCase {
  const char* name;
  std::wstring wide;
};

void PrintTo(const StringCase& c, std::ostream* out) { *out << c.name; }

class CKwStringRoundTrip : public ::testing::TestWithParam<StringCase> {};

TEST_P(CKwStringRoundTrip, keepsEveryCharacterAcrossSdkQtAndWideForms) {
  const std::wstring& wide = GetParam().wide;
  const OdString sdk(wide);

  const CKwString fromSdk(sdk);
  // Every path starts from the same SDK string, so each must come back equal to it.
  EXPECT_EQ(OdString(fromSdk), sdk);
  EXPECT_EQ(std::wstring(fromSdk.wide_strU()), wide);

  const QString qt = fromSdk;
  EXPECT_EQ(qt, QString::fromStdWString(wide));
  EXPECT_EQ(OdString(CKwString(qt)), sdk);
  EXPECT_EQ(OdString(CKwString(wide.c_str())), sdk);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CKwStringRoundTrip,
    ::testing::Values(StringCase{"empty", L""}, StringCase{"plain", L"CURVEDTEXT"},
                      StringCase{"latin", L"Größe Ä"}, StringCase{"cjk", L"日本語の文字"},
                      StringCase{"nonBmpClef", L"a\U0001D11Eb"},
                      StringCase{"nonBmpEmojiOnly", L"\U0001F600\U0001F680"}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST(CKwString, countsANonBmpCharacterAsOneWideCharacter) {
  const CKwString text(QString::fromUtf8("x\xF0\x9D\x84\x9Ey"));  // x, U+1D11E, y
  EXPECT_EQ(std::wstring(text.wide_strU()), std::wstring(L"x\U0001D11Ey"));
  // The SDK length counts the clef as one character, so three in all.
  EXPECT_EQ(OdString(text).getLength(), 3);
}

TEST(CKwString, takesANullWideStringAsEmpty) {
  EXPECT_TRUE(CKwString(static_cast<const wchar_t*>(nullptr)).isEmpty());
}

}  // namespace
