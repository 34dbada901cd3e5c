#pragma once

#include <string>
#include <vector>

namespace KurvelTest {

// The stand-ins' operations passed since OdFault::startTrace(), in the order they were called,
// kept to those named. Shows the order of calls where the drawing's state cannot.
std::vector<std::string> tracedOperations(const std::vector<std::string>& kept);

}  // namespace KurvelTest
