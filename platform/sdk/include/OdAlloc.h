#pragma once

#include "OdPlatform.h"

#include <cstddef>

// The SDK allocator: malloc/free underneath, so memory from it may be freed by anyone's free().
OD_API void* odrxAlloc(std::size_t size);
OD_API void odrxFree(void* p);

// Test controls of the allocator.
namespace OdAllocControl {
OD_API std::size_t allocations();  // successful odrxAlloc calls so far
OD_API std::size_t frees();        // odrxFree calls with a non-null pointer so far
OD_API std::size_t freeCalls();    // every odrxFree call so far, null pointers included
OD_API std::size_t attempts();     // every odrxAlloc call so far, failed ones included
// Makes the k-th odrxAlloc call from now (1 = the next one) yield nothing; 0 clears it.
OD_API void failAllocation(std::size_t k);
}  // namespace OdAllocControl
