#include "ModuleLoader.h"

#include <dlfcn.h>

#include <new>
#include <string>

namespace {
using GetApiVersion = void (*)(int&, int&, int&, int&);
using CreateModuleObject = OdRxModule* (*)(void*, const wchar_t*);

[[noreturn]] void fail(void* handle, const std::string& message) {
  if (handle)
    dlclose(handle);
  throw OdError(eLoadFailed, message);
}

// What the module threw, read while its library, which may hold the thrown type, is still mapped.
std::string whatWasThrown() {
  try {
    throw;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "it threw something that is no std::exception";
  }
}

// Creates the module object and starts it; a module that gives no object or throws is a failed
// load, and running out of memory stays a bad_alloc. Nothing stays mapped when it fails.
OdRxModule* startModule(void* handle, CreateModuleObject create, void* sysData,
                        const OdString& name, const std::string& path) {
  OdRxModule* module = nullptr;
  const auto discard = [&] {
    if (module)
      module->deleteModule();
    dlclose(handle);
  };
  try {
    module = create(sysData, name.c_str());
    if (module)
      module->initApp();
  } catch (const std::bad_alloc&) {
    discard();
    throw;
  } catch (...) {
    const std::string what = whatWasThrown();
    discard();
    fail(nullptr, "module " + path + " failed to start: " + what);
  }
  if (!module)
    fail(handle, "module " + path + " gave no module object from odrxCreateModuleObject");
  return module;
}
}  // namespace

std::unique_ptr<OdLoadedModule> OdLoadedModule::load(const std::string& path, void* sysData,
                                                     const OdString& name) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    fail(nullptr, "cannot load module " + path + ": " + dlerror());
  auto getVersion = reinterpret_cast<GetApiVersion>(dlsym(handle, "odrxGetAPIVersion"));
  auto create = reinterpret_cast<CreateModuleObject>(dlsym(handle, "odrxCreateModuleObject"));
  if (!getVersion || !create)
    fail(handle, "module " + path + " has no odrxGetAPIVersion or odrxCreateModuleObject");
  int version[4] = {-1, -1, -1, -1};
  getVersion(version[0], version[1], version[2], version[3]);
  for (int i = 0; i < 4; ++i)
    if (version[i] != kApiVersion[i])
      fail(handle, "module " + path + " was built for API version " + std::to_string(version[0])
                       + "." + std::to_string(version[1]) + "." + std::to_string(version[2])
                       + ", not 4.3.2");
  OdRxModule* module = startModule(handle, create, sysData, name, path);
  return std::unique_ptr<OdLoadedModule>(new OdLoadedModule(handle, module));
}

OdLoadedModule::~OdLoadedModule() { unload(); }

void* OdLoadedModule::symbol(const char* name) const {
  return m_handle ? dlsym(m_handle, name) : nullptr;
}

void OdLoadedModule::unload() {
  if (m_module) {
    m_module->uninitApp();
    m_module->deleteModule();
    m_module = nullptr;
  }
  if (m_handle) {
    dlclose(m_handle);
    m_handle = nullptr;
  }
}
