/*
 * Implements the layer, text style and block records, the tables that hold them by name, and
 * iterators over lists of ids. A table keeps its record ids in order of addition, plus a name
 * index that it rebuilds lazily whenever the database's names version differs from the version it
 * was built at. setName bumps that version, while add extends an up-to-date index in place.
 * Lookups skip ids whose object undo removed and, unless asked otherwise, erased records.
 * Iterators walk their own copy of an id list by index, stepping over removed objects and, if
 * asked, erased ones.
 */
#include "DbInternals.h"

#include "DbBlockTable.h"
#include "DbLayerTable.h"
#include "DbTextStyleTable.h"

// Records

ODRX_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
OdDbSymbolTableRecord::OdDbSymbolTableRecord() = default;
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;

OdString OdDbSymbolTableRecord::getName() const { return odDbGet(this, m_name); }
// Write access is asserted before the duplicate check, so the undo record holds the prior state
// even if the rename is then refused. The owner is opened quietly, so a record outside any table
// skips the check. The lookup ignores erased records, so a name held only by an erased record can
// be taken, and renaming a record to its own name passes.
void OdDbSymbolTableRecord::setName(const OdString& name) {
  odFaultPoint("OdDbSymbolTableRecord::setName");
  assertWriteEnabled();
  const OdSmartPtr<OdDbSymbolTable> table = odDbOpenQuietly(ownerId(), OdDb::kForRead);
  if (!table.isNull()) {
    const OdDbObjectId holder = table->findRecord(name, false);
    if (!holder.isNull() && holder != objectId())
      throw OdError(eDuplicateRecordName, "Another record of the table holds that name");
  }
  m_name = name;
  // A record without a database bumps nothing. Otherwise every table rebuilds its index on its
  // next lookup.
  if (OdDbDatabaseImpl* database = OdDbObjectInternals::database(this))
    database->recordNamesChanged();
}
// A name containing '|', such as "xref|Walls", counts as dependent; reading it needs the record
// open.
bool OdDbSymbolTableRecord::isDependent() const {
  return odDbGet(this, m_name).str().find(L'|') != std::wstring::npos;
}

// Saved states keep values per type in filing order, so the same fields must be filed in the same
// order on save and on restore.
void OdDbSymbolTableRecord::fileFields(OdDbFiler& filer) {
  OdDbObject::fileFields(filer);
  filer.field("name", m_name);
}

ODRX_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_CREATE(OdDbLayerTableRecord)
OdDbLayerTableRecord::OdDbLayerTableRecord() = default;
OdDbLayerTableRecord::~OdDbLayerTableRecord() = default;

bool OdDbLayerTableRecord::isLocked() const { return odDbGet(this, m_locked); }
void OdDbLayerTableRecord::setIsLocked(bool locked) {
  odDbSet(this, "OdDbLayerTableRecord::setIsLocked", m_locked, locked);
}

void OdDbLayerTableRecord::fileFields(OdDbFiler& filer) {
  OdDbSymbolTableRecord::fileFields(filer);
  filer.field("locked", m_locked);
}

ODRX_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_CREATE(OdDbTextStyleTableRecord)
OdDbTextStyleTableRecord::OdDbTextStyleTableRecord() = default;
OdDbTextStyleTableRecord::~OdDbTextStyleTableRecord() = default;

OdString OdDbTextStyleTableRecord::fileName() const { return odDbGet(this, m_fileName); }
// Each plain setter goes through odDbSet: it passes a fault point named after itself and records
// undo before storing. The value itself is not checked, so, for example, a negative text size is
// kept.
void OdDbTextStyleTableRecord::setFileName(const OdString& fileName) {
  odDbSet(this, "OdDbTextStyleTableRecord::setFileName", m_fileName, fileName);
}
bool OdDbTextStyleTableRecord::isShapeFile() const { return odDbGet(this, m_shapeFile); }
void OdDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  odDbSet(this, "OdDbTextStyleTableRecord::setIsShapeFile", m_shapeFile, shapeFile);
}
double OdDbTextStyleTableRecord::textSize() const { return odDbGet(this, m_textSize); }
void OdDbTextStyleTableRecord::setTextSize(double size) {
  odDbSet(this, "OdDbTextStyleTableRecord::setTextSize", m_textSize, size);
}

// Copies the five parts of the stored font description into the caller's variables.
void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const {
  assertReadEnabled();
  std::tie(typeface, bold, italic, charset, pitchAndFamily) = m_font.parts();
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic,
                                       int charset, int pitchAndFamily) {
  odDbSet(this, "OdDbTextStyleTableRecord::setFont", m_font,
          OdDbFontDescription{typeface, bold, italic, charset, pitchAndFamily});
}

void OdDbTextStyleTableRecord::fileFields(OdDbFiler& filer) {
  OdDbSymbolTableRecord::fileFields(filer);
  filer.field("fileName", m_fileName);
  filer.field("shapeFile", m_shapeFile);
  m_font.fileFields(filer);
  filer.field("textSize", m_textSize);
}

ODRX_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_CREATE(OdDbBlockTableRecord)
OdDbBlockTableRecord::OdDbBlockTableRecord() = default;
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

// isDBRO refuses an entity that is already resident. The id is pushed only after addOdDbObject
// succeeds, so a failure there leaves m_entities unchanged, and the record's prior list was
// already saved for undo by assertWriteEnabled.
OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  odFaultPoint("OdDbBlockTableRecord::appendOdDbEntity");
  assertWriteEnabled();
  if (!entity || entity->isDBRO())
    throw OdError(eInvalidInput, "Only a new entity can be appended");
  if (!database())
    throw OdError(eNoDatabase);
  const OdDbObjectId id = database()->addOdDbObject(entity, objectId());
  m_entities.push_back(id);
  return id;
}

// The iterator receives a copy of m_entities, so entities appended afterwards do not appear in it.
OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const {
  odFaultPoint("OdDbBlockTableRecord::newIterator");
  assertReadEnabled();
  return OdDbObjectIteratorPtr(
      new OdRxObjectImpl<OdDbObjectIterator>(m_entities, atBeginning, skipErased), kOdRxObjAttach);
}

void OdDbBlockTableRecord::fileFields(OdDbFiler& filer) {
  OdDbSymbolTableRecord::fileFields(filer);
  filer.field("entities", m_entities);
}

// Tables

ODRX_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)
OdDbSymbolTable::OdDbSymbolTable() = default;
OdDbSymbolTable::~OdDbSymbolTable() = default;

// Every check runs before addOdDbObject, so a refused record stays free. The lookup ignores erased
// records, so a name held only by an erased record can be added again, and the index then lists
// both ids under that name.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  assertWriteEnabled();
  if (!record || record->isDBRO())
    throw OdError(eInvalidInput, "Only a new record can be added");
  if (!record->isKindOf(recordClass()))
    throw OdError_NotThatKindOfClass(record->isA()->name(), recordClass()->name());
  if (record->getName().isEmpty())
    throw OdError(eInvalidInput, "A record needs a name");
  if (!database())
    throw OdError(eNoDatabase);
  if (!findRecord(record->getName(), false).isNull())
    throw OdError(eDuplicateRecordName, "The table already holds a record of that name");
  const OdDbObjectId id = database()->addOdDbObject(record, objectId());
  m_records.push_back(id);
  const std::uint64_t names = OdDbObjectInternals::database(this)->namesVersion();
  // Only an index that is current gets extended; a stale one stays stale and is rebuilt in full by
  // the next nameIndex call. Zero never matches a version, since versions start at 1 and only
  // grow.
  if (m_indexedNames == names) {
    m_indexedNames = 0;  // should the index fail to take the record, it is built again
    m_byName[record->m_name].push_back(id);
    m_indexedNames = names;
  }
  return id;
}

// Rebuilds from m_records in their order, so under one name the earliest added id comes first, and
// ids whose object undo removed are left out. Without a database the index is returned as it
// stands. The index is changed through a const method, so m_byName and m_indexedNames are mutable.
const OdDbSymbolTable::NameIndex& OdDbSymbolTable::nameIndex() const {
  const OdDbDatabaseImpl* database = OdDbObjectInternals::database(this);
  if (database && m_indexedNames != database->namesVersion()) {
    m_byName.clear();
    for (const OdDbObjectId& id : m_records) {
      if (const OdDbStub* stub = id.stub(); stub->object)
        m_byName[static_cast<const OdDbSymbolTableRecord*>(stub->object)->m_name].push_back(id);
    }
    m_indexedNames = database->namesVersion();
  }
  return m_byName;
}

// Every write of a text by style name comes here.
OdDbObjectId OdDbSymbolTable::findRecord(const OdString& name, bool getErased) const {
  // Returns the first id under the name whose object is still resident and, unless getErased, not
  // erased, or a null id when none qualifies. Example: "A" is erased and then added again, so the
  // index holds [a1, a2]; the lookup gives a2, or a1 with getErased.
  assertReadEnabled();
  const NameIndex& index = nameIndex();
  const auto named = index.find(name);
  if (named == index.end())
    return OdDbObjectId();
  for (const OdDbObjectId& id : named->second) {
    const OdDbStub* stub = id.stub();
    if (stub->object && (getErased || !stub->object->isErased()))
      return id;
  }
  return OdDbObjectId();
}

// Always ignores erased records, and passes its own fault point before findRecord checks read
// access.
bool OdDbSymbolTable::has(const OdString& name) const {
  odFaultPoint("OdDbSymbolTable::has");
  return !findRecord(name, false).isNull();
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const {
  odFaultPoint("OdDbSymbolTable::getAt");
  return findRecord(name, getErased);
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const {
  odFaultPoint("OdDbSymbolTable::newIterator");
  assertReadEnabled();
  return OdDbSymbolTableIteratorPtr(
      new OdRxObjectImpl<OdDbSymbolTableIterator>(m_records, atBeginning, skipDeleted),
      kOdRxObjAttach);
}

void OdDbSymbolTable::fileFields(OdDbFiler& filer) {
  OdDbObject::fileFields(filer);
  filer.field("records", m_records);
}

// Each table differs only in its class and in the record class that add accepts.
#define ODDB_DEFINE_TABLE(Table, Record)                                                         \
  ODRX_DEFINE_MEMBERS(Table, OdDbSymbolTable)                                                    \
  ODDB_DEFINE_CREATE(Table)                                                                      \
  Table::Table() = default;                                                                      \
  Table::~Table() = default;                                                                     \
  OdRxClass* Table::recordClass() const { return Record::desc(); }

ODDB_DEFINE_TABLE(OdDbBlockTable, OdDbBlockTableRecord)
ODDB_DEFINE_TABLE(OdDbLayerTable, OdDbLayerTableRecord)
ODDB_DEFINE_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord)
#undef ODDB_DEFINE_TABLE

// Iterators

ODRX_DEFINE_MEMBERS(OdDbIdListIterator, OdRxObject)

OdDbIdListIterator::OdDbIdListIterator(std::vector<OdDbObjectId> ids, bool atBeginning,
                                       bool skipErased)
    : m_ids(std::move(ids)), m_skipErased(skipErased) {
  start(atBeginning);
}
OdDbIdListIterator::~OdDbIdListIterator() = default;

// Moves in the given direction until the index points at a resident object that is not erased
// (when m_skipErased is set), or until it runs off either end. A null id counts as removed.
void OdDbIdListIterator::skip(int direction) {
  for (; !done(); m_index += direction) {
    const OdDbStub* stub = m_ids[static_cast<std::size_t>(m_index)].stub();
    const bool removed = !stub || !stub->object;
    if (!removed && !(m_skipErased && stub->object->isErased()))
      return;
  }
}
void OdDbIdListIterator::start(bool atBeginning) {
  // The signed cast makes an empty list start at -1 rather than wrapping, so done() holds at once.
  m_index = atBeginning ? 0 : static_cast<std::ptrdiff_t>(m_ids.size()) - 1;
  skip(atBeginning ? 1 : -1);
}
bool OdDbIdListIterator::done() const {
  return m_index < 0 || static_cast<std::size_t>(m_index) >= m_ids.size();
}
// Once the index has run off either end, step does nothing, even in the other direction, so a
// finished iterator stays finished.
void OdDbIdListIterator::step(bool forward) {
  if (done())
    return;
  m_index += forward ? 1 : -1;
  skip(forward ? 1 : -1);
}
OdDbObjectId OdDbIdListIterator::currentId() const {
  return done() ? OdDbObjectId() : m_ids[static_cast<std::size_t>(m_index)];
}

ODRX_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdDbIdListIterator)
OdDbSymbolTableIterator::~OdDbSymbolTableIterator() = default;
// Goes through openObject: a removed record always gives null, and an erased one gives null unless
// openErasedRecord is set.
OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode,
                                                            bool openErasedRecord) const {
  return getRecordId().openObject(mode, openErasedRecord);
}

ODRX_DEFINE_MEMBERS(OdDbObjectIterator, OdDbIdListIterator)
OdDbObjectIterator::~OdDbObjectIterator() = default;
OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased) const {
  return objectId().openObject(mode, openErased);
}
