// Every operation of the drawing and the host that a command road passes through is made to
// fail in turn: the command reports the failure and leaves the drawing as it found it, apart from
// work it had finished before (a reactive text whose insert was complete).
#include "RoadTest.h"

#include "DrawingState.h"
#include "KwDialogDriver.h"
#include "OdFault.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace KurvelTest {
namespace {

constexpr int kRan = 5100;
constexpr int kFailed = -5001;

// Operations whose failure the host turns into a status of its own request, which the command
// takes as "no value": such a failure never reaches the command, which goes on and succeeds.
bool hostAbsorbs(const std::string& operation) {
  return operation == "OdDbDatabase::getSysVar";  // inside CKwInput::GetSystemVariable
}

// The objects whose state differs, apart from the entity lists of blocks (which only follow the
// entities that differ).
std::set<OdDbHandle> changedObjects(const OdDbSnapshot& before, const OdDbSnapshot& after) {
  std::set<OdDbHandle> changed;
  for (const OdDbSnapshot* side : {&before, &after})
    for (const auto& [handle, object] : side->objects) {
      const OdDbSnapshot* other = side == &before ? &after : &before;
      auto match = other->objects.find(handle);
      if (object.className != "OdDbBlockTableRecord"
          && (match == other->objects.end() || match->second != object))
        changed.insert(handle);
    }
  return changed;
}

struct CleanRun {
  std::size_t faultPoints = 0;
  std::size_t dialogEnded = 0;  // fault points passed when the dialog had closed
  OdDbSnapshot outcome;
};

// Each road without failures: the command succeeds, keeps or leaves the drawing as the road
// says, and leaves nothing open. Valgrind's memcheck runs one of these (see CMakeLists.txt).
class CleanRoad : public RoadTest, public ::testing::WithParamInterface<Road> {};

TEST_P(CleanRoad, runsToItsEnd) {
  const Road& road = GetParam();
  const OdDbSnapshot before = prepare(road);
  EXPECT_EQ(drive(road), kRan);
  const OdDbSnapshot after = savedState(db());
  EXPECT_EQ(after != before, road.keepsItsWork) << odDbSnapshotDiff(before, after);
  EXPECT_EQ(leftOpen(), "");
}

class FaultSweep : public RoadTest, public ::testing::WithParamInterface<Road> {
protected:
  // Runs the road without failures, checks that it does what it should and counts its calls.
  CleanRun runClean() {
    const Road& road = GetParam();
    const OdDbSnapshot before = prepare(road);
    const std::size_t start = OdFault::calls();
    recordClosedBrackets();
    EXPECT_EQ(drive(road), kRan);
    CleanRun run;
    run.faultPoints = OdFault::calls() - start;
    run.dialogEnded = faultPointsWhenDialogEnded() ? faultPointsWhenDialogEnded() - start : 0;
    run.outcome = savedState(db());
    EXPECT_EQ(run.outcome != before, road.keepsItsWork) << odDbSnapshotDiff(before, run.outcome);
    EXPECT_EQ(leftOpen(), "");
    return run;
  }

  // Runs the road with its k-th call failing; what went wrong, or "".
  std::string runFailingAt(std::size_t k, const CleanRun& clean, std::string& operation) {
    startOver();
    const Road& road = GetParam();
    const OdDbSnapshot before = prepare(road);
    OdFault::failAt(k);
    const int status = drive(road);
    operation = OdFault::lastFailed();
    OdFault::reset();
    if (operation.empty())
      return "no call failed";
    std::string wrong = leftOpen();
    const OdDbSnapshot after = savedState(db());
    const OdDbSnapshot& expected =
        drawingAfterFailure(road, before, k, &ClosedBracket::faultPoints);
    if (status == kRan && hostAbsorbs(operation)) {
      if (after != clean.outcome)
        wrong += "the run differs from a clean one:\n" + odDbSnapshotDiff(clean.outcome, after);
      return wrong;
    }
    if (status != kFailed)
      wrong += "Execute gave " + std::to_string(status) + "; ";
    const bool undoingCancel = !road.keepsItsWork && clean.dialogEnded && k > clean.dialogEnded;
    if (after == expected)
      return wrong;
    if (!undoingCancel)
      return wrong + "the drawing is not as expected:\n" + odDbSnapshotDiff(expected, after);
    return wrong + failedUndoTrace(operation, before, after);
  }

  // The operation that takes back a cancelled dialog failed itself. It cannot take back its own
  // part, but every other part must still be taken back: a failed undo leaves its record for the
  // user's next undo, any other failed step leaves at most the one object it was working on.
  std::string failedUndoTrace(const std::string& operation, const OdDbSnapshot& before,
                              const OdDbSnapshot& after) {
    if (operation == "OdDbDatabase::undo") {
      if (!db().hasUndoRecord())
        return "a failed undo dropped its undo record; ";
      db().undo();
      const OdDbSnapshot undone = savedState(db());
      return undone == before ? ""
                              : "the kept undo record does not restore the drawing:\n"
                                    + odDbSnapshotDiff(before, undone);
    }
    if (changedObjects(before, after).size() <= 1)
      return "";
    return "a failed step of the cancel stopped the others:\n" + odDbSnapshotDiff(before, after);
  }
};

TEST_P(FaultSweep, everyFailingCallEndsInMinus5001LeavingOnlyFinishedWork) {
  const auto started = std::chrono::steady_clock::now();
  const CleanRun clean = runClean();
  ASSERT_GT(clean.faultPoints, 0u);
  std::vector<std::string> problems;
  std::set<std::string> operations;
  for (std::size_t k = 1; k <= clean.faultPoints; ++k) {
    std::string operation;
    const std::string wrong = runFailingAt(k, clean, operation);
    operations.insert(operation);
    if (!wrong.empty())
      problems.push_back("call " + std::to_string(k) + " (" + operation + "): " + wrong);
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " of " << clean.faultPoints
                                << " failing calls went wrong:\n" << firstLines(problems);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("[ sweep    ] %s: %zu calls failed in turn, %zu operations, %.1f s\n",
              GetParam().name, clean.faultPoints, operations.size(), seconds);
}

// The steps that take back a cancelled new text are independent: one that fails must not keep the
// others from running.
struct RollbackStepCase {
  const char* name;
  const char* failingOperation;  // the first call of it after the dialog was cancelled fails
  bool textStays;                // whether the failed step was the one that removes the text
};

void PrintTo(const RollbackStepCase& c, std::ostream* out) { *out << c.name; }

class RollbackSteps : public RoadTest, public ::testing::WithParamInterface<RollbackStepCase> {};

TEST_P(RollbackSteps, aFailingStepLeavesOnlyItsOwnObjectBehind) {
  const Road& road = sweptRoads()[1];  // a new text on an arc, edited, then cancelled
  ASSERT_EQ(std::string(road.name), "arcEditsCancel");
  // Styles that come before the one the dialog changes, so that reading them comes first.
  drawing().trueTypeStyle("Annotation", "Arial");
  const OdDbSnapshot before = prepare(road);
  KwHost::ScopedDialogDriver driver([&road](CKwDialog& dialog) {
    for (const DialogStep& step : road.dialogSteps)
      if (dialog.isVisible())
        step(dialog);
    OdFault::failOn(GetParam().failingOperation);
  });
  EXPECT_EQ(runCommand("CURVEDTEXT"), kFailed);
  EXPECT_STREQ(OdFault::lastFailed(), GetParam().failingOperation);
  OdFault::reset();
  EXPECT_EQ(leftOpen(), "");
  const OdDbSnapshot after = savedState(db());
  const std::set<OdDbHandle> changed = changedObjects(before, after);
  EXPECT_EQ(changed.size(), GetParam().textStays ? 1u : 0u) << odDbSnapshotDiff(before, after);
  for (OdDbHandle handle : changed)
    EXPECT_EQ(after.objects.at(handle).className, "OdDbArcAlignedText");
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, RollbackSteps,
    ::testing::Values(RollbackStepCase{"failedEraseStillRestoresTheStyles", "OdDbObject::erase",
                                       true},
                      RollbackStepCase{"failedStyleReadStillRestoresTheOtherStyles",
                                       "OdDbObjectId::openObject", false}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Roads, CleanRoad, ::testing::ValuesIn(sweptRoads()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Roads, FaultSweep, ::testing::ValuesIn(sweptRoads()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KurvelTest
