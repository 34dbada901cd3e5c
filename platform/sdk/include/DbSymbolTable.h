#pragma once

#include "DbObject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// A named record of a symbol table.
class OD_API OdDbSymbolTableRecord : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord)
public:
  ~OdDbSymbolTableRecord() override;

  OdString getName() const;
  // Throws eDuplicateRecordName when another live record of its table holds the name, ignoring
  // case.
  void setName(const OdString& name);
  // True when the record comes from an external reference: its name holds '|'.
  bool isDependent() const;

protected:
  OdDbSymbolTableRecord();
  void fileFields(OdDbFiler& filer) override;

private:
  friend class OdDbSymbolTable;  // looks records up by name without opening each one
  OdString m_name;
};
using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;

// Walks a copy of a list of ids, in list order: objects removed by undo are always passed over,
// erased ones on request.
class OD_API OdDbIdListIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbIdListIterator)
public:
  ~OdDbIdListIterator() override;

  void start(bool atBeginning = true);
  bool done() const;
  void step(bool forward = true);

protected:
  OdDbIdListIterator(std::vector<OdDbObjectId> ids, bool atBeginning, bool skipErased);
  OdDbObjectId currentId() const;  // null when done

private:
  void skip(int direction);

  std::vector<OdDbObjectId> m_ids;
  bool m_skipErased;
  std::ptrdiff_t m_index = 0;  // out of range when done
};

// Walks a table's records in table order, over the records the table held when it was made.
class OD_API OdDbSymbolTableIterator : public OdDbIdListIterator {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator)
public:
  ~OdDbSymbolTableIterator() override;

  OdDbObjectId getRecordId() const { return currentId(); }
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead,
                                     bool openErasedRecord = false) const;

protected:
  using OdDbIdListIterator::OdDbIdListIterator;
};
using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;

// An ordered set of named records. Names compare ignoring case, and a live record's name is
// held by it alone; erased records stay listed and are passed over unless asked for. A lookup by
// name goes through an index, not a walk.
class OD_API OdDbSymbolTable : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTable)
public:
  ~OdDbSymbolTable() override;

  // Adds a new record (of the table's record class, with a name) to the table and its database;
  // throws eDuplicateRecordName when a live record holds that name, ignoring case.
  OdDbObjectId add(OdDbSymbolTableRecord* record);
  bool has(const OdString& name) const;  // ignoring case and erased records
  // The first record of that name (ignoring case); erased ones only with getErased; else null.
  OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;

  // The lookup without the operation's fault point, for the SDK's own use.
  OdDbObjectId findRecord(const OdString& name, bool getErased) const;

protected:
  OdDbSymbolTable();
  void fileFields(OdDbFiler& filer) override;
  virtual OdRxClass* recordClass() const = 0;

private:
  struct IgnoringCase {
    std::size_t operator()(const OdString& name) const { return name.iHash(); }
    bool operator()(const OdString& a, const OdString& b) const { return a.iCompare(b) == 0; }
  };
  using NameIndex =
      std::unordered_map<OdString, std::vector<OdDbObjectId>, IgnoringCase, IgnoringCase>;
  const NameIndex& nameIndex() const;

  std::vector<OdDbObjectId> m_records;
  // The records of each name (ignoring case), in table order, erased ones included.
  // It is derived from the records and built again when a name may have changed without the
  // table seeing it (a record renamed, an undo): m_indexedNames is the database's names version
  // that it shows.
  mutable NameIndex m_byName;
  mutable std::uint64_t m_indexedNames = 0;
};
using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
