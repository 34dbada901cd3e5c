#pragma once

#include "DbObjectReactor.h"
#include "KurvelExport.h"

// An object reactor that ignores every change; the module exports it and creates none.
class KURVEL_EXPORT CObjectReactor : public OdDbObjectReactor {
public:
  void modified(const OdDbObject* object) override;
};
