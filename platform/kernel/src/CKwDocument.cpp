/*
 * Keeps a registry of open documents and one active document in file-level state; documents add
 * and remove themselves through KwHostInternal, and a destroyed document that was active clears
 * the pointer, so ACTIVE_DOCUMENT never returns a dead document.
 */
#include "CKwDocument.h"
#include "KwHost.h"

#include <algorithm>

namespace {
CKwDocument* g_activeDocument = nullptr;

std::vector<CKwDocument*>& openDocuments() {
  static std::vector<CKwDocument*> s_documents;
  return s_documents;
}
}  // namespace

namespace KwHostInternal {
void documentOpened(CKwDocument* document) { openDocuments().push_back(document); }

void documentClosed(CKwDocument* document) {
  auto& list = openDocuments();
  list.erase(std::remove(list.begin(), list.end(), document), list.end());
}
}  // namespace KwHostInternal

CKwDocument::~CKwDocument() {
  if (g_activeDocument == this)
    g_activeDocument = nullptr;
}

CKwDocument* ACTIVE_DOCUMENT() { return g_activeDocument; }

void KwHost::setActiveDocument(CKwDocument* document) { g_activeDocument = document; }

std::vector<CKwDocument*> KwHost::documents() { return openDocuments(); }
