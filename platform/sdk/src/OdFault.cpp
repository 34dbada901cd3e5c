/*
 * Throws eInjectedFault from chosen odFaultPoint calls. Every call is counted and, while tracing,
 * recorded. A call throws when it reaches the absolute call number set by failAt, or the nth
 * occurrence of the operation set by failOn. All state is plain globals, changed without locking.
 */
#include "OdFault.h"

#include "OdError.h"

#include <string>

namespace {
std::size_t g_calls = 0;
std::size_t g_failAt = 0;  // absolute call number that throws; 0: none
std::string g_failOperation;
std::size_t g_failOccurrence = 0;  // calls of g_failOperation left until the one that throws
const char* g_lastFailed = "";
bool g_tracing = false;
std::vector<std::string> g_trace;

bool shouldFail(const char* operation) {
  // The absolute trigger is checked first and cleared on use, so it fires once.
  if (g_failAt != 0 && g_calls == g_failAt) {
    g_failAt = 0;
    return true;
  }
  // Only matching operations count down. With failOn("save", 2), the first "save" leaves 1 and the
  // second reaches 0 and throws. The counter then stays 0, so later calls pass.
  if (g_failOccurrence != 0 && g_failOperation == operation && --g_failOccurrence == 0)
    return true;
  return false;
}
}  // namespace

void odFaultPoint(const char* operation) {
  // The call is counted and traced before the decision, so a throwing call appears in both.
  ++g_calls;
  if (g_tracing)
    g_trace.push_back(operation);
  if (shouldFail(operation)) {
    g_lastFailed = operation;
    throw OdError(eInjectedFault, std::string("Injected fault in ") + operation);
  }
}

namespace OdFault {
std::size_t calls() { return g_calls; }
// Relative to calls made so far: after 10 calls, failAt(3) makes call 13 throw.
void failAt(std::size_t k) { g_failAt = k == 0 ? 0 : g_calls + k; }
void failOn(const char* operation, std::size_t occurrence) {
  g_failOperation = operation;
  g_failOccurrence = occurrence;
}
// The failOn operation name is kept, but its occurrence count of 0 leaves it inactive.
void reset() {
  g_calls = 0;
  g_failAt = 0;
  g_failOccurrence = 0;
  g_lastFailed = "";
  g_tracing = false;
  g_trace.clear();
}
void startTrace() {
  g_trace.clear();
  g_tracing = true;
}
const std::vector<std::string>& trace() { return g_trace; }
const char* lastFailed() { return g_lastFailed; }
}  // namespace OdFault
