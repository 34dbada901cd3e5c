/*
 * Collects every run's real time and counters under its name, then prints one table laid out by
 * three fixed lists of rows. keep() files median aggregates and plain runs in separate maps;
 * printRow() reads the medians whenever any exist, and the single runs otherwise. Each row names
 * its figure, with "%s" filled by the scale's name, and what it is held against: another figure,
 * the 60 Hz frame, or, for paired rows, the "ratio" counter the benchmark reported itself. Where a
 * row has a goal, the ratio is printed as met or MISSED against it.
 */
#include "TableReporter.h"

#include "BenchDrawing.h"

#include <cstdio>

namespace KurvelBench {

// Which number a row shows: the time in microseconds, the record_states or record_bytes counter,
// or for Paired the counter named by pairedValue.
enum class Show { Time, RecordStates, RecordBytes, Paired };

// One line of the table: a figure, and what it is held against. In the names of a row of each
// scale, "%s" stands for the scale.
struct Row {
  const char* label;
  const char* figure;
  Show show;
  const char* against = "";  // another figure; null: the 60 Hz frame; "": nothing
  const char* againstLabel = "";
  double goal = 0;  // the ratio may be at most this; 0: no goal
  // Paired: the counter shown as the value, in microseconds; the ratio is the counter "ratio".
  const char* pairedValue = "";
};

namespace {

std::string figureName(const benchmark::BenchmarkReporter::Run& run) {
  const benchmark::BenchmarkName& name = run.run_name;
  // Built from the function name and arguments only, so the median of a repeated benchmark and a
  // single run of it get the same key, matching the figure strings of the rows.
  return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

// One frame at 60 Hz is about 16,667 microseconds.
constexpr double kFrameMicroseconds = 1e6 / 60.0;

// Figures that do not depend on the drawing.
const Row kCommonRows[] = {
    {"keystroke, bare QLineEdit (floor)", "keystrokeBareLineEdit", Show::Time},
    {"click, bare tool buttons (floor)", "clickBareToolButtons", Show::Time},
    {"module load -> initApp -> unload", "moduleLoadToUnload", Show::Time},
};

// Upper bounds on a paired ratio: 1.25 lets a keystroke with write-back cost at most a quarter
// more than the bare line edit.
constexpr double kKeystrokeGoal = 1.25;
constexpr double kOpenGoal = 1.2;

// Printed once for each scale, with "%s" in the label, the figure and the against name replaced by
// that scale's name.
const Row kRowsOfEachScale[] = {
    {"%s: keystroke + write-back, new text", "keystrokeWriteBack/newText/%s", Show::Time,
     "keystrokeBareLineEdit", "floor"},
    {"%s: keystroke + write-back, existing text", "keystrokeWriteBack/existingText/%s",
     Show::Time, "keystrokeBareLineEdit", "floor"},
    {"%s:   paired batches, new text", "keystrokeAgainstFloor/newText/%s", Show::Paired, "",
     "floor", kKeystrokeGoal, "writeback_us"},
    {"%s:   paired batches, existing text", "keystrokeAgainstFloor/existingText/%s",
     Show::Paired, "", "floor", kKeystrokeGoal, "writeback_us"},
    {"%s: alignment click (2 writes)", "alignmentClick/%s", Show::Time, "clickBareToolButtons",
     "floor"},
    {"%s: combo choice, bare combo box (floor)", "comboChoiceBare/%s", Show::Time},
    {"%s: shape font, first of a showing (2 writes)", "shapeFontFirstOfShowing/%s", Show::Time,
     "comboChoiceBare/%s", "floor"},
    {"%s: shape font, later choice (1 write)", "shapeFontLater/%s", Show::Time,
     "comboChoiceBare/%s", "floor"},
    {"%s: open, form + lists + first frame (floor)", "openFormFloor/%s", Show::Time, nullptr,
     "60 Hz frame"},
    {"%s: open: construct + load + first frame", "openDialogToFirstFrame/%s", Show::Time,
     "openFormFloor/%s", "floor"},
    {"%s:   paired opens", "openAgainstFloor/%s", Show::Paired, "", "floor", kOpenGoal,
     "dialog_us"},
    // The times are for information: the undo runs the same instructions after any number of
    // keystrokes, but memory saved at the first keystroke is colder after a long edit, by an
    // amount that depends on the machine's caches. A record that grew with the keystrokes would
    // show in its states and bytes, and make the undo a thousand times longer.
    {"%s: undo after 10 keystrokes", "undoAfterKeystrokes/10/%s", Show::Time},
    {"%s: undo after 1,000 keystrokes", "undoAfterKeystrokes/1000/%s", Show::Time,
     "undoAfterKeystrokes/10/%s", "after 10"},
    {"%s: undo after 10,000 keystrokes", "undoAfterKeystrokes/10000/%s", Show::Time,
     "undoAfterKeystrokes/10/%s", "after 10"},
    {"%s: undo record after 10 keystrokes", "undoAfterKeystrokes/10/%s", Show::RecordStates},
    {"%s: undo record after 10,000 keystrokes", "undoAfterKeystrokes/10000/%s",
     Show::RecordStates, "undoAfterKeystrokes/10/%s", "after 10", 1.0},
    {"%s: undo record memory after 10 keystrokes", "undoAfterKeystrokes/10/%s",
     Show::RecordBytes},
    {"%s: undo record memory after 10,000 keystrokes", "undoAfterKeystrokes/10000/%s",
     Show::RecordBytes, "undoAfterKeystrokes/10/%s", "after 10", 1.0},
};

// The keystroke on a workstation's drawing against the same keystroke on today's.
const Row kRowsAcrossScales[] = {
    {"keystroke, workstation vs today, new text", "keystrokeAcrossScales/newText", Show::Paired,
     "", "today", 1.1, "workstation_us"},
    {"keystroke, workstation vs today, existing text", "keystrokeAcrossScales/existingText",
     Show::Paired, "", "today", 1.1, "workstation_us"},
};

// The name with "%s" replaced by the scale's name.
std::string forScale(const char* name, const char* scale) {
  // Only the first "%s" is replaced; a name without one, as in the common rows, comes back
  // unchanged.
  std::string text = name;
  const std::size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, scale);
}

double counter(const TableReporter::Figure& figure, const char* name) {
  const auto found = figure.counters.find(name);
  // A counter the run did not report reads as 0.
  return found == figure.counters.end() ? 0.0 : found->second;
}

double valueOf(const TableReporter::Figure& figure, const Row& row) {
  switch (row.show) {
  case Show::Time:
    return figure.microseconds;
  case Show::RecordStates:
    return counter(figure, "record_states");
  case Show::RecordBytes:
    return counter(figure, "record_bytes");
  case Show::Paired:
    return counter(figure, row.pairedValue);
  }
  // Reached only for a value outside the four listed.
  return 0.0;
}

std::string formatValue(double value, Show show) {
  char text[32];
  // Example: 1500 microseconds prints "1.50 ms" and 999 prints "999.00 us"; a count of 1 prints "1
  // state", any other count "states".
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

// Shared by the heading and every row so that the columns line up.
constexpr int kLabelWidth = 54;

void printRatio(const char* against, double ratio, double goal) {
  // The widths, 18 for the label and 7 for the ratio, match the heading printed in Finalize.
  std::printf("   %-18s %7.2f", against, ratio);
  if (goal > 0)
    std::printf("  <= %.2f %s", goal, ratio <= goal ? "met" : "MISSED");
}

}  // namespace

bool TableReporter::ReportContext(const Context& context) {
  // With tableOnly the context is not printed, and true is returned so the runs go ahead.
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
    // Without tableOnly the console report has already shown the error; either way a failed run
    // adds no figure.
    if (m_tableOnly)
      std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
    return;
  }
  Figure figure;
  // The adjusted time is in the run's own unit; dividing by the unit's multiplier gives seconds.
  // Example: 2.5 in milliseconds is 2.5 / 1000 * 1e6 = 2500 microseconds.
  figure.microseconds =
      run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
  for (const auto& [name, counter] : run.counters)
    figure.counters[name] = counter.value;
  // Of the aggregates only the median is kept; its repetition count goes into the table's heading.
  if (run.run_type == Run::RT_Aggregate) {
    if (run.aggregate_name == "median") {
      m_medians[figureName(run)] = figure;
      m_repetitions = static_cast<int>(run.repetitions);
    }
  } else {
    m_singles[figureName(run)] = figure;
  }
}

void TableReporter::printRow(const Row& row, const char* scale) const {
  // Once any median exists the whole table uses medians, and single runs are ignored.
  const std::map<std::string, Figure>& figures = m_medians.empty() ? m_singles : m_medians;
  const auto figure = figures.find(forScale(row.figure, scale));
  // A row whose figure did not run, or failed, is left out entirely.
  if (figure == figures.end())
    return;
  const double value = valueOf(figure->second, row);
  std::printf("%-*s %12s", kLabelWidth, forScale(row.label, scale).c_str(),
              formatValue(value, row.show).c_str());
  if (row.show == Show::Paired) {
    printRatio(row.againstLabel, counter(figure->second, "ratio"), row.goal);
  } else if (!row.against) {
    // A null against means the value is measured in frames at 60 Hz.
    printRatio(row.againstLabel, value / kFrameMicroseconds, row.goal);
  } else if (const auto other = figures.find(forScale(row.against, scale));
             other != figures.end()) {
    // The reference is read with the row's own Show, so a states row divides states by states and
    // a bytes row bytes by bytes.
    const double reference = valueOf(other->second, row);
    // With a zero or missing reference the line ends after the value, with no ratio.
    if (reference > 0)
      printRatio(row.againstLabel, value / reference, row.goal);
  }
  std::printf("\n");
}

void TableReporter::Finalize() {
  const bool medians = !m_medians.empty();
  // With nothing kept there is no heading and no table.
  if ((medians ? m_medians : m_singles).empty())
    return;
  std::printf("\n%s\n", medians ? ("Medians of " + std::to_string(m_repetitions) +
                                   " repetitions").c_str()
                                : "Single runs (use --benchmark_repetitions for medians)");
  std::printf("%-*s %12s   %-18s %7s  %s\n", kLabelWidth, "figure", "value", "against", "ratio",
              "goal");
  for (const Row& row : kCommonRows)
    printRow(row, "");
  // Every row of each scale is printed for the first scale in kScales, then again for the next.
  for (const Scale* scale : kScales) {
    for (const Row& row : kRowsOfEachScale)
      printRow(row, scale->name);
  }
  for (const Row& row : kRowsAcrossScales)
    printRow(row, "");
  std::fflush(stdout);
}

}  // namespace KurvelBench
