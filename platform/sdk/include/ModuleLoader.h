#pragma once

#include "EdCommandStack.h"

#include <memory>
#include <string>
#include <utility>

// Loads a module library the way the host does: maps it, checks the API version it was built for,
// creates its module object and starts it; unloading stops it, deletes it and unmaps the library.
class OD_API OdLoadedModule {
public:
  static constexpr int kApiVersion[4] = {4, 3, 2, 0};

  // Throws OdError(eLoadFailed) with a one-line description that names the library when it cannot
  // be loaded, lacks an entry point, was built for another API version, gives no module object or
  // throws while it reports its version or starts (a std::bad_alloc passes as it is); nothing
  // stays mapped then.
  static std::unique_ptr<OdLoadedModule> load(const std::string& path, void* sysData = nullptr,
                                              const OdString& name = OdString(L"Kurvel"));
  ~OdLoadedModule();  // unload() unless done

  // What the exception being handled says: its what(), or that it is no std::exception (or that
  // none is being handled).
  static std::string describeCurrentException();

  OdRxModule* module() const { return m_module; }
  void* symbol(const char* name) const;  // an exported symbol of the library, or null
  // uninitApp, deleteModule and unmap; safe to call twice. When uninitApp throws, the module stays
  // mapped as it is and the failure is thrown as load() throws it.
  void unload();

private:
  OdLoadedModule(void* handle, OdRxModule* module, std::string path)
      : m_handle(handle), m_module(module), m_path(std::move(path)) {}

  void* m_handle;
  OdRxModule* m_module;
  std::string m_path;
};
