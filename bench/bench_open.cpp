// Opening the "Curved Text" dialog on today's drawing and on a workstation's, against the
// toolkit's floor of the same open; and loading the module through unloading it.
#include "BenchSupport.h"

#include "KurvelModule.h"
#include "ui_Dlg_QT_Kurvel.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>

namespace KurvelBench {
namespace {

// The entries that the dialog shows once it is open on the edited text.
struct ShownEntries {
  int font = -1;
  int style = -1;
  int color = -1;
};

// The floor of the open: the dialog's form on a host dialog with the dialog's window flags, its
// font box filled by the host widget itself, its style box given the drawing's style names, and
// the entries that the dialog shows made current. No code of the module runs: whatever the
// dialog's open costs above this, the module answers for.
class BareForm : public CKwDialog, public Ui::Dlg_QT_Kurvel {
public:
  BareForm(const QStringList& styleNames, const ShownEntries& shown)
      : CKwDialog(nullptr, true,
                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    fontComboBox->loadFonts(true, false);
    fontComboBox->setCurrentIndex(shown.font);
    txStyle->addItems(styleNames);
    txStyle->setCurrentIndex(shown.style);
    color->setCurrentIndex(shown.color);
  }
};

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A drawing of the scale with the command's undo record open, and what the floor needs to look
// as the dialog does on it: the style names and the entries shown, taken from one open of the
// dialog outside the timing.
class OpenBench {
public:
  OpenBench(benchmark::State& state, const Scale& scale)
      : m_state(state), m_scale(scale), m_drawing(scale), m_styleNames(sortedStyleNames(scale)) {
    m_drawing.db().startUndoRecord();
    const auto dialog = openDialog(state, m_drawing.textId(), true);
    m_shown = {dialog->fontComboBox->currentIndex(), dialog->txStyle->currentIndex(),
               dialog->color->currentIndex()};
  }

  // Each makes its window, fills it and shows it until the first frame, then takes it down;
  // returns how long the making and showing took by the clock.
  double floorOpen(double (*clock)()) {
    return openToFirstFrame(clock,
                            [&] { return std::make_unique<BareForm>(m_styleNames, m_shown); });
  }

  double dialogOpen(double (*clock)()) {
    return openToFirstFrame(clock, [&] {
      auto dialog = std::make_unique<Dlg_QT_Kurvel>(nullptr);
      dialog->m_bExisting = true;
      dialog->setKurvelId(m_drawing.textId());
      return dialog;
    });
  }

private:
  template <class Make> double openToFirstFrame(double (*clock)(), Make make) {
    const double start = clock();
    auto window = make();
    const bool painted = showUntilPainted(*window);
    const double seconds = clock() - start;
    if (!painted)
      fail(m_state, "the window painted no frame");
    if (window->fontComboBox->count() != m_scale.trueTypeFaces + m_scale.shapeFonts
        || window->txStyle->count() != m_scale.textStyles)
      fail(m_state, "the window did not list the drawing's fonts and styles");
    window.reset();
    QCoreApplication::processEvents();
    return seconds;
  }

  benchmark::State& m_state;
  const Scale& m_scale;
  BenchDrawing m_drawing;
  QStringList m_styleNames;
  ShownEntries m_shown;
};

// The toolkit's floor of the open, on its own.
void openFormFloor(benchmark::State& state, const Scale& scale) {
  OpenBench bench(state, scale);
  for (auto _ : state)
    state.SetIterationTime(bench.floorOpen(wallSeconds));
}

// Construction, the load from the text and showing, until the first frame is painted.
void openDialogToFirstFrame(benchmark::State& state, const Scale& scale) {
  OpenBench bench(state, scale);
  for (auto _ : state)
    state.SetIterationTime(bench.dialogOpen(wallSeconds));
}

// The ratio that the open's goal is about: the floor and the dialog open in turn, each timed in
// this thread's processor time, which other processes do not inflate.
void openAgainstFloor(benchmark::State& state, const Scale& scale) {
  OpenBench bench(state, scale);
  double floorSeconds = 0;
  double dialogSeconds = 0;
  for (auto _ : state) {
    floorSeconds += bench.floorOpen(threadSeconds);
    dialogSeconds += bench.dialogOpen(threadSeconds);
  }
  const double opens = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floorSeconds / opens * 1e6;
  state.counters["dialog_us"] = dialogSeconds / opens * 1e6;
  state.counters["ratio"] = floorSeconds > 0 ? dialogSeconds / floorSeconds : 0;
}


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

void registerOpenBenchmarks() {
  for (const Scale* scale : kScales) {
    registerAtScale(*scale, "openFormFloor", openFormFloor)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    registerAtScale(*scale, "openDialogToFirstFrame", openDialogToFirstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    registerAtScale(*scale, "openAgainstFloor", openAgainstFloor)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace KurvelBench
