#pragma once

#include "DbFontDescription.h"
#include "DbSymbolTable.h"

// A text style: a font file (TrueType or shape font), a TrueType font description and a height.
class OD_API OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord)
public:
  static OdSmartPtr<OdDbTextStyleTableRecord> createObject();
  ~OdDbTextStyleTableRecord() override;

  OdString fileName() const;
  void setFileName(const OdString& fileName);
  // A shape-file entry: a record that defines shapes rather than a style of text.
  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);
  void font(OdString& typeface, bool& bold, bool& italic, int& charset,
            int& pitchAndFamily) const;
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  double textSize() const;
  void setTextSize(double size);

protected:
  OdDbTextStyleTableRecord();
  void fileFields(OdDbFiler& filer) override;

private:
  OdString m_fileName;
  bool m_shapeFile = false;
  OdDbFontDescription m_font;
  double m_textSize = 0.0;
};
using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;

class OD_API OdDbTextStyleTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTable)
public:
  static OdSmartPtr<OdDbTextStyleTable> createObject();
  ~OdDbTextStyleTable() override;

protected:
  OdDbTextStyleTable();
  OdRxClass* recordClass() const override;
};
using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
