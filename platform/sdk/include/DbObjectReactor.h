#pragma once

#include "RxObject.h"

class OdDbObject;

// Notified of changes to the objects it is attached to.
class OD_API OdDbObjectReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObjectReactor)
public:
  ~OdDbObjectReactor() override;
  virtual void modified(const OdDbObject* object);
  virtual void erased(const OdDbObject* object, bool erasing);
};
