#pragma once

#include "BenchDrawing.h"
#include "Dlg_QT_Kurvel.h"

#include "KwDocument.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

namespace KurvelBench {

// The C locale, no dialog driver, and problems of the stand-in host counted as failures; after
// the QApplication exists.
void prepareApplication();

// The benchmarks of each scale; main registers them once it has read the flags. A smoke run
// makes each run as little as it can.
void registerEditBenchmarks(bool smoke);
void registerOpenBenchmarks();
void registerUndoBenchmarks(bool smoke);

// Registers the benchmark once for the scale, named "<name>/<scale>"; the body gets the state,
// the scale and the given arguments.
template <class Body, class... Args>
benchmark::internal::Benchmark* registerAtScale(const Scale& scale, const std::string& name,
                                                Body body, Args... args) {
  return benchmark::RegisterBenchmark((name + "/" + scale.name).c_str(), body, scale, args...);
}

// The processor time of this thread, in seconds: other processes do not inflate it, so that
// figures taken in turn on a busy machine stay comparable.
double threadSeconds();

// Ends the benchmark with an error; the program then exits with a failure status, so that a
// smoke run that measured the wrong thing fails.
void fail(benchmark::State& state, const std::string& why);
int failures();

// Shows the widget and processes events until it has painted its first frame; false when no
// frame came within a few seconds.
bool showUntilPainted(QWidget& widget);

// Brings the widget's window to the front, as the window that has the platform's focus, and
// gives the widget the keyboard focus. The toolkit does more for a keystroke in that window (the
// input method follows its cursor) than in a window behind it, so that widgets typed into in turn
// must each be brought to the front first. False when the window did not come to the front.
bool activate(QWidget& widget);

// The "Curved Text" dialog as the command opens it: constructed, loaded from the text and shown.
std::unique_ptr<Dlg_QT_Kurvel> openDialog(benchmark::State& state, const OdDbObjectId& textId,
                                          bool existing);

// Counts the complete writes of the timed work: each write ends in one graphics flush, and each
// write into a new text is bracketed once. Work outside the timing is run through uncounted().
class WriteCounter {
public:
  explicit WriteCounter(KwDatabase& database);

  template <class Work> void uncounted(Work&& work) {
    const std::size_t flushes = m_database.flushCount();
    const int brackets = m_database.beginUpdates();
    work();
    m_uncountedFlushes += m_database.flushCount() - flushes;
    m_uncountedBrackets += m_database.beginUpdates() - brackets;
  }

  // Reports writes (and brackets, for a new text) per iteration as counters; fails the benchmark
  // unless every iteration made exactly writesPerIteration writes.
  void report(benchmark::State& state, int writesPerIteration, bool bracketed = false) const;

private:
  KwDatabase& m_database;
  std::size_t m_flushesAtStart;
  int m_bracketsAtStart;
  std::size_t m_uncountedFlushes = 0;
  int m_uncountedBrackets = 0;
};

}  // namespace KurvelBench
