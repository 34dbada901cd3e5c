#pragma once

#include "OdPlatform.h"

#include <cstddef>
#include <string>
#include <vector>

// Fault injection for tests. Every stand-in operation that the module calls passes through
// odFaultPoint(name); when armed, the k-th such call throws OdError(eInjectedFault).
OD_API void odFaultPoint(const char* operation);

namespace OdFault {
OD_API std::size_t calls();              // fault points passed since the last reset
OD_API void failAt(std::size_t k);        // the k-th fault point from now throws; 0 disarms
// The occurrence-th call of the named operation from now throws.
OD_API void failOn(const char* operation, std::size_t occurrence = 1);
OD_API void reset();                     // disarm, zero the count and end a trace
// From now on, the name of every fault point passed is kept in order, until reset().
OD_API void startTrace();
OD_API const std::vector<std::string>& trace();
OD_API const char* lastFailed();         // the operation that threw last, or ""
}  // namespace OdFault
