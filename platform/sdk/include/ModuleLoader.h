#pragma once

#include "EdCommandStack.h"

#include <memory>
#include <string>

// Loads a module library the way the host does: maps it, checks the API version it was built for,
// creates its module object and starts it; unloading stops it, deletes it and unmaps the library.
class OD_API OdLoadedModule {
public:
  static constexpr int kApiVersion[4] = {4, 3, 2, 0};

  // Throws OdError(eLoadFailed) with a one-line description when the library cannot be loaded,
  // lacks an entry point, was built for another API version, gives no module object or throws
  // while it starts (a std::bad_alloc passes as it is); nothing stays mapped then.
  static std::unique_ptr<OdLoadedModule> load(const std::string& path, void* sysData = nullptr,
                                              const OdString& name = OdString(L"Kurvel"));
  ~OdLoadedModule();  // unload() unless done

  OdRxModule* module() const { return m_module; }
  void* symbol(const char* name) const;  // an exported symbol of the library, or null
  // uninitApp, deleteModule and unmap; safe to call twice.
  void unload();

private:
  OdLoadedModule(void* handle, OdRxModule* module) : m_handle(handle), m_module(module) {}

  void* m_handle;
  OdRxModule* m_module;
};
