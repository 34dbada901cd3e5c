// The stand-in host: loads the module as the host does and lists the commands it registered.
#include "ModuleLoader.h"

#include <cstdio>

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : KURVEL_MODULE_PATH;
  try {
    auto module = OdLoadedModule::load(path);
    std::printf("loaded %s\n", static_cast<const char*>(module->module()->moduleName()));
    for (const OdEdCommandPtr& command : odedRegCmds()->commands())
      std::printf("command %s (%s, group %s)\n", static_cast<const char*>(command->localName()),
                  static_cast<const char*>(command->globalName()),
                  static_cast<const char*>(command->groupName()));
    module->unload();
    std::printf("unloaded\n");
  } catch (const OdError& error) {
    std::fprintf(stderr, "kurvel-host: %s\n", error.description().c_str());
    return 1;
  }
  return 0;
}
