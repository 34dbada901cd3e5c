/*
 * Implements the base object's link to its database, its access checks and erase, plus the
 * entity's colour and layer properties. An object joins a database through its stub; without one
 * it is held only by its smart pointers and counts as open for write. Each setter passes its fault
 * point, checks its input, then calls assertWriteEnabled, which for a resident object records the
 * prior state in the open undo record before the field changes. Because input is checked first, a
 * refused value leaves no undo entry. fileFields hands each field by name to a filer, and a
 * subclass files its base's fields first.
 */
#include "DbInternals.h"

#include "DbEntity.h"
#include "DbLayerTable.h"

ODRX_DEFINE_MEMBERS(OdDbObject, OdRxObject)

OdDbObject::OdDbObject() = default;
OdDbObject::~OdDbObject() = default;

OdDbObjectId OdDbObject::objectId() const { return OdDbObjectId(m_stub); }

OdDbDatabase* OdDbObject::database() const { return m_stub ? m_stub->database : nullptr; }

void OdDbObject::erase(bool erasing) {
  odFaultPoint("OdDbObject::erase");
  if (!m_stub)
    throw OdError(eNoDatabase, "Only an object in a database can be erased");
  // Write access is checked after the database test, so a free object throws eNoDatabase here even
  // though it counts as open for write.
  assertWriteEnabled();
  m_erased = erasing;
}

// A resident object is open only while someone besides the database holds a reference: with a
// count of 1 it reports kNotOpen, whatever mode was last set.
OdDb::OpenMode OdDbObject::openMode() const {
  if (!m_stub)
    return OdDb::kForWrite;  // owned by its smart pointers alone
  return OdDbObjectInternals::isClosed(this) ? OdDb::kNotOpen : m_openMode;
}

// recordModified is ignored. With autoUndo false, access is checked but nothing is recorded for
// undo, and a free object never records.
void OdDbObject::assertWriteEnabled(bool autoUndo, bool /*recordModified*/) {
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  if (autoUndo && m_stub)
    m_stub->impl->recordModification(m_stub);
}

void OdDbObject::assertReadEnabled() const {
  if (!isReadEnabled())
    throw OdError(eNotApplicable, "Object is not open for read");
}

void OdDbObject::fileFields(OdDbFiler& filer) {
  filer.field("owner", m_ownerId);
  filer.field("erased", m_erased);
}

ODRX_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

OdDbEntity::OdDbEntity() = default;
OdDbEntity::~OdDbEntity() = default;

// The colour goes back to by-layer and the layer comes from the given database's CLAYER, which
// need not be the entity's own database.
void OdDbEntity::setDatabaseDefaults(OdDbDatabase* database, bool /*doSubents*/) {
  odFaultPoint("OdDbEntity::setDatabaseDefaults");
  if (!database)
    throw OdError(eNoDatabase);
  assertWriteEnabled();
  m_layerId = database->getCLAYER();
  m_color = OdCmColor(OdCmColor::kByLayer);
}

OdCmColor OdDbEntity::color() const {
  assertReadEnabled();
  return m_color;
}

OdUInt16 OdDbEntity::colorIndex() const {
  assertReadEnabled();
  return m_color.colorIndex();
}

namespace {
// Accepts 0 (kByBlock) through 256 (kByLayer); 257 throws, and an unsigned index cannot be
// negative.
void checkColorIndex(OdUInt16 colorIndex) {
  if (colorIndex > OdCmColor::kByLayer)
    throw OdError(eInvalidInput, "Colour index above 256");
}
}  // namespace

void OdDbEntity::setColor(const OdCmColor& color, bool /*doSubents*/) {
  odFaultPoint("OdDbEntity::setColor");
  checkColorIndex(color.colorIndex());
  assertWriteEnabled();
  m_color = color;
}

void OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool /*doSubents*/) {
  odFaultPoint("OdDbEntity::setColorIndex");
  checkColorIndex(colorIndex);
  assertWriteEnabled();
  m_color.setColorIndex(colorIndex);
}

OdDbObjectId OdDbEntity::layerId() const {
  assertReadEnabled();
  return m_layerId;
}

void OdDbEntity::setLayer(OdDbObjectId layerId, bool /*doSubents*/) {
  odFaultPoint("OdDbEntity::setLayer");
  if (layerId.isNull())
    throw OdError(eNullObjectId);
  // A non-null id has a stub. Its object must still be resident and must be a layer record, so a
  // layer removed by undo is refused as well. Both checks run before assertWriteEnabled, so a
  // refused id records no undo state.
  OdDbStub* stub = layerId.stub();
  if (!stub->object || !stub->object->isKindOf(OdDbLayerTableRecord::desc()))
    throw OdError(eInvalidInput, "Not the id of a layer");
  assertWriteEnabled();
  m_layerId = layerId;
}

void OdDbEntity::fileFields(OdDbFiler& filer) {
  OdDbObject::fileFields(filer);
  // The filer takes the index as an int. A restoring filer may write into colorIndex, so the value
  // is copied back; when saving, the same index is stored again unchanged.
  int colorIndex = m_color.colorIndex();
  filer.field("colorIndex", colorIndex);
  m_color.setColorIndex(static_cast<OdUInt16>(colorIndex));
  filer.field("layer", m_layerId);
}
