/*
 * Helpers the benchmarks share: process setup, a per-thread processor clock, failure counting,
 * waiting for a widget to paint or take focus, opening the dialog, and counting database writes.
 * Host problems and fail() both raise one counter, which failures() hands to main for its exit
 * status. showUntilPainted and activate both spin the event loop against the same deadline. A
 * WriteCounter takes the database's flush and bracket counts when it is built, and report() checks
 * what changed since then, less what uncounted work added, against the expected writes per
 * iteration.
 */
#include "BenchSupport.h"

#include "KwDialogDriver.h"
#include "KwHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <clocale>
#include <ctime>
#include <iostream>

namespace KurvelBench {

namespace {

// Raised by the problem reporter and by fail(); read only through failures().
int g_failures = 0;

// Notes that the widget has painted.
class PaintWatcher : public QObject {
public:
  bool painted() const { return m_painted; }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      m_painted = true;
    // Returning false lets the paint event still reach the widget.
    return false;
  }

private:
  bool m_painted = false;
};

// Milliseconds that showUntilPainted and activate each wait before giving up.
constexpr int kDeadlineMs = 5000;

}  // namespace

void prepareApplication() {
  // Both the C library and Qt get the C locale.
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
  KwHost::setProblemReporter([](const QString& problem) {
    ++g_failures;
    std::cerr << "stand-in host: " << problem.toStdString() << '\n';
  });
  KwHost::setDialogDriver(nullptr);
}

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Seconds and nanoseconds combined into one double of seconds.
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void fail(benchmark::State& state, const std::string& why) {
  ++g_failures;
  state.SkipWithError(why.c_str());
}

int failures() { return g_failures; }

bool showUntilPainted(QWidget& widget) {
  PaintWatcher watcher;
  widget.installEventFilter(&watcher);
  widget.show();
  QApplication::setActiveWindow(&widget);
  QElapsedTimer waited;
  waited.start();
  // The whole frame is painted inside the one event that paints the top-level widget.
  while (!watcher.painted() && waited.elapsed() < kDeadlineMs)
    QCoreApplication::processEvents();
  // The watcher is a local, so the filter must come off before it is destroyed.
  widget.removeEventFilter(&watcher);
  return watcher.painted();
}

bool activate(QWidget& widget) {
  QWidget* const window = widget.window();
  window->activateWindow();
  QElapsedTimer waited;
  waited.start();
  // Compares against the native window handle, since focusWindow() reports a QWindow, not a
  // widget.
  while (QGuiApplication::focusWindow() != window->windowHandle()
         && waited.elapsed() < kDeadlineMs)
    QCoreApplication::processEvents();
  // Keyboard focus is set even after a timeout; the result reports only whether the window reached
  // the front.
  widget.setFocus();
  return QGuiApplication::focusWindow() == window->windowHandle();
}

std::unique_ptr<Dlg_QT_Kurvel> openDialog(benchmark::State& state, const OdDbObjectId& textId,
                                          bool existing) {
  auto dialog = std::make_unique<Dlg_QT_Kurvel>(nullptr);
  dialog->m_bExisting = existing;
  dialog->setKurvelId(textId);
  // The error is recorded but the dialog is still returned, so the caller always gets an object to
  // own.
  if (!showUntilPainted(*dialog))
    fail(state, "the dialog painted no frame");
  return dialog;
}

// Baselines are taken here, so writes made earlier, such as building the drawing or opening the
// dialog, are not counted.
WriteCounter::WriteCounter(KwDatabase& database)
    : m_database(database),
      m_flushesAtStart(database.flushCount()),
      m_bracketsAtStart(database.beginUpdates()) {}

void WriteCounter::report(benchmark::State& state, int writesPerIteration, bool bracketed) const {
  const double iterations = static_cast<double>(state.iterations());
  const double writes =
      static_cast<double>(m_database.flushCount() - m_flushesAtStart - m_uncountedFlushes);
  const double brackets =
      static_cast<double>(m_database.beginUpdates() - m_bracketsAtStart - m_uncountedBrackets);
  state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
  if (bracketed)
    state.counters["brackets"] = benchmark::Counter(brackets, benchmark::Counter::kAvgIterations);
  // Example: 1 write per iteration over 1000 iterations needs exactly 1000 writes; only when that
  // holds are brackets checked, and they must then equal writes when bracketed and be 0 otherwise.
  if (writes != writesPerIteration * iterations)
    fail(state, "expected " + std::to_string(writesPerIteration) + " writes per iteration, got " +
                    std::to_string(writes / iterations));
  else if (brackets != (bracketed ? writes : 0.0))
    fail(state, "expected one update bracket per write into a new text, and none otherwise");
}

}  // namespace KurvelBench
