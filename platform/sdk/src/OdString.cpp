/*
 * Holds text as a wide string and converts it from and to UTF-8. Comparison and hashing both
 * ignore case through the same folding rule, so strings that iCompare equal also hash equal.
 */
#include "OdString.h"

#include <cwctype>

OdString::OdString(const wchar_t* text) : m_text(text ? text : L"") {}

OdString::OdString(const wchar_t* text, std::size_t length) : m_text(text, length) {}

OdString OdString::fromUtf8(const char* text) {
  std::wstring out;
  // A null pointer decodes as empty text.
  const auto* s = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*s) {
    char32_t c = *s;
    // The lead byte sets how many continuation bytes follow. ASCII bytes and stray continuation
    // bytes (0x80 to 0xBF) are taken as code values on their own.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra)
      c &= 0x3F >> extra;
    ++s;
    // Stops at the first byte that is not a continuation, including the terminating NUL, without
    // consuming it. A cut-short sequence therefore yields U+FFFD, and decoding resumes at that
    // byte.
    for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s)
      c = (c << 6) | (*s & 0x3F);
    out.push_back(extra ? L'\uFFFD' : static_cast<wchar_t>(c));
  }
  return OdString(std::move(out));
}

// The returned pointer refers to this object's own buffer and is overwritten by its next
// conversion.
OdString::operator const char*() const {
  m_utf8.clear();
  for (wchar_t wc : m_text) {
    // Each wchar_t is encoded on its own, by its numeric value.
    auto c = static_cast<char32_t>(wc);
    if (c < 0x80) {
      m_utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      m_utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      m_utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      m_utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
      m_utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      m_utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      m_utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
      m_utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      m_utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      m_utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return m_utf8.c_str();
}

namespace {
// Names are mostly ASCII: their letters fold here without a call into the C library's case tables.
wint_t foldedCase(wchar_t c) {
  if (c >= L'A' && c <= L'Z')
    return static_cast<wint_t>(c - L'A' + L'a');
  if (c < 0x80)
    return static_cast<wint_t>(c);
  // Non-ASCII folding follows the current C locale.
  return std::towlower(static_cast<wint_t>(c));
}
}  // namespace

int OdString::iCompare(const OdString& other) const {
  // Compares folded characters up to the shorter length; on a tie the shorter string sorts first,
  // so "ab" against "ABC" gives -1.
  const std::size_t n = std::min(m_text.size(), other.m_text.size());
  for (std::size_t i = 0; i < n; ++i) {
    const wint_t a = foldedCase(m_text[i]);
    const wint_t b = foldedCase(other.m_text[i]);
    if (a != b)
      return a < b ? -1 : 1;
  }
  return m_text.size() == other.m_text.size() ? 0 : (m_text.size() < other.m_text.size() ? -1 : 1);
}

std::size_t OdString::iHash() const {
  // A base-31 polynomial that wraps on overflow: "Ab" gives 97 * 31 + 98 = 3105, the same as "ab".
  std::size_t hash = 0;
  for (const wchar_t c : m_text)
    hash = hash * 31 + foldedCase(c);
  return hash;
}

OdString& OdString::operator+=(const OdString& other) {
  m_text += other.m_text;
  return *this;
}
