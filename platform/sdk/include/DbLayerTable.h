/*
 * Declares the layer table and its records: a layer record is a named symbol-table record with a
 * locked flag, and the table's recordClass tells add which records it takes.
 */
#pragma once

#include "DbSymbolTable.h"

class OD_API OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord)
public:
  static OdSmartPtr<OdDbLayerTableRecord> createObject();
  ~OdDbLayerTableRecord() override;

  bool isLocked() const;
  void setIsLocked(bool locked);

protected:
  OdDbLayerTableRecord();
  /* Files the base record's fields before the locked flag, as every override must. */
  void fileFields(OdDbFiler& filer) override;

private:
  bool m_locked = false;
};
using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;

class OD_API OdDbLayerTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbLayerTable)
public:
  static OdSmartPtr<OdDbLayerTable> createObject();
  ~OdDbLayerTable() override;

protected:
  OdDbLayerTable();
  OdRxClass* recordClass() const override;
};
using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
