// The programs on the library allocate nothing while they run: two whole passes each on the
// headless backend, with their other views in between, counted from the first key to the
// menu choice that ends the program.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/analysis.h"
#include "oscillator/oscillator.h"
#include "support/allocations/allocation_counter.h"
#include "support/fixture.h"

namespace {

class ProgramAllocationTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The counter is linked into this test program too and sees an allocation.
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    auto probe = std::make_unique<int>(1);
    allocation_counter::counting = false;
    ASSERT_EQ(allocation_counter::allocations.load(), 1);
  }
  void TearDown() override {
    allocation_counter::counting = false;
    HeadlessTest::TearDown();
  }
  // The script is queued in full before the run, so that the backend's queue does not grow
  // while counting; the count runs from the first key to the last but one.
  void QueueCountingFromTheFirstKey() {
    backend.QueueAction([] {
      allocation_counter::allocations = 0;
      allocation_counter::counting = true;
    });
  }
  void QueueCountingEnd() {
    backend.QueueAction([] { allocation_counter::counting = false; });
  }
};

TEST_F(ProgramAllocationTest, TheOscillatorsPassesMenusAndRedrawsAllocateNothing) {
  QueueCountingFromTheFirstKey();
  backend.QueueKey(13);   // pass 1: the defaults
  backend.QueueKey('P');  // the phase plot: the whole screen drawn again
  backend.QueueKey('T');  // and the time plot
  backend.QueueKey('N');  // pass 2: the form again
  for (int i = 0; i < 8; ++i) backend.QueueKey(9);
  backend.QueueKey(' ');  // damping off
  backend.QueueKey(13);
  QueueCountingEnd();
  backend.QueueKey('Q');
  EXPECT_EQ(oscillator::RunProgram(), 0);
  EXPECT_FALSE(oscillator::state.parameters.dampingOn) << "the second pass ran with damping off";
  EXPECT_EQ(oscillator::state.validPoints, oscillator::kPoints);
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

TEST_F(ProgramAllocationTest, ScatteringAnalysisPassesViewsAndRedrawsAllocateNothing) {
  QueueCountingFromTheFirstKey();
  backend.QueueKey(13);   // pass 1: case 2 with the defaults
  backend.QueueKey('C');  // the cross-section with Rutherford's curve
  backend.QueueKey('P');  // the path
  backend.QueueKey('T');  // theta against b again
  backend.QueueKey('N');  // pass 2: case 5
  backend.QueueText("5");
  backend.QueueKey(13);
  QueueCountingEnd();
  backend.QueueKey('Q');
  EXPECT_EQ(analysis::RunProgram(), 0);
  EXPECT_EQ(analysis::state.parameters.caseNumber, 5) << "the second pass measured case 5";
  EXPECT_EQ(analysis::state.pass, 2);
  EXPECT_EQ(analysis::state.measured, 50);
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

}  // namespace
