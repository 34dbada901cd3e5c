#include "ModuleLoader.h"

#include <dlfcn.h>

namespace {
using GetApiVersion = void (*)(int&, int&, int&, int&);
using CreateModuleObject = OdRxModule* (*)(void*, const wchar_t*);

[[noreturn]] void fail(void* handle, const std::string& message) {
  if (handle)
    dlclose(handle);
  throw OdError(eLoadFailed, message);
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
  OdRxModule* module = nullptr;
  try {
    module = create(sysData, name.c_str());
    module->initApp();
  } catch (...) {
    if (module)
      module->deleteModule();
    dlclose(handle);
    throw;
  }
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
