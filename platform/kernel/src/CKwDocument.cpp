#include "CKwDocument.h"
#include "KwHost.h"

namespace {
CKwDocument* g_activeDocument = nullptr;
}

CKwDocument::~CKwDocument() {
  if (g_activeDocument == this)
    g_activeDocument = nullptr;
}

CKwDocument* ACTIVE_DOCUMENT() { return g_activeDocument; }

void KwHost::setActiveDocument(CKwDocument* document) { g_activeDocument = document; }
