/*
 * Compares and prints database snapshots as text. lines flattens a snapshot into one line per
 * object property, prefixed with the object's handle in hex and its class name, followed by one
 * line per system variable. text joins these lines, and the stream operator starts them on a fresh
 * line. odDbSnapshotDiff sorts both sets of lines and prints those only the expected snapshot has
 * with "- " and those only the actual one has with "+ ".
 */
#include "DbSnapshot.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <vector>

// The erased flag is compared here but printed in no line, so two unequal snapshots can give an
// empty diff.
bool operator==(const OdDbObjectSnapshot& a, const OdDbObjectSnapshot& b) {
  return a.className == b.className && a.erased == b.erased && a.properties == b.properties;
}

bool operator==(const OdDbSnapshot& a, const OdDbSnapshot& b) {
  return a.objects == b.objects && a.sysVars == b.sysVars;
}

namespace {
std::vector<std::string> lines(const OdDbSnapshot& snapshot) {
  std::vector<std::string> out;
  for (const auto& [handle, object] : snapshot.objects) {
    char prefix[40];
    // A handle of 0x2A gives the prefix "#2a ", in lower-case hex.
    std::snprintf(prefix, sizeof prefix, "#%llx ", static_cast<unsigned long long>(handle));
    for (const auto& [name, value] : object.properties)
      out.push_back(prefix + object.className + " " + name + " = " + value);
  }
  for (const auto& [name, value] : snapshot.sysVars)
    out.push_back("sysvar " + name + " = " + value);
  return out;
}
}  // namespace

std::string OdDbSnapshot::text() const {
  std::string out;
  for (const std::string& line : lines(*this))
    out += line + "\n";
  return out;
}

std::ostream& operator<<(std::ostream& out, const OdDbSnapshot& snapshot) {
  return out << "\n" << snapshot.text();
}

std::string odDbSnapshotDiff(const OdDbSnapshot& expected, const OdDbSnapshot& actual) {
  std::vector<std::string> a = lines(expected), b = lines(actual);
  // set_difference needs both ranges sorted. Duplicates count by multiplicity, so a line present
  // twice in expected and once in actual appears once as "- ".
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> onlyA, onlyB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  std::ostringstream out;
  for (const std::string& line : onlyA)
    out << "- " << line << "\n";
  for (const std::string& line : onlyB)
    out << "+ " << line << "\n";
  return out.str();
}
