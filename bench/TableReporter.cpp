#include "TableReporter.h"

#include <cstdio>

namespace KurvelBench {

namespace {

std::string figureName(const benchmark::BenchmarkReporter::Run& run) {
  const benchmark::BenchmarkName& name = run.run_name;
  return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

constexpr double kFrameMicroseconds = 1e6 / 60.0;

enum class Show { Time, RecordStates, RecordBytes, Ratio };

// One line of the table: a figure, and what it is held against.
struct Row {
  const char* label;
  const char* figure;
  Show show;
  const char* against = "";  // another figure; null: the 60 Hz frame; "": nothing
  const char* againstLabel = "";
  double goal = 0;  // the ratio may be at most this; 0: no goal
};

const Row kRows[] = {
    {"keystroke, bare QLineEdit (floor)", "keystrokeBareLineEdit", Show::Time},
    {"keystroke + write-back, new text", "keystrokeWriteBack/newText", Show::Time,
     "keystrokeBareLineEdit", "floor"},
    {"keystroke + write-back, existing text", "keystrokeWriteBack/existingText", Show::Time,
     "keystrokeBareLineEdit", "floor"},
    {"  paired batches, new text", "keystrokeAgainstFloor/newText", Show::Ratio, "", "floor", 1.5},
    {"  paired batches, existing text", "keystrokeAgainstFloor/existingText", Show::Ratio, "",
     "floor", 1.5},
    {"click, bare tool buttons (floor)", "clickBareToolButtons", Show::Time},
    {"alignment click (2 writes)", "alignmentClick", Show::Time, "clickBareToolButtons", "floor"},
    {"combo choice, bare combo box (floor)", "comboChoiceBare", Show::Time},
    {"shape font, first of a showing (2 writes)", "shapeFontFirstOfShowing", Show::Time,
     "comboChoiceBare", "floor"},
    {"shape font, later choice (1 write)", "shapeFontLater", Show::Time,
     "comboChoiceBare", "floor"},
    {"open: construct + load + first frame", "openDialogToFirstFrame", Show::Time, nullptr,
     "60 Hz frame", 1.0},
    {"module load -> initApp -> unload", "moduleLoadToUnload", Show::Time},
    {"undo after 10 keystrokes", "undoAfterKeystrokes/10", Show::Time},
    {"undo after 1,000 keystrokes", "undoAfterKeystrokes/1000", Show::Time,
     "undoAfterKeystrokes/10", "after 10"},
    // The undo runs the same instructions after any number of keystrokes, but the state it
    // restores was saved at the first one: the longer the edit, the colder that memory, which
    // costs a few microseconds and no more. A record that grew with the keystrokes would make the
    // undo a thousand times longer.
    {"undo after 10,000 keystrokes", "undoAfterKeystrokes/10000", Show::Time,
     "undoAfterKeystrokes/10", "after 10", 2.0},
    {"undo record after 10 keystrokes", "undoAfterKeystrokes/10", Show::RecordStates},
    {"undo record after 10,000 keystrokes", "undoAfterKeystrokes/10000", Show::RecordStates,
     "undoAfterKeystrokes/10", "after 10", 1.0},
    {"undo record memory after 10 keystrokes", "undoAfterKeystrokes/10", Show::RecordBytes},
    {"undo record memory after 10,000 keystrokes", "undoAfterKeystrokes/10000", Show::RecordBytes,
     "undoAfterKeystrokes/10", "after 10", 1.0},
};

double counter(const TableReporter::Figure& figure, const char* name) {
  const auto found = figure.counters.find(name);
  return found == figure.counters.end() ? 0.0 : found->second;
}

double valueOf(const TableReporter::Figure& figure, Show show) {
  switch (show) {
  case Show::Time:
    return figure.microseconds;
  case Show::RecordStates:
    return counter(figure, "record_states");
  case Show::RecordBytes:
    return counter(figure, "record_bytes");
  case Show::Ratio:
    return counter(figure, "writeback_us");
  }
  return 0.0;
}

std::string formatValue(double value, Show show) {
  char text[32];
  if (show == Show::RecordStates)
    std::snprintf(text, sizeof text, "%.0f state%s", value, value == 1.0 ? "" : "s");
  else if (show == Show::RecordBytes)
    std::snprintf(text, sizeof text, "%.0f bytes", value);
  else if (value >= 1000.0)
    std::snprintf(text, sizeof text, "%.2f ms", value / 1000.0);
  else
    std::snprintf(text, sizeof text, "%.2f us", value);
  return text;
}

void printRatio(const char* against, double ratio, double goal) {
  std::printf("   %-18s %7.2f", against, ratio);
  if (goal > 0)
    std::printf("  <= %.1f %s", goal, ratio <= goal ? "met" : "MISSED");
}

}  // namespace

bool TableReporter::ReportContext(const Context& context) {
  return m_tableOnly || ConsoleReporter::ReportContext(context);
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  if (!m_tableOnly)
    ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs)
    keep(run);
}

void TableReporter::keep(const Run& run) {
  if (run.error_occurred) {
    if (m_tableOnly)
      std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
    return;
  }
  Figure figure;
  figure.microseconds =
      run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
  for (const auto& [name, counter] : run.counters)
    figure.counters[name] = counter.value;
  if (run.run_type == Run::RT_Aggregate) {
    if (run.aggregate_name == "median") {
      m_medians[figureName(run)] = figure;
      m_repetitions = static_cast<int>(run.repetitions);
    }
  } else {
    m_singles[figureName(run)] = figure;
  }
}

void TableReporter::Finalize() {
  const bool medians = !m_medians.empty();
  const std::map<std::string, Figure>& figures = medians ? m_medians : m_singles;
  if (figures.empty())
    return;
  std::printf("\n%s\n", medians ? ("Medians of " + std::to_string(m_repetitions) +
                                   " repetitions").c_str()
                                : "Single runs (use --benchmark_repetitions for medians)");
  std::printf("%-42s %12s   %-18s %7s  %s\n", "figure", "value", "against", "ratio", "goal");
  for (const Row& row : kRows) {
    const auto figure = figures.find(row.figure);
    if (figure == figures.end())
      continue;
    const double value = valueOf(figure->second, row.show);
    std::printf("%-42s %12s", row.label, formatValue(value, row.show).c_str());
    if (row.show == Show::Ratio) {
      printRatio(row.againstLabel, counter(figure->second, "ratio"), row.goal);
    } else if (!row.against) {
      printRatio(row.againstLabel, value / kFrameMicroseconds, row.goal);
    } else if (const auto other = figures.find(row.against); other != figures.end()) {
      const double reference = valueOf(other->second, row.show);
      if (reference > 0)
        printRatio(row.againstLabel, value / reference, row.goal);
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace KurvelBench
