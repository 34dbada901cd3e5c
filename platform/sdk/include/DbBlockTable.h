#pragma once

#include "DbEntity.h"
#include "DbSymbolTable.h"

// Walks a block's entities in the order they were appended.
class OD_API OdDbObjectIterator : public OdDbIdListIterator {
  ODRX_DECLARE_MEMBERS(OdDbObjectIterator)
public:
  ~OdDbObjectIterator() override;

  OdDbObjectId objectId() const { return currentId(); }
  OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

protected:
  using OdDbIdListIterator::OdDbIdListIterator;
};
using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;

class OD_API OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord)
public:
  static OdSmartPtr<OdDbBlockTableRecord> createObject();
  ~OdDbBlockTableRecord() override;

  // Adds a new entity to the record's database and to the record; the entity stays open for
  // write through the caller's pointers. Needs the record open for write.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;

protected:
  OdDbBlockTableRecord();
  void fileFields(OdDbFiler& filer) override;

private:
  std::vector<OdDbObjectId> m_entities;
};
using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;

class OD_API OdDbBlockTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbBlockTable)
public:
  static OdSmartPtr<OdDbBlockTable> createObject();
  ~OdDbBlockTable() override;

protected:
  OdDbBlockTable();
  OdRxClass* recordClass() const override;
};
using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
