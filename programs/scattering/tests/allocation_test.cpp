// A pass of the program allocates nothing: whole passes on the headless backend, counted from
// the first key of the first pass to the menu choice of the second.
#include <gtest/gtest.h>

#include "platform/real.h"
#include "scattering/program.h"
#include "scattering/state.h"
#include "support/allocations/allocation_counter.h"
#include "support/fixture.h"

namespace {

class AllocationTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    allocation_counter::counting = false;
    HeadlessTest::TearDown();
  }
};

TEST_F(AllocationTest, WholePassesAllocateNothing) {
  // The script is queued in full before the run, so that the backend's own queue does not
  // grow while counting. What is counted is every operator new of the process between the two
  // actions: the program's passes and whatever the headless backend does on their behalf.
  backend.QueueAction([] {
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
  });
  backend.QueueKey(13);   // pass 1: the defaults, five projectiles
  backend.QueueKey('n');  // pass 2: the parameter screen again, edited
  backend.QueueKey(9);
  backend.QueueText("7");  // mass 7
  backend.QueueKey(13);
  backend.QueueKey(' ');  // the menu moves on to QUIT
  backend.QueueAction([] { allocation_counter::counting = false; });
  backend.QueueKey(13);
  EXPECT_EQ(scattering::RunProgram(), 0);
  EXPECT_EQ(scattering::mass, platform::Real::FromInt(7));
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

TEST_F(AllocationTest, TheCounterSeesAnAllocation) {
  allocation_counter::allocations = 0;
  allocation_counter::counting = true;
  auto* p = new int(3);
  allocation_counter::counting = false;
  delete p;
  EXPECT_EQ(allocation_counter::allocations.load(), 1);
}

}  // namespace
