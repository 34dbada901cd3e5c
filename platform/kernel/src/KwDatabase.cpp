/*
 * Adds update bracketing and defaults to the drawing database: BeginUpdate and EndUpdate count
 * nested calls and tell an optional listener, while the getters fall back to the TEXTSTYLE setting
 * and model space when no override is set.
 */
#include "KwDocument.h"

#include "KwHost.h"
#include "KwStatus.h"
#include "OdFault.h"

ODRX_DEFINE_MEMBERS(CKwDatabase, OdDbDatabase)

CKwDatabase::CKwDatabase() = default;
CKwDatabase::~CKwDatabase() = default;

OdSmartPtr<KwDatabase> KwDatabase::create() { return OdSmartPtr<KwDatabase>(new KwDatabase); }

int KwDatabase::BeginUpdate() {
  odFaultPoint("CKwDatabase::BeginUpdate");
  ++m_updateDepth;
  ++m_beginUpdates;
  if (m_updateListener)
    m_updateListener(true);
  return kKwNormal;
}

int KwDatabase::EndUpdate() {
  odFaultPoint("CKwDatabase::EndUpdate");
  // An EndUpdate without a matching BeginUpdate is counted and reported, keeps the depth at zero
  // and does not notify the listener.
  if (m_updateDepth == 0) {
    ++m_unmatchedEnds;
    KwHost::reportProblem(QStringLiteral("EndUpdate without BeginUpdate"));
    return kKwError;
  }
  --m_updateDepth;
  ++m_endUpdates;
  if (m_updateListener)
    m_updateListener(false);
  return kKwNormal;
}

OdDbObjectId KwDatabase::GetDefaultTextStyleId() {
  return m_defaultTextStyleId.isNull() ? getTEXTSTYLE() : m_defaultTextStyleId;
}

double KwDatabase::GetDefaultTextSize() {
  return getSysVar(OdString(L"TEXTSIZE"))->getDouble();
}

OdDbObjectId KwDatabase::GetActiveBlockId() const {
  return m_activeBlockId.isNull() ? getModelSpaceId() : m_activeBlockId;
}
