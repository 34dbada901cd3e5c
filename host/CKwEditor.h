#pragma once

#include "CKwSelectionSet.h"
#include "CKwString.h"
#include "KwExport.h"

// The document's drawing editor: entity selection from the drawing.
class KW_API CKwEditor {
public:
  virtual ~CKwEditor();
  // The prompt as the command line shows it.
  virtual CKwString PreparePrompt(const CKwString& prompt) = 0;
  // Lets the user pick entities into set; kKwNormal (5100) when the picks are in the set,
  // kKwCancel when the user cancelled, kKwNone when the user picked nothing and pressed Enter.
  virtual int SelectEntities(int mode, CKwSelectionSet* set, int filter, const CKwString& prompt,
                             CKwString& keyword, void* reserved1, void* reserved2, int single,
                             int options, void* reserved3) = 0;
};
