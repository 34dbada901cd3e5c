/*
 * Gives the module's commands checked access to the host. The active document and its database
 * come from functions that throw OdError when either is missing, and UpdateBracket pairs
 * BeginUpdate with EndUpdate.
 */
#include "HostSupport.h"

#include "CKwString.h"
#include "CKwSystemServices.h"
#include "DbBlockTable.h"

namespace kurvel {

CKwDocument& activeDocument() {
  CKwDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    throw OdError(eNoDatabase, "There is no active document");
  return *document;
}

CKwDatabase& activeDatabase() {
  CKwDatabase* database = activeDocument().GetDatabase();
  if (!database)
    throw OdError(eNoDatabase, "The active document has no database");
  return *database;
}

void printMessage(const QString& message) {
  GetKwSystemServices()->PrintMessage(CKwString(message), 0, 0);
}

void appendToActiveBlock(OdDbEntity* entity) {
  const OdDbObjectId blockId = activeDatabase().GetActiveBlockId();
  // The block is opened for write through the active database's block id. A block that will not
  // open throws instead of receiving the entity.
  OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForWrite);
  if (block.isNull())
    throw OdError(eNullObjectId, "The active block cannot be opened");
  block->appendOdDbEntity(entity);
}

// m_open is set only after BeginUpdate returns, so a begin that threw is never ended.
UpdateBracket::UpdateBracket(bool open) {
  if (!open)
    return;
  activeDatabase().BeginUpdate();
  m_open = true;
}

UpdateBracket::~UpdateBracket() {
  try {
    close();
  } catch (...) {
    // Only reached while another error is on its way out; that one is the one to report.
  }
}

void UpdateBracket::close() {
  if (!m_open)
    return;
  activeDatabase().EndUpdate();
  m_open = false;
}

}  // namespace kurvel
