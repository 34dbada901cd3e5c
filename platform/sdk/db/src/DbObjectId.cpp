/*
 * Answers questions about an id through its stub, so a null id reports no database, handle 0 and
 * not erased, and an id whose object undo removed counts as erased. Opening goes through
 * odDbOpenQuietly, which gives null for a null id, a removed object or, unless asked, an erased
 * one. openObject passes that null on, while safeOpenObject turns it into an error.
 */
#include "DbInternals.h"

const OdDbObjectId OdDbObjectId::kNull;

bool OdDbObjectId::isErased() const {
  if (!m_stub)
    return false;
  return !m_stub->object || m_stub->object->isErased();
}

OdDbDatabase* OdDbObjectId::database() const { return m_stub ? m_stub->database : nullptr; }

OdDbHandle OdDbObjectId::handle() const { return m_stub ? m_stub->handle : 0; }

// Orders by handle, then by database pointer, so equal handles from two databases stay distinct
// keys; null ids sort as handle 0.
bool operator<(const OdDbObjectId& a, const OdDbObjectId& b) {
  if (a.handle() != b.handle())
    return a.handle() < b.handle();
  return a.database() < b.database();
}

OdDbObjectPtr odDbOpenQuietly(OdDbObjectId id, OdDb::OpenMode mode, bool openErased) {
  OdDbStub* stub = id.stub();
  if (!stub || !stub->object || (stub->object->isErased() && !openErased))
    return nullptr;
  return stub->impl->open(stub, mode);
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  odFaultPoint("OdDbObjectId::openObject");
  return odDbOpenQuietly(*this, mode, openErased);
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  odFaultPoint("OdDbObjectId::safeOpenObject");
  if (!m_stub)
    throw OdError(eNullObjectId);
  OdDbObjectPtr object = odDbOpenQuietly(*this, mode, openErased);
  // A null id was already reported as eNullObjectId, so here null means removed or erased.
  if (!object)
    throw OdError(eWasErased);
  return object;
}
