#pragma once

#include "CKwDocument.h"

// Stand-in host controls that the module never sees: which document is active.
namespace KwHost {
KW_API void setActiveDocument(CKwDocument* document);
}  // namespace KwHost
