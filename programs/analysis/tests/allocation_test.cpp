// Scattering Analysis allocates nothing while it runs: two whole passes on the headless
// backend, with its other views in between, counted from the first key to the menu choice
// that ends the program.
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "support/allocations/allocation_fixture.h"

namespace {

using AllocationTest = testing_support::ProgramAllocationTest;

TEST_F(AllocationTest, PassesViewsAndRedrawsAllocateNothing) {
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
  EXPECT_EQ(analysis::current.measured, 50);
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

}  // namespace
