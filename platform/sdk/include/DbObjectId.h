#pragma once

#include "RxObject.h"

#include <cstdint>

class OdDbObject;
class OdDbDatabase;
struct OdDbStub;  // the database's slot of one object; opaque outside the database

using OdDbHandle = std::uint64_t;

namespace OdDb {
enum OpenMode { kNotOpen, kForRead, kForWrite };
}  // namespace OdDb

// The id of a drawing object: a reference to the database's slot of it. Copyable, valid while
// its database lives. An id outlives the object it names: an erased or removed object still has it.
class OD_API OdDbObjectId {
public:
  OdDbObjectId() = default;
  explicit OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

  static const OdDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  // True when the object is erased or was removed from the database (by undo); false for null.
  bool isErased() const;
  OdDbDatabase* database() const;
  OdDbHandle handle() const;  // 0 for null
  OdDbStub* stub() const { return m_stub; }

  // The object, open in the given mode; every opener gets the same object. Null for a null id,
  // a removed object and, unless openErased, an erased one.
  OdSmartPtr<OdDbObject> openObject(OdDb::OpenMode mode = OdDb::kForRead,
                                    bool openErased = false) const;
  // As openObject, but throws OdError(eNullObjectId) for a null id and OdError(eWasErased)
  // for an erased or removed object.
  OdSmartPtr<OdDbObject> safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead,
                                        bool openErased = false) const;

  friend bool operator==(const OdDbObjectId& a, const OdDbObjectId& b) {
    return a.m_stub == b.m_stub;
  }
  friend bool operator!=(const OdDbObjectId& a, const OdDbObjectId& b) {
    return a.m_stub != b.m_stub;
  }
  friend OD_API bool operator<(const OdDbObjectId& a, const OdDbObjectId& b);  // by handle

private:
  OdDbStub* m_stub = nullptr;
};
