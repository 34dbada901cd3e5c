#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace KurvelBench {

struct Row;

// The console report (unless tableOnly), then one table of the figures that matter: each
// benchmark's median when it ran repeatedly (its single result otherwise), the ratios between them
// and the goals; the figures of the drawing at each scale, then those across the scales. With
// tableOnly, errors of benchmarks still go to the error output.
class TableReporter : public benchmark::ConsoleReporter {
public:
  TableReporter(OutputOptions options, bool tableOnly)
      : ConsoleReporter(options), m_tableOnly(tableOnly) {}

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  struct Figure {
    double microseconds = 0;
    std::map<std::string, double> counters;
  };

private:
  void keep(const Run& run);
  void printRow(const Row& row, const char* scale) const;

  std::map<std::string, Figure> m_medians;
  std::map<std::string, Figure> m_singles;
  int m_repetitions = 1;
  bool m_tableOnly;
};

}  // namespace KurvelBench
