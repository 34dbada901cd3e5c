#pragma once

class CKwDocument;

// Shared between the kernel's own sources only.
namespace KwHostInternal {
void documentOpened(CKwDocument* document);
void documentClosed(CKwDocument* document);
void ensureFileDialogAnswerer();
// Dark: the whole application on a dark palette, as the host's dark option has it; light: the look
// it had before.
void useDarkInterface(bool dark);
}  // namespace KwHostInternal
