#pragma once

#include "DbDatabase.h"
#include "KwExport.h"

// A drawing database of the host: the SDK database with the host's bracket around updates and
// the defaults that new entities take.
class KW_API CKwDatabase : public OdDbDatabase {
  ODRX_DECLARE_MEMBERS(CKwDatabase)
public:
  ~CKwDatabase() override;

  // Open and close a bracket around the creation or change of entities; brackets nest.
  // Each returns a KwStatus.
  virtual int BeginUpdate() = 0;
  virtual int EndUpdate() = 0;
  // The text style and the text height that a new text takes.
  virtual OdDbObjectId GetDefaultTextStyleId() = 0;
  virtual double GetDefaultTextSize() = 0;
  // The block table record that receives new entities.
  virtual OdDbObjectId GetActiveBlockId() const = 0;

protected:
  CKwDatabase();
};
using CKwDatabasePtr = OdSmartPtr<CKwDatabase>;
