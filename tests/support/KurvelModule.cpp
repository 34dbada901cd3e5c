#include "KurvelModule.h"

#include "KwHost.h"

namespace KurvelTest {

std::string kurvelModulePath() { return KURVEL_MODULE_PATH; }

std::unique_ptr<OdLoadedModule> loadKurvelModule() {
  return OdLoadedModule::load(kurvelModulePath());
}

void ModuleTest::SetUp() {
  DocumentTest::SetUp();
  m_module = loadKurvelModule();
}

// Objects of the drawing may still refer to the module's code, so the document goes first.
void ModuleTest::TearDown() {
  DocumentTest::TearDown();
  m_module.reset();
}

std::optional<int> ModuleTest::runCommand(const QString& name) { return KwHost::runCommand(name); }

}  // namespace KurvelTest
