// The SDK allocator yields nothing at each of its calls in turn: while the module is loaded and
// started, and along whole command roads from the dialog's construction to the command's end.
#include "RoadTest.h"

#include "DrawingState.h"
#include "OdAlloc.h"

#include <QApplication>

#include <cstdio>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace KurvelTest {
namespace {

constexpr int kFailed = -5001;

bool curvedTextRegistered() {
  OdEdCommandStackPtr stack = odedRegCmds();
  return stack && !stack->lookupCmd(OdString(L"CURVEDTEXT")).isNull();
}

// Memory crosses between the SDK allocator and the C++ runtime in both directions, so counting
// odrxAlloc against odrxFree cannot show a leak; LeakSanitizer can, in the sanitizer build.
void expectNoLeakSoFar() {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found leaks (see above)";
#endif
}

// Makes the k-th allocation from now fail and clears that again when it goes.
class FailingAllocation {
public:
  explicit FailingAllocation(std::size_t k) { OdAllocControl::failAllocation(k); }
  ~FailingAllocation() { OdAllocControl::failAllocation(0); }
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
};

// How many allocations a load makes depends on what the process did before (the SDK makes its
// command stack on first use), so the sweep fails them in turn until a load no longer reaches the
// failing one.
TEST(ModuleAllocationSweep, aFailedLoadReportsBadAllocAndLeavesNothingRegistered) {
  std::size_t k = 1;
  for (;; ++k) {
    ASSERT_LT(k, 1000u) << "every load reaches the failing allocation";
    SCOPED_TRACE("allocation " + std::to_string(k));
    const std::size_t start = OdAllocControl::attempts();
    std::unique_ptr<OdLoadedModule> module;
    {
      FailingAllocation failing(k);
      try {
        module = loadKurvelModule();
      } catch (const std::bad_alloc&) {
      }
    }
    if (module) {
      EXPECT_LT(OdAllocControl::attempts() - start, k) << "a load went on after bad_alloc";
      break;
    }
    EXPECT_FALSE(curvedTextRegistered());
    // Whatever the failure left behind does not stand in the way of the next load.
    module = loadKurvelModule();
    EXPECT_TRUE(curvedTextRegistered());
    module.reset();
    EXPECT_FALSE(curvedTextRegistered());
  }
  expectNoLeakSoFar();
  std::printf("[ sweep    ] module load and start: %zu allocations failed in turn\n", k - 1);
}

class AllocationSweep : public RoadTest, public ::testing::WithParamInterface<Road> {
protected:
  std::size_t cleanRunAllocations() {
    const Road& road = GetParam();
    prepare(road);
    const std::size_t start = OdAllocControl::attempts();
    recordClosedBrackets();
    EXPECT_EQ(drive(road), 5100);
    return OdAllocControl::attempts() - start;
  }

  // Runs the road with its k-th allocation failing; what went wrong, or "". The document goes
  // before the widgets are counted: it owns a main widget of its own.
  std::string runFailingAt(std::size_t k, int widgetsBefore) {
    startOver();
    const Road& road = GetParam();
    const OdDbSnapshot before = prepare(road);
    int status = 0;
    {
      FailingAllocation failing(k);
      status = drive(road);
    }
    std::string wrong = leftOpen();
    if (status != kFailed)
      wrong += "Execute gave " + std::to_string(status) + "; ";
    const OdDbSnapshot after = savedState(db());
    const OdDbSnapshot& expected =
        drawingAfterFailure(road, before, k, &ClosedBracket::allocations);
    if (after != expected)
      wrong += "the drawing is not as expected:\n" + odDbSnapshotDiff(expected, after);
    startOver();
    if (QApplication::allWidgets().size() != widgetsBefore)
      wrong += std::to_string(QApplication::allWidgets().size() - widgetsBefore) + " widgets left";
    return wrong;
  }
};

TEST_P(AllocationSweep, badAllocReachesExecuteAndLeavesOnlyFinishedWork) {
  const std::size_t allocations = cleanRunAllocations();
  ASSERT_GT(allocations, 0u);
  startOver();
  const int widgets = QApplication::allWidgets().size();
  std::vector<std::string> problems;
  for (std::size_t k = 1; k <= allocations; ++k) {
    const std::string wrong = runFailingAt(k, widgets);
    if (!wrong.empty())
      problems.push_back("allocation " + std::to_string(k) + ": " + wrong);
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " of " << allocations
                                << " failing allocations went wrong:\n" << firstLines(problems);
  expectNoLeakSoFar();
  std::printf("[ sweep    ] %s: %zu allocations failed in turn\n", GetParam().name, allocations);
}

INSTANTIATE_TEST_SUITE_P(Roads, AllocationSweep, ::testing::ValuesIn(sweptRoads()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KurvelTest
