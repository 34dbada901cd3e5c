#pragma once

#include "KwExport.h"
#include "RxObject.h"

class CKwDatabase;
class CKwEditor;
class CKwInput;
class CKwSelectionSet;
class QWidget;

// A drawing open in the host: its database, its editor (picks) and its command-line input.
class KW_API CKwDocument {
public:
  virtual ~CKwDocument();
  virtual CKwDatabase* GetDatabase() const = 0;
  virtual CKwEditor* GetEditor() const = 0;  // null when the document takes no commands
  virtual CKwInput* GetInput() const = 0;
  virtual CKwSelectionSet* CreateSelectionSet(int kind, int flags) = 0;  // the caller deletes it
  virtual QWidget* GetMainWidget() const = 0;
};

// The active document of the host, or null.
KW_API CKwDocument* ACTIVE_DOCUMENT();
