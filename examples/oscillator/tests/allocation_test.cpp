// The Driven Oscillator allocates nothing while it runs: two whole passes on the headless
// backend, with the other plot in between, counted from the first key to the menu choice
// that ends the program.
#include <gtest/gtest.h>

#include "oscillator/oscillator.h"
#include "support/allocations/allocation_fixture.h"

namespace {

using AllocationTest = testing_support::ProgramAllocationTest;

TEST_F(AllocationTest, PassesMenusAndRedrawsAllocateNothing) {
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

}  // namespace
