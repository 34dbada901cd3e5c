// A module library that answers the loader wrongly: its create function gives no module object,
// or, built with BROKEN_MODULE_THROWS, throws. The host must refuse it in one line.
#include <stdexcept>

class OdRxModule;

#define BROKEN_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

BROKEN_MODULE_EXPORT void odrxGetAPIVersion(int& major, int& minor, int& build, int& patch) {
  major = 4;
  minor = 3;
  build = 2;
  patch = 0;
}

BROKEN_MODULE_EXPORT OdRxModule* odrxCreateModuleObject(void*, const wchar_t*) {
#ifdef BROKEN_MODULE_THROWS
  throw std::runtime_error("the broken module refuses to start");
#else
  return nullptr;
#endif
}
