// Projectile with Air Drag allocates nothing while it runs: two whole passes on the headless
// backend, the first animated, the second drawn at once without the drag, counted from the
// first key to the menu choice that ends the program.
#include <gtest/gtest.h>

#include "drag/drag.h"
#include "support/allocations/allocation_fixture.h"

namespace {

using DragAllocationTest = testing_support::ProgramAllocationTest;

TEST_F(DragAllocationTest, AnimatedAndStillPassesAllocateNothing) {
  backend.ReserveLog(1000);  // the machine's own log of the delays
  QueueCountingFromTheFirstKey();
  backend.QueueKey(13);     // pass 1: the defaults, animated
  backend.QueueIdle(1000);  // its frames
  backend.QueueKey('N');    // pass 2: the form again
  for (int i = 0; i < 6; ++i) backend.QueueKey(9);
  backend.QueueKey(' ');  // drag off
  backend.QueueKey(' ');  // animation off
  backend.QueueKey(13);
  QueueCountingEnd();
  backend.QueueKey('Q');
  EXPECT_EQ(drag::RunProgram(), 0);
  EXPECT_FALSE(drag::state.parameters.dragOn) << "the second pass ran without the drag";
  EXPECT_GT(backend.Log().size(), 100u) << "the first pass was animated";
  EXPECT_TRUE(drag::state.vacuum.landed);
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

}  // namespace
