#pragma once

#include "DbObjectId.h"
#include "KwExport.h"

// Entities that the user picked, in the order of picking.
class KW_API CKwSelectionSet {
public:
  virtual ~CKwSelectionSet();
  virtual int Count() const = 0;
  virtual const OdDbObjectId& GetIdAt(int index) const = 0;  // the null id outside the set
  // Ends a selection request that filled the set (status kKwNormal).
  virtual int FinishSelection() = 0;
};
