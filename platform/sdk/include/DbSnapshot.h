#pragma once

#include "DbObjectId.h"

#include <map>
#include <ostream>
#include <string>

// The state of one object: its class, erased flag and every property as text (numbers exact,
// strings quoted UTF-8, ids as "#<handle>" or "null", id lists as "[#a, #b]").
struct OD_API OdDbObjectSnapshot {
  std::string className;
  bool erased = false;
  std::map<std::string, std::string> properties;
};
OD_API bool operator==(const OdDbObjectSnapshot& a, const OdDbObjectSnapshot& b);
inline bool operator!=(const OdDbObjectSnapshot& a, const OdDbObjectSnapshot& b) {
  return !(a == b);
}

// The whole state of a database: every object it holds (removed ones excluded) by handle,
// and its system variables, the current layer ("CLAYER") and text style ("TEXTSTYLE") included.
struct OD_API OdDbSnapshot {
  std::map<OdDbHandle, OdDbObjectSnapshot> objects;
  std::map<std::string, std::string> sysVars;

  // One line per property, sorted: "#1f OdDbArc radius = 2".
  std::string text() const;
};
OD_API bool operator==(const OdDbSnapshot& a, const OdDbSnapshot& b);
inline bool operator!=(const OdDbSnapshot& a, const OdDbSnapshot& b) { return !(a == b); }
OD_API std::ostream& operator<<(std::ostream& out, const OdDbSnapshot& snapshot);
// The lines of text() that only one side has, as "- line" (expected) and "+ line" (actual).
OD_API std::string odDbSnapshotDiff(const OdDbSnapshot& expected, const OdDbSnapshot& actual);
