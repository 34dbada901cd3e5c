#pragma once

#include "KwExport.h"

#include <functional>

class CKwDialog;

// Drives the modal dialogs of the host: once a dialog's exec() has shown it, the installed driver
// gets the dialog and ends it as a user would (OK, Cancel, Escape, the close button). A dialog
// still open when the driver returns is rejected and reported. With no driver, exec() is the
// plain modal loop.
namespace KwHost {

using DialogDriver = std::function<void(CKwDialog& dialog)>;
KW_API DialogDriver setDialogDriver(DialogDriver driver);  // returns the previous one

// Some hosts' dialog base gives every dialog a context-help button; set, CKwDialog adds
// Qt::WindowContextHelpButtonHint to the flags it is constructed with.
KW_API void setDialogBaseAddsContextHelp(bool adds);

// Installs a driver for its lifetime and puts the previous one back.
class KW_API ScopedDialogDriver {
public:
  explicit ScopedDialogDriver(DialogDriver driver);
  ~ScopedDialogDriver();
  ScopedDialogDriver(const ScopedDialogDriver&) = delete;
  ScopedDialogDriver& operator=(const ScopedDialogDriver&) = delete;

private:
  DialogDriver m_previous;
};

}  // namespace KwHost
