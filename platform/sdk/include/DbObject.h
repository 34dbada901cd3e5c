#pragma once

#include "DbFiler.h"
#include "DbObjectId.h"

class OdDbObjectInternals;

// The base of every drawing object. A database-resident object belongs to its database; smart
// pointers from OdDbObjectId::openObject keep it open, and it is closed when the last one goes.
// An object made with createObject and not yet added is owned by its smart pointers alone and
// is open for write.
class OD_API OdDbObject : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObject)
public:
  ~OdDbObject() override;

  OdDbObjectId objectId() const;  // null until the object is added to a database
  OdDbObjectId ownerId() const { return m_ownerId; }
  OdDbDatabase* database() const;  // null until the object is added to a database
  bool isDBRO() const { return m_stub != nullptr; }
  bool isErased() const { return m_erased; }

  // Marks the object erased (or unerased); needs write access. Undo revives it.
  void erase(bool erasing = true);

  OdDb::OpenMode openMode() const;
  bool isReadEnabled() const { return openMode() != OdDb::kNotOpen; }
  bool isWriteEnabled() const { return openMode() == OdDb::kForWrite; }
  // Throws OdError(eNotOpenForWrite) unless open for write. With autoUndo, the first call after
  // the database's latest startUndoRecord records the object's state for that record.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  // Throws OdError(eNotApplicable) when the object is not open at all.
  void assertReadEnabled() const;

protected:
  OdDbObject();
  // Every stored property; a derived class files its base's fields first, then its own.
  virtual void fileFields(OdDbFiler& filer);

private:
  friend class OdDbObjectInternals;
  OdDbStub* m_stub = nullptr;
  OdDbObjectId m_ownerId;
  bool m_erased = false;
  OdDb::OpenMode m_openMode = OdDb::kForWrite;
};
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;
