/*
 * Implements an in-memory drawing database. Each added object gets a stub, and the stub's 1-based
 * position in m_stubs is its handle; objects are reached by opening their stub. Opening for write
 * records the object's filed state in the newest undo record, once per stub per record. System
 * variables, the current layer and the current text style are likewise saved once per record,
 * before their first change. undo pops that record and replays it backwards, removing objects that
 * were created and restoring saved state for the rest. The database also keeps case-insensitive
 * system variables and flush listeners, and can build a snapshot of its live objects.
 */
#include "DbInternals.h"

#include "DbBlockTable.h"
#include "DbLayerTable.h"
#include "DbTextStyleTable.h"

#include <algorithm>
#include <cwctype>

// The implementation's bookkeeping

OdDbDatabaseImpl::~OdDbDatabaseImpl() {
  // Stubs whose object was already removed are skipped. Each stub is cleared before its object is
  // released, so nothing reaches the object through the database afterwards.
  for (OdDbStub& stub : m_stubs) {
    if (OdDbObject* object = stub.object) {
      stub.object = nullptr;
      OdDbObjectInternals::detach(object);  // a pointer kept elsewhere sees no database
      object->release();
    }
  }
}

OdDbStub* OdDbDatabaseImpl::newStub(OdDbObject* object) {
  // The handle is one more than the stub count before the push. So handle h lives at m_stubs[h -
  // 1], and 0 is never issued; getOdDbObjectId treats 0 as the null handle.
  m_stubs.push_back(OdDbStub{m_database, this, m_stubs.size() + 1, object});
  return &m_stubs.back();
}

OdDbObjectPtr OdDbDatabaseImpl::open(OdDbStub* stub, OdDb::OpenMode mode) {
  OdDbObject* object = stub->object;
  // A closed object gets write mode only when write was asked for; any other mode opens it for
  // read. An object that is already open is only ever raised to write, never lowered. For example,
  // an object open for write that is opened again with kForRead stays writable.
  if (OdDbObjectInternals::isClosed(object))
    OdDbObjectInternals::setOpenMode(object, mode == OdDb::kForWrite ? mode : OdDb::kForRead);
  else if (mode == OdDb::kForWrite)
    OdDbObjectInternals::setOpenMode(object, OdDb::kForWrite);
  // Every write open is offered to the undo record, including re-opens of an object that is
  // already writable. recordModification drops the repeats.
  if (mode == OdDb::kForWrite)
    recordModification(stub);
  return OdDbObjectPtr(object);
}

void OdDbDatabaseImpl::recordModification(OdDbStub* stub) {
  // With no undo record started, nothing is kept. insert(...).second is false when the stub is
  // already in this record. So only the state from before the first write in a record is saved,
  // and that is the state undo must bring back.
  if (m_undoRecords.empty() || !m_undoRecords.back().recorded.insert(stub).second)
    return;
  m_undoRecords.back().entries.push_back(UndoEntry{stub, false, odDbSaveState(stub->object)});
}

void OdDbDatabaseImpl::recordCreation(OdDbStub* stub) {
  if (m_undoRecords.empty() || !m_undoRecords.back().recorded.insert(stub).second)
    return;
  // A created object needs no saved state, because undo removes it rather than restoring it.
  m_undoRecords.back().entries.push_back(UndoEntry{stub, true, {}});
}

void OdDbDatabaseImpl::recordSysVars() {
  // Only the first change within a record saves anything, so the record holds the values from
  // before any change made inside it.
  if (m_undoRecords.empty() || m_undoRecords.back().sysVarsSaved)
    return;
  UndoRecord& record = m_undoRecords.back();
  record.sysVarsSaved = true;
  record.sysVars = m_sysVars;
  record.currentLayerId = m_currentLayerId;
  record.currentTextStyleId = m_currentTextStyleId;
}

// The stub stays in m_stubs with no object. Handles of other objects keep their positions, and the
// removed handle still resolves to this empty stub.
void OdDbDatabaseImpl::remove(OdDbStub* stub) {
  OdDbObject* object = stub->object;
  stub->object = nullptr;
  OdDbObjectInternals::detach(object);
  object->release();
}

void OdDbDatabaseImpl::undo() {
  if (m_undoRecords.empty())
    throw OdError(eNotApplicable, "No undo record to undo");
  // The record is taken off the stack before replay, so it is gone even if a restore throws part
  // way through.
  UndoRecord record = std::move(m_undoRecords.back());
  m_undoRecords.pop_back();
  recordNamesChanged();  // restored names and record lists, and records removed
  // Entries are undone newest first. An entry whose object was removed in the meantime is skipped.
  for (auto entry = record.entries.rbegin(); entry != record.entries.rend(); ++entry) {
    if (!entry->stub->object)
      continue;
    if (entry->created)
      remove(entry->stub);
    else
      odDbRestoreState(entry->stub->object, entry->state);
  }
  if (record.sysVarsSaved) {
    m_sysVars = std::move(record.sysVars);
    m_currentLayerId = record.currentLayerId;
    m_currentTextStyleId = record.currentTextStyleId;
  }
}

// The database

ODRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject)

namespace {
// Each wide character is upper-cased, so "textsize" and "TextSize" both find the "TEXTSIZE" entry.
std::wstring sysVarKey(const OdString& name) {
  std::wstring key = name.str();
  for (wchar_t& c : key)
    c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return key;
}

// Only a double or a string payload is copied; any other restype yields an empty buffer of that
// type. getSysVar and setSysVar both copy, so the stored value never shares a buffer with a
// caller.
OdResBufPtr copyOf(const OdResBuf* value) {
  OdResBufPtr copy = OdResBuf::newRb(value->restype());
  if (value->restype() == OdResBuf::kRtDouble)
    copy->setDouble(value->getDouble());
  else if (value->restype() == OdResBuf::kRtString)
    copy->setString(value->getString());
  return copy;
}

void checkRecordId(OdDbObjectId id, OdRxClass* recordClass) {
  const OdDbStub* stub = id.stub();
  // A null id, a stub whose object was removed, or an object of another class all throw
  // eInvalidInput.
  if (!stub || !stub->object || !stub->object->isKindOf(recordClass))
    throw OdError(eInvalidInput, std::string("Not the id of a ") + recordClass->name());
}

template <class Record> OdSmartPtr<Record> newRecord(const OdString& name) {
  OdSmartPtr<Record> record = OdRxObjectImpl<Record>::createObject();
  record->setName(name);
  return record;
}
}  // namespace

OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject() { return OdDbDatabasePtr(new OdDbDatabase); }

// The three tables are added directly, and the model space, layer "0" and "Standard" style records
// are then added through their tables. TEXTSIZE starts as the double 2.5, which fixes its type for
// every later setSysVar.
OdDbDatabase::OdDbDatabase() : m_impl(new OdDbDatabaseImpl(this)) {
  OdDbDatabaseImpl& d = *m_impl;
  d.m_blockTableId = addOdDbObject(OdRxObjectImpl<OdDbBlockTable>::createObject().get());
  d.m_layerTableId = addOdDbObject(OdRxObjectImpl<OdDbLayerTable>::createObject().get());
  d.m_textStyleTableId = addOdDbObject(OdRxObjectImpl<OdDbTextStyleTable>::createObject().get());

  OdSmartPtr<OdDbSymbolTable> blocks = d.open(d.m_blockTableId.stub(), OdDb::kForWrite);
  d.m_modelSpaceId = blocks->add(newRecord<OdDbBlockTableRecord>(L"*Model_Space").get());
  OdSmartPtr<OdDbSymbolTable> layers = d.open(d.m_layerTableId.stub(), OdDb::kForWrite);
  d.m_currentLayerId = layers->add(newRecord<OdDbLayerTableRecord>(L"0").get());
  OdDbTextStyleTableRecordPtr standard = newRecord<OdDbTextStyleTableRecord>(L"Standard");
  standard->setFileName(L"txt.shx");
  OdSmartPtr<OdDbSymbolTable> styles = d.open(d.m_textStyleTableId.stub(), OdDb::kForWrite);
  d.m_currentTextStyleId = styles->add(standard.get());

  OdResBufPtr textSize = OdResBuf::newRb();
  textSize->setDouble(2.5);
  d.m_sysVars[L"TEXTSIZE"] = textSize;
}

OdDbDatabase::~OdDbDatabase() = default;

void OdDbDatabase::addRef() { ++m_refCount; }

void OdDbDatabase::release() {
  // The assert fires on a release with no reference left. The object is deleted only by the call
  // that takes the count from 1 to 0.
  if (m_refCount.load() <= 0)
    OdAssert("(m_refCount > 0)", "DbDatabase", __LINE__);
  if (m_refCount.fetch_sub(1) == 1)
    delete this;
}

long OdDbDatabase::numRefs() const { return m_refCount.load(); }

// A null return from odrxAlloc becomes std::bad_alloc. The matching delete frees through odrxFree.
void* OdDbDatabase::operator new(std::size_t size) {
  if (void* p = odrxAlloc(size))
    return p;
  throw std::bad_alloc();
}

void OdDbDatabase::operator delete(void* p) { odrxFree(p); }

OdDbObjectId OdDbDatabase::getBlockTableId() const { return m_impl->m_blockTableId; }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return m_impl->m_layerTableId; }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return m_impl->m_textStyleTableId; }
OdDbObjectId OdDbDatabase::getModelSpaceId() const { return m_impl->m_modelSpaceId; }
OdDbObjectId OdDbDatabase::getCLAYER() const { return m_impl->m_currentLayerId; }
void OdDbDatabase::setCLAYER(OdDbObjectId layerId) {
  // The id is checked before the undo save, so a rejected id leaves both the record and the
  // current layer untouched.
  checkRecordId(layerId, OdDbLayerTableRecord::desc());
  m_impl->recordSysVars();
  m_impl->m_currentLayerId = layerId;
}
OdDbObjectId OdDbDatabase::getTEXTSTYLE() const { return m_impl->m_currentTextStyleId; }
void OdDbDatabase::setTEXTSTYLE(OdDbObjectId styleId) {
  checkRecordId(styleId, OdDbTextStyleTableRecord::desc());
  m_impl->recordSysVars();
  m_impl->m_currentTextStyleId = styleId;
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId) {
  // isDBRO being true marks an object that already lives in a database, so one object is never
  // given two stubs.
  if (!object || object->isDBRO())
    throw OdError(eInvalidInput, "Only a new object can be added to a database");
  OdDbStub* stub = m_impl->newStub(object);
  // The database keeps this reference until the object is removed or the database is destroyed.
  object->addRef();
  OdDbObjectInternals::attach(object, stub, ownerId);
  // The creation is recorded so that undoing the open record removes the object again.
  m_impl->recordCreation(stub);
  return OdDbObjectId(stub);
}

OdDbObjectId OdDbDatabase::appendToModelSpace(OdDbEntity* entity) {
  OdDbBlockTableRecordPtr modelSpace = m_impl->open(getModelSpaceId().stub(), OdDb::kForWrite);
  return modelSpace->appendOdDbEntity(entity);
}

OdDbObjectId OdDbDatabase::addLayer(const OdString& name, bool locked) {
  OdDbLayerTableRecordPtr layer = newRecord<OdDbLayerTableRecord>(name);
  layer->setIsLocked(locked);
  OdDbSymbolTablePtr layers = m_impl->open(getLayerTableId().stub(), OdDb::kForWrite);
  return layers->add(layer.get());
}

OdDbObjectId OdDbDatabase::addTextStyle(const OdString& name, const OdString& fileName) {
  OdDbTextStyleTableRecordPtr style = newRecord<OdDbTextStyleTableRecord>(name);
  style->setFileName(fileName);
  OdDbSymbolTablePtr styles = m_impl->open(getTextStyleTableId().stub(), OdDb::kForWrite);
  return styles->add(style.get());
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle) const {
  // Out-of-range handles give a null id. For example, handle 3 maps to m_stubs[2]. The stub of a
  // removed object still gives a non-null id, but that stub's object is null.
  if (handle == 0 || handle > m_impl->m_stubs.size())
    return OdDbObjectId();
  return OdDbObjectId(&m_impl->m_stubs[handle - 1]);
}

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const {
  odFaultPoint("OdDbDatabase::getSysVar");
  // The lookup ignores case. An unknown name throws rather than creating a variable, so the only
  // variables are those created in the constructor.
  auto it = m_impl->m_sysVars.find(sysVarKey(name));
  if (it == m_impl->m_sysVars.end())
    throw OdError(eKeyNotFound, std::string("No system variable ") + static_cast<const char*>(name));
  return copyOf(it->second.get());
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value) {
  auto it = m_impl->m_sysVars.find(sysVarKey(name));
  if (it == m_impl->m_sysVars.end())
    throw OdError(eKeyNotFound, std::string("No system variable ") + static_cast<const char*>(name));
  // A null value or a change of type throws. For example, setting a string on TEXTSIZE fails with
  // eInvalidInput, and the old value stays.
  if (!value || value->restype() != it->second->restype())
    throw OdError(eInvalidInput, "A system variable keeps its type");
  m_impl->recordSysVars();
  it->second = copyOf(value);
}

void OdDbDatabase::startUndoRecord() {
  odFaultPoint("OdDbDatabase::startUndoRecord");
  // Records stack up. Changes always go to the newest one, and undo pops only that one.
  m_impl->m_undoRecords.emplace_back();
}

void OdDbDatabase::undo() {
  odFaultPoint("OdDbDatabase::undo");
  m_impl->undo();
}

bool OdDbDatabase::hasUndoRecord() const { return !m_impl->m_undoRecords.empty(); }
int OdDbDatabase::undoDepth() const { return static_cast<int>(m_impl->m_undoRecords.size()); }
std::size_t OdDbDatabase::undoRecordSize() const {
  const auto& records = m_impl->m_undoRecords;
  // Counts the newest record's object entries, plus one if it saved the system variables. For
  // example, two entries plus saved variables gives 3.
  return records.empty() ? 0 : records.back().entries.size() + (records.back().sysVarsSaved ? 1 : 0);
}

// Estimates only the payload: the saved field values, the variable names and values, and the two
// current ids. Container overhead is not counted.
std::size_t OdDbDatabase::undoRecordBytes() const {
  const auto& records = m_impl->m_undoRecords;
  if (records.empty())
    return 0;
  const OdDbDatabaseImpl::UndoRecord& record = records.back();
  std::size_t bytes = 0;
  for (const OdDbDatabaseImpl::UndoEntry& entry : record.entries)
    bytes += odDbStateBytes(entry.state);
  for (const auto& [name, value] : record.sysVars) {
    bytes += name.size() * sizeof(wchar_t);
    bytes += value->restype() == OdResBuf::kRtDouble
                 ? sizeof(double)
                 : static_cast<std::size_t>(value->getString().getLength()) * sizeof(wchar_t);
  }
  if (record.sysVarsSaved)
    bytes += 2 * sizeof(OdDbObjectId);  // the current layer and text style
  return bytes;
}

void OdDbDatabase::flushGraphics() {
  odFaultPoint("OdDbDatabase::flushGraphics");
  ++m_impl->m_flushCount;
  // Because the loop runs over a copy, a listener removed by an earlier listener in the same flush
  // is still called this time.
  const auto listeners = m_impl->m_flushListeners;  // a listener may remove itself
  for (const auto& listener : listeners)
    listener.second();
}

int OdDbDatabase::addFlushListener(std::function<void()> listener) {
  // Tokens only increase and are never reused, so removing a listener by its token hits only that
  // listener. An unknown token removes nothing.
  const int token = m_impl->m_nextListenerToken++;
  m_impl->m_flushListeners.emplace_back(token, std::move(listener));
  return token;
}

void OdDbDatabase::removeFlushListener(int token) {
  auto& listeners = m_impl->m_flushListeners;
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [token](const auto& entry) { return entry.first == token; }),
                  listeners.end());
}

std::size_t OdDbDatabase::flushCount() const { return m_impl->m_flushCount; }

OdDbSnapshot OdDbDatabase::snapshot() const {
  OdDbSnapshot snapshot;
  // Removed objects are left out. Each live object is keyed by its handle and records its class
  // name, whether it is erased, and its dumped fields.
  for (const OdDbStub& stub : m_impl->m_stubs) {
    if (!stub.object)
      continue;
    OdDbObjectSnapshot& object = snapshot.objects[stub.handle];
    object.className = stub.object->isA()->name();
    object.erased = stub.object->isErased();
    object.properties = odDbDumpState(stub.object);
  }
  for (const auto& [name, value] : m_impl->m_sysVars) {
    const std::string key = static_cast<const char*>(OdString(name));
    snapshot.sysVars[key] = value->restype() == OdResBuf::kRtDouble
                                ? odDbFormatValue(value->getDouble())
                                : odDbFormatValue(value->getString());
  }
  // The current layer and text style are added as formatted ids, next to the stored variables.
  snapshot.sysVars["CLAYER"] = odDbFormatValue(getCLAYER());
  snapshot.sysVars["TEXTSTYLE"] = odDbFormatValue(getTEXTSTYLE());
  return snapshot;
}

// Result buffers

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject)

OdResBufPtr OdResBuf::newRb(int restype) {
  return OdResBufPtr(new OdRxObjectImpl<OdResBuf>(restype), kOdRxObjAttach);
}

OdResBuf::~OdResBuf() = default;

double OdResBuf::getDouble() const {
  // Reading the wrong type throws eInvalidInput. The setters switch the buffer's type instead of
  // checking it.
  if (m_restype != kRtDouble)
    throw OdError(eInvalidInput, "The value is not a double");
  return m_double;
}

void OdResBuf::setDouble(double value) {
  m_restype = kRtDouble;
  m_double = value;
}

OdString OdResBuf::getString() const {
  if (m_restype != kRtString)
    throw OdError(eInvalidInput, "The value is not a string");
  return m_string;
}

void OdResBuf::setString(const OdString& value) {
  m_restype = kRtString;
  m_string = value;
}
