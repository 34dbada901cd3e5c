#pragma once

#include "CKwString.h"
#include "KwExport.h"

class QWidget;

// The host's main window.
class KW_API CKwMainFrame {
public:
  virtual ~CKwMainFrame();
  virtual QWidget* GetWidget() const = 0;
};

// The host's option settings.
class KW_API CKwOptions {
public:
  virtual ~CKwOptions();
  virtual int GetFlags() const = 0;
};

// Application-wide services of the host.
class KW_API CKwSystemServices {
public:
  virtual ~CKwSystemServices();
  // Prints a message on the command line.
  virtual void PrintMessage(const CKwString& message, int kind, int flags) = 0;
  virtual CKwMainFrame* GetMainFrame() = 0;
  virtual CKwOptions* GetOptions() = 0;
  virtual CKwString GetHelpFilePath() const = 0;
};

KW_API CKwSystemServices* GetKwSystemServices();
