// Every allocation of the module's own code goes through the SDK allocator. The library is linked
// with -Bsymbolic-functions so that its own new and delete bind here, not to the C++ runtime's.
#include "KurvelExport.h"
#include "OdAlloc.h"

#include <new>

KURVEL_EXPORT void* operator new(std::size_t size) {
  if (void* p = odrxAlloc(size))
    return p;
  throw std::bad_alloc();
}

KURVEL_EXPORT void* operator new[](std::size_t size) {
  if (void* p = odrxAlloc(size))
    return p;
  throw std::bad_alloc();
}

KURVEL_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return odrxAlloc(size);
}

KURVEL_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return odrxAlloc(size);
}

namespace {
void release(void* p) noexcept {
  if (p)
    odrxFree(p);
}
}  // namespace

KURVEL_EXPORT void operator delete(void* p) noexcept { release(p); }
KURVEL_EXPORT void operator delete[](void* p) noexcept { release(p); }
KURVEL_EXPORT void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
KURVEL_EXPORT void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
