#pragma once

#include "KwExport.h"
#include "OdString.h"

#include <QString>
#include <string>

// The host's string: converts between the SDK's OdString and Qt's QString.
class KW_API CKwString {
public:
  CKwString() = default;
  CKwString(const QString& text) : m_text(text) {}
  CKwString(const OdString& text);
  CKwString(const wchar_t* text);

  operator QString() const { return m_text; }
  operator OdString() const;
  const QString& qstring() const { return m_text; }
  // The text as a terminated wide string; valid while this string lives and is unchanged.
  const wchar_t* wide_strU() const;
  bool isEmpty() const { return m_text.isEmpty(); }

private:
  QString m_text;
  mutable std::wstring m_wide;
};
