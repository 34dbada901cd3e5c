#pragma once

#include "OdPlatform.h"

#include <string>

// The SDK's wide string (wchar_t is 32-bit here), with an 8-bit UTF-8 form.
class OD_API OdString {
public:
  OdString() = default;
  OdString(const wchar_t* text);  // null gives the empty string
  OdString(const wchar_t* text, std::size_t length);
  OdString(std::wstring text) : m_text(std::move(text)) {}
  static OdString fromUtf8(const char* text);

  const wchar_t* c_str() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }
  // The 8-bit form, UTF-8; valid until the string changes or dies.
  operator const char*() const;

  int getLength() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }
  int compare(const OdString& other) const { return m_text.compare(other.m_text); }
  int iCompare(const OdString& other) const;  // ignoring case
  // A hash ignoring case: equal for strings that iCompare finds equal.
  std::size_t iHash() const;

  OdString& operator+=(const OdString& other);
  friend OdString operator+(OdString a, const OdString& b) { return a += b; }
  friend bool operator==(const OdString& a, const OdString& b) { return a.m_text == b.m_text; }
  friend bool operator!=(const OdString& a, const OdString& b) { return a.m_text != b.m_text; }
  friend bool operator<(const OdString& a, const OdString& b) { return a.m_text < b.m_text; }

private:
  std::wstring m_text;
  mutable std::string m_utf8;
};
