// A module library that answers the loader wrongly in the one way BROKEN_MODULE_FAULT names when
// it is built. The host must refuse each in one line that names the module and what happened.
#include "RxModule.h"

#include <new>
#include <stdexcept>

namespace {

enum class Fault {
  NoModuleObject,           // odrxCreateModuleObject gives null
  CreateThrows,             // ... throws a std::runtime_error
  CreateThrowsAnInt,        // ... throws something that is no std::exception
  CreateRunsOutOfMemory,    // ... throws std::bad_alloc
  VersionThrows,            // odrxGetAPIVersion throws
  StaticConstructorThrows,  // a static object's constructor throws while the library is opened
  StartRunsOutOfMemory,     // initApp throws std::bad_alloc
  StopThrows,               // uninitApp throws
};
constexpr Fault kFault = Fault::BROKEN_MODULE_FAULT;

struct OpenedLibrary {
  OpenedLibrary() {
    if constexpr (kFault == Fault::StaticConstructorThrows)
      throw std::runtime_error("the broken module refuses to be opened");
  }
};
const OpenedLibrary g_openedLibrary;

// Lives as long as the library, so that a module left loaded after a failed stop holds nothing
// that could pass for a leak.
class BrokenModuleObject : public OdRxModule {
public:
  void addRef() override {}
  void release() override {}
  void* sysData() override { return nullptr; }
  void deleteModule() override {}
  void initApp() override {
    if constexpr (kFault == Fault::StartRunsOutOfMemory)
      throw std::bad_alloc();
  }
  void uninitApp() override {
    if constexpr (kFault == Fault::StopThrows)
      throw std::runtime_error("the broken module refuses to stop");
  }
  OdString moduleName() const override { return OdString(L"Broken"); }
};
BrokenModuleObject g_module;

}  // namespace

#define BROKEN_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

BROKEN_MODULE_EXPORT void odrxGetAPIVersion(int& major, int& minor, int& build, int& patch) {
  if constexpr (kFault == Fault::VersionThrows)
    throw std::runtime_error("the broken module has no version to give");
  major = 4;
  minor = 3;
  build = 2;
  patch = 0;
}

BROKEN_MODULE_EXPORT OdRxModule* odrxCreateModuleObject(void*, const wchar_t*) {
  switch (kFault) {
  case Fault::NoModuleObject: return nullptr;
  case Fault::CreateThrows: throw std::runtime_error("the broken module refuses to start");
  case Fault::CreateThrowsAnInt: throw 42;
  case Fault::CreateRunsOutOfMemory: throw std::bad_alloc();
  default: return &g_module;
  }
}
