#pragma once

#include "DbObject.h"
#include "DbSnapshot.h"
#include "ResBuf.h"

#include <functional>
#include <memory>

class OdDbEntity;
class OdDbDatabaseImpl;

// A drawing database. It owns its objects; it starts with a block table holding "*Model_Space",
// a layer table holding "0" and a text style table holding "Standard" (font file "txt.shx").
// Its reference count starts at 0: hold it in a smart pointer right after new.
class OD_API OdDbDatabase : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbDatabase)
public:
  static OdSmartPtr<OdDbDatabase> createObject();
  OdDbDatabase();
  ~OdDbDatabase() override;

  void addRef() override;
  void release() override;
  long numRefs() const override;
  static void* operator new(std::size_t size);
  static void operator delete(void* p);

  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getModelSpaceId() const;
  // The layer of new entities and the current text style; each setter takes a record of its
  // table (else OdError(eInvalidInput)) and is undone with the system variables.
  OdDbObjectId getCLAYER() const;
  void setCLAYER(OdDbObjectId layerId);
  OdDbObjectId getTEXTSTYLE() const;
  void setTEXTSTYLE(OdDbObjectId styleId);

  // Makes a new object resident under the given owner (no container is told).
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull);
  // Building helpers: each opens the container for write and adds to it.
  OdDbObjectId appendToModelSpace(OdDbEntity* entity);
  OdDbObjectId addLayer(const OdString& name, bool locked = false);
  OdDbObjectId addTextStyle(const OdString& name, const OdString& fileName = OdString());
  // The id of the object with that handle, or null.
  OdDbObjectId getOdDbObjectId(OdDbHandle handle) const;

  // System variables, by name ignoring case: "TEXTSIZE" (a double, 2.5 at the start).
  // Unknown names throw OdError(eKeyNotFound); a value of another type OdError(eInvalidInput).
  OdResBufPtr getSysVar(const OdString& name) const;
  void setSysVar(const OdString& name, const OdResBuf* value);

  // Undo records nest as a stack. While one is open, the first write access to an object (open
  // for write, assertWriteEnabled, erase), the addition of an object and a system variable change
  // record the prior state once for that record. undo() restores all of it, removes the objects
  // added since and pops the record; without a record it throws OdError(eNotApplicable).
  void startUndoRecord();
  void undo();
  bool hasUndoRecord() const;
  int undoDepth() const;
  std::size_t undoRecordSize() const;  // states held by the latest record
  // The bytes of the values that the latest record holds: the saved properties of its objects
  // and, once a system variable changed, the names and values of the system variables.
  std::size_t undoRecordBytes() const;

  // Tells every listener to redraw, in the order they were added, and counts the calls.
  void flushGraphics();
  int addFlushListener(std::function<void()> listener);  // returns a token for removal
  void removeFlushListener(int token);
  std::size_t flushCount() const;

  OdDbSnapshot snapshot() const;

private:
  std::unique_ptr<OdDbDatabaseImpl> m_impl;
  std::atomic<long> m_refCount{0};
};
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
