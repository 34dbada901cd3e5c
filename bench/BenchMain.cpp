#include "BenchSupport.h"
#include "HostEnvironment.h"
#include "TableReporter.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace {

// Takes the program's own flag out of the arguments: true when it was given.
bool takeFlag(int& argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0) {
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      return true;
    }
  }
  return false;
}

}  // namespace

// --table_only: print only the closing table, not the report of every run.
// --smoke: run every benchmark as briefly as it goes, to see that each measures what it should.
int main(int argc, char** argv) {
  KurvelTest::prepareProcess();
  const bool tableOnly = takeFlag(argc, argv, "--table_only");
  const bool smoke = takeFlag(argc, argv, "--smoke");
  KurvelBench::registerEditBenchmarks(smoke);
  KurvelBench::registerOpenBenchmarks();
  KurvelBench::registerUndoBenchmarks(smoke);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  QApplication application(argc, argv);
  KurvelBench::prepareApplication();
  const auto color = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                           : benchmark::ConsoleReporter::OO_Tabular;
  KurvelBench::TableReporter reporter(color, tableOnly);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return KurvelBench::failures() == 0 ? 0 : 1;
}
