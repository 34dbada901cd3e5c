#pragma once

// What the database's parts share among themselves and nobody else sees.

#include "DbDatabase.h"
#include "DbObject.h"
#include "OdFault.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

struct OdDbStub {
  OdDbDatabase* database;
  OdDbDatabaseImpl* impl;
  OdDbHandle handle;
  OdDbObject* object;  // holds the database's reference; null once removed by undo
};

class OdDbObjectInternals {
public:
  static void attach(OdDbObject* object, OdDbStub* stub, OdDbObjectId ownerId) {
    object->m_stub = stub;
    object->m_ownerId = ownerId;
  }
  static void detach(OdDbObject* object) { object->m_stub = nullptr; }
  static OdDbDatabaseImpl* database(const OdDbObject* object) {
    return object->m_stub ? object->m_stub->impl : nullptr;
  }
  static void file(OdDbObject* object, OdDbFiler& filer) { object->fileFields(filer); }
  // Only the database holds it: nobody has it open.
  static bool isClosed(const OdDbObject* object) { return object->numRefs() <= 1; }
  static void setOpenMode(OdDbObject* object, OdDb::OpenMode mode) { object->m_openMode = mode; }
};

// An object's fields in filing order, one list per type.
struct OdDbSavedState {
  std::vector<bool> bools;
  std::vector<int> ints;
  std::vector<double> doubles;
  std::vector<OdString> strings;
  std::vector<OdDbObjectId> ids;
  std::vector<std::vector<OdDbObjectId>> idLists;
};

OdDbSavedState odDbSaveState(OdDbObject* object);
std::size_t odDbStateBytes(const OdDbSavedState& state);
void odDbRestoreState(OdDbObject* object, const OdDbSavedState& state);
std::map<std::string, std::string> odDbDumpState(OdDbObject* object);
std::string odDbFormatValue(double value);
std::string odDbFormatValue(const OdString& value);
std::string odDbFormatValue(const OdDbObjectId& value);

class OdDbDatabaseImpl {
public:
  explicit OdDbDatabaseImpl(OdDbDatabase* database) : m_database(database) {}
  ~OdDbDatabaseImpl();

  OdDbStub* newStub(OdDbObject* object);
  // Opens a resident object: the one object to every opener; write mode wins while it is open.
  OdDbObjectPtr open(OdDbStub* stub, OdDb::OpenMode mode);
  void recordModification(OdDbStub* stub);
  void recordCreation(OdDbStub* stub);
  void recordSysVars();
  void undo();
  // Symbol tables index their records by name; a rename or an undo makes every index stale.
  void recordNamesChanged() { ++m_namesVersion; }
  std::uint64_t namesVersion() const { return m_namesVersion; }

  struct UndoEntry {
    OdDbStub* stub;
    bool created;
    OdDbSavedState state;
  };
  struct UndoRecord {
    std::vector<UndoEntry> entries;
    std::set<OdDbStub*> recorded;
    bool sysVarsSaved = false;
    std::map<std::wstring, OdResBufPtr> sysVars;
    OdDbObjectId currentLayerId, currentTextStyleId;
  };

  OdDbDatabase* m_database;
  std::deque<OdDbStub> m_stubs;  // a deque keeps every stub where ids point
  std::vector<UndoRecord> m_undoRecords;
  std::map<std::wstring, OdResBufPtr> m_sysVars;  // by upper-case name; values never mutated
  std::vector<std::pair<int, std::function<void()>>> m_flushListeners;
  int m_nextListenerToken = 1;
  std::size_t m_flushCount = 0;
  std::uint64_t m_namesVersion = 1;
  OdDbObjectId m_blockTableId, m_layerTableId, m_textStyleTableId, m_modelSpaceId;
  OdDbObjectId m_currentLayerId, m_currentTextStyleId;

private:
  void remove(OdDbStub* stub);
};

// Opens without passing a fault point, for the SDK's own lookups; null when it cannot.
OdDbObjectPtr odDbOpenQuietly(OdDbObjectId id, OdDb::OpenMode mode, bool openErased = false);

// A createObject that passes the fault point named after the class.
#define ODDB_DEFINE_CREATE(Class)                                                                \
  OdSmartPtr<Class> Class::createObject() {                                                      \
    odFaultPoint(#Class "::createObject");                                                       \
    return OdRxObjectImpl<Class>::createObject();                                                \
  }

// The shape of every plain setter and getter: a setter passes its fault point, needs write
// access (which records the prior state for undo) and stores; a getter needs the object open.
template <class T> void odDbSet(OdDbObject* object, const char* operation, T& field, const T& value) {
  odFaultPoint(operation);
  object->assertWriteEnabled();
  field = value;
}

template <class T> T odDbGet(const OdDbObject* object, const T& field) {
  object->assertReadEnabled();
  return field;
}
