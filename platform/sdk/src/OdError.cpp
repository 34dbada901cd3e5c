/*
 * Gives each result code a fixed English description and builds errors from either that text or a
 * caller's own. Assertion failures go to a replaceable reporter, which by default prints them to
 * stderr.
 */
#include "OdError.h"

#include <cstdio>
#include <utility>

namespace {
// Any value outside the listed codes gets "Unknown error".
const char* describe(OdResult code) {
  switch (code) {
  case eOk: return "No error";
  case eNotThatKindOfClass: return "Not that kind of class";
  case eWasErased: return "Object was erased";
  case eNotOpenForWrite: return "Object is not open for write";
  case eNullObjectId: return "Null object id";
  case eKeyNotFound: return "Key not found";
  case eInvalidInput: return "Invalid input";
  case eNotApplicable: return "Not applicable";
  case eNoDatabase: return "No database";
  case eNotInitializedYet: return "Class is not initialized yet";
  case eLoadFailed: return "Module load failed";
  case eInjectedFault: return "Injected fault";
  case eDuplicateRecordName: return "Duplicate record name";
  }
  return "Unknown error";
}

void printToStderr(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "Assertion failed: %s (%s, line %d)\n", expression, file, line);
}

OdAssertReporter g_reporter = printToStderr;
}  // namespace

OdError::OdError(OdResult code) : m_code(code), m_description(describe(code)) {}
// The caller's description replaces the table text entirely; nothing is prefixed.
OdError::OdError(OdResult code, std::string description)
    : m_code(code), m_description(std::move(description)) {}
OdError::~OdError() = default;

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}
// With "OdDbLine" and "OdDbArc", the text is "Not that kind of class: OdDbLine is not OdDbArc".
OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const char* fromClass, const char* toClass)
    : OdError(eNotThatKindOfClass, std::string("Not that kind of class: ") + fromClass + " is not "
                                       + toClass) {}
OdError_NotThatKindOfClass::~OdError_NotThatKindOfClass() = default;

// Only reports; execution continues after the reporter returns.
void OdAssert(const char* expression, const char* file, int line) { g_reporter(expression, file, line); }

OdAssertReporter odSetAssertReporter(OdAssertReporter reporter) {
  // A null reporter restores the stderr printer. The previous reporter is returned so a caller can
  // put it back.
  return std::exchange(g_reporter, reporter ? reporter : printToStderr);
}
