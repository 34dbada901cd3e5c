#pragma once

#include "CKwString.h"
#include "KwExport.h"

class QWidget;

// The host's help system.
class KW_API CKwHelp {
public:
  virtual ~CKwHelp();
  // Shows the topic helpId of the help file; true when the help could be shown.
  virtual bool Help(const CKwString& file, int helpId, bool popup, QWidget* parent,
                    int command) = 0;
};

KW_API CKwHelp* GetKwHelp();
