/*
 * Wraps a plain function pointer as a kernel command. Anything the function throws becomes
 * kKwError, and its message is kept for lastError().
 */
#include "HostCommand.h"

#include "CKwDocument.h"
#include "KwStatus.h"

OdSmartPtr<HostCommand> HostCommand::create(const OdString& globalName, const OdString& localName,
                                            Body body) {
  return OdSmartPtr<HostCommand>(
      static_cast<HostCommand*>(new OdRxObjectImpl<HostCommand>(globalName, localName, body)),
      kOdRxObjAttach);
}

int HostCommand::Execute(CKwCommandContext* context) {
  // Cleared first, so that a later successful run reports no stale error.
  m_lastError.clear();
  if (!context || !context->GetDocument() || !m_body)
    return kKwError;
  try {
    m_body();
    return kKwNormal;
  } catch (const std::exception& error) {
    m_lastError = QString::fromUtf8(error.what());
  } catch (...) {
    m_lastError = QStringLiteral("an unknown error");
  }
  return kKwError;
}
