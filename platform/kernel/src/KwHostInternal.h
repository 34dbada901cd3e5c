#pragma once

class CKwDocument;

// Shared between the kernel's own sources only.
namespace KwHostInternal {
void documentOpened(CKwDocument* document);
void documentClosed(CKwDocument* document);
void ensureFileDialogAnswerer();
}  // namespace KwHostInternal
