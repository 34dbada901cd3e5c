#pragma once

#include "DocumentTest.h"
#include "ModuleLoader.h"

#include <memory>
#include <optional>
#include <string>

namespace KurvelTest {

// libKurvel.so as this build made it.
std::string kurvelModulePath();
// Loads it as the host does; the module is unloaded when the result goes.
std::unique_ptr<OdLoadedModule> loadKurvelModule();

// A document test with the real module loaded for each test and unloaded after the document.
class ModuleTest : public DocumentTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a registered command on the active document: the status of its Execute.
  std::optional<int> runCommand(const QString& name);
  OdLoadedModule& module() const { return *m_module; }

private:
  std::unique_ptr<OdLoadedModule> m_module;
};

}  // namespace KurvelTest
