// Opening the "Curved Text" dialog on a drawing with many fonts and styles, and loading the
// module through unloading it.
#include "BenchDrawing.h"
#include "BenchSupport.h"

#include "KurvelModule.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>

namespace KurvelBench {
namespace {

// Construction, the load from the text and showing, until the first frame is painted. Taking
// the dialog down again is not timed.
void openDialogToFirstFrame(benchmark::State& state) {
  BenchDrawing drawing;
  const OdDbObjectId textId = drawing.addCurvedText();
  drawing.db().startUndoRecord();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto dialog = std::make_unique<Dlg_QT_Kurvel>(nullptr);
    dialog->m_bExisting = true;
    dialog->setKurvelId(textId);
    const bool painted = showUntilPainted(*dialog);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!painted)
      fail(state, "the dialog painted no frame");
    if (dialog->fontComboBox->count() != kTrueTypeFaces + kShapeFonts
        || dialog->txStyle->count() != kTextStyles)
      fail(state, "the dialog did not list the drawing's fonts and styles");
    dialog.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(openDialogToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Mapping the library, initApp, uninitApp, deleteModule and unmapping it, as the host does.
bool isMapped(const QByteArray& libraryName) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(libraryName);
}

void moduleLoadToUnload(benchmark::State& state) {
  for (auto _ : state) {
    const auto module = KurvelTest::loadKurvelModule();
    module->unload();
  }
  // A library that stayed mapped would make every load after the first a mere count.
  if (isMapped("/libKurvel.so"))
    fail(state, "libKurvel.so stayed mapped after its unload");
}
BENCHMARK(moduleLoadToUnload)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace KurvelBench
