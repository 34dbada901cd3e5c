/*
 * Makes one module object for the library and registers the CURVEDTEXT command when the SDK starts
 * the application. It removes the command on shutdown, and odrxCreateModuleObject hands back the
 * same object until the pointer is cleared.
 */
#include "CommandModule.h"

#include "CommandFactory.h"
#include "Commands.h"

#include <cwchar>

namespace {
OdRxModule* g_pSingletonModule = nullptr;
}

using KurvelModule = OdRxMacModule<CommandModule, CommandModule>;

// Clearing the pointer before deleting lets a later odrxCreateModuleObject build a fresh module
// instead of returning a deleted one.
template <> void KurvelModule::deleteModule() {
  g_pSingletonModule = nullptr;
  delete this;
}

void CommandModule::initApp() {
  CommandFactory::instance()->addCommand(OdString(L"*GLOBAL"), OdString(L"_CURVEDTEXT"),
                                         OdString(L"CURVEDTEXT"), 2, 9103, CmdKurvel);
}

void CommandModule::uninitApp() { CommandFactory::instance()->removeCommands(); }

extern "C" KURVEL_EXPORT void odrxGetAPIVersion(int& major, int& minor, int& build, int& patch) {
  major = 4;
  minor = 3;
  build = 2;
  patch = 0;
}

extern "C" KURVEL_EXPORT OdRxModule* odrxCreateModuleObject(void* sysData, const wchar_t* name) {
  if (!g_pSingletonModule)
    g_pSingletonModule = KurvelModule::createModule(sysData, OdString(name));
  return g_pSingletonModule;
}

KURVEL_EXPORT void deleteModuleObject() { g_pSingletonModule = nullptr; }
