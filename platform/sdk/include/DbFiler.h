#pragma once

#include "DbObjectId.h"

#include <vector>

// Visits every stored property of an object by name. The database uses it to record an object's
// state for undo, to restore it, and to take snapshots, so one list of fields serves all three.
class OD_API OdDbFiler {
public:
  virtual ~OdDbFiler();
  virtual void field(const char* name, bool& value) = 0;
  virtual void field(const char* name, int& value) = 0;
  virtual void field(const char* name, double& value) = 0;
  virtual void field(const char* name, OdString& value) = 0;
  virtual void field(const char* name, OdDbObjectId& value) = 0;
  virtual void field(const char* name, std::vector<OdDbObjectId>& value) = 0;
};
