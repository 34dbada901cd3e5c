/*
 * Filters OdFault's trace to the named operations, keeping trace order and repeats; the order of
 * kept does not matter.
 */
#include "OperationTrace.h"

#include "OdFault.h"

#include <algorithm>

namespace KurvelTest {

std::vector<std::string> tracedOperations(const std::vector<std::string>& kept) {
  std::vector<std::string> operations;
  for (const std::string& operation : OdFault::trace())
    if (std::find(kept.begin(), kept.end(), operation) != kept.end())
      operations.push_back(operation);
  return operations;
}

}  // namespace KurvelTest
