/*
 * Wraps a QString and converts it to and from wide OdString and wchar_t text; a null pointer
 * becomes empty text.
 */
#include "CKwString.h"

CKwString::CKwString(const OdString& text) : m_text(QString::fromStdWString(text.str())) {}

CKwString::CKwString(const wchar_t* text) : m_text(QString::fromWCharArray(text ? text : L"")) {}

CKwString::operator OdString() const { return OdString(m_text.toStdWString()); }

// The result points into m_wide, so it lasts only until the next call on this object.
const wchar_t* CKwString::wide_strU() const {
  m_wide = m_text.toStdWString();
  return m_wide.c_str();
}
