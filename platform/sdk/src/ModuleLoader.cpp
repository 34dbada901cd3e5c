#include "ModuleLoader.h"

#include <dlfcn.h>

#include <exception>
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

// Calls into the module. When the call throws, undo() runs first; running out of memory then stays
// a bad_alloc, and anything else becomes the failure that names what was thrown, read while the
// library, which may hold the thrown type, is still mapped.
template <class Call, class Undo>
void callModule(const std::string& failure, Call call, Undo undo) {
  try {
    call();
  } catch (const std::bad_alloc&) {
    undo();
    throw;
  } catch (...) {
    const std::string what = OdLoadedModule::describeCurrentException();
    undo();
    fail(nullptr, failure + ": " + what);
  }
}

// Creates the module object and starts it; a module that gives no object or throws is a failed
// load. Nothing stays mapped when it fails.
OdRxModule* startModule(void* handle, CreateModuleObject create, void* sysData,
                        const OdString& name, const std::string& path) {
  OdRxModule* module = nullptr;
  callModule(
      "module " + path + " failed to start",
      [&] {
        module = create(sysData, name.c_str());
        if (module)
          module->initApp();
      },
      [&] {
        if (module)
          module->deleteModule();
        dlclose(handle);
      });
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
  callModule(
      "module " + path + " failed in odrxGetAPIVersion",
      [&] { getVersion(version[0], version[1], version[2], version[3]); },
      [&] { dlclose(handle); });
  for (int i = 0; i < 4; ++i)
    if (version[i] != kApiVersion[i])
      fail(handle, "module " + path + " was built for API version " + std::to_string(version[0])
                       + "." + std::to_string(version[1]) + "." + std::to_string(version[2])
                       + ", not 4.3.2");
  OdRxModule* module = startModule(handle, create, sysData, name, path);
  return std::unique_ptr<OdLoadedModule>(new OdLoadedModule(handle, module, path));
}

std::string OdLoadedModule::describeCurrentException() {
  if (!std::current_exception())
    return "nothing was thrown";
  try {
    throw;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "it threw something that is no std::exception";
  }
}

OdLoadedModule::~OdLoadedModule() {
  // Who needs to know that the module failed to stop calls unload() first.
  try {
    unload();
  } catch (...) {
  }
}

void* OdLoadedModule::symbol(const char* name) const {
  return m_handle ? dlsym(m_handle, name) : nullptr;
}

void OdLoadedModule::unload() {
  if (OdRxModule* module = m_module) {
    m_module = nullptr;
    // A module that fails to stop stays as it is, mapped: what it did not undo, registered
    // commands say, may still reach its object and its code.
    callModule("module " + m_path + " failed to stop", [&] { module->uninitApp(); },
               [&] { m_handle = nullptr; });
    module->deleteModule();
  }
  if (m_handle) {
    dlclose(m_handle);
    m_handle = nullptr;
  }
}
