// The Driven Oscillator allocates nothing while it runs: two whole passes on the headless
// backend, with the phase plot and the time plot in between, counted from the first key to
// the menu choice that ends the program.
#include <gtest/gtest.h>

#include <memory>

#include "oscillator/oscillator.h"
#include "sim/allocation_counter.h"
#include "support/fixture.h"

namespace {

class OscillatorAllocationTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    allocation_counter::counting = false;
    HeadlessTest::TearDown();
  }
};

TEST_F(OscillatorAllocationTest, PassesMenusAndRedrawsAllocateNothing) {
  // The counter is linked into this test program too and sees an allocation.
  allocation_counter::allocations = 0;
  allocation_counter::counting = true;
  auto probe = std::make_unique<int>(1);
  allocation_counter::counting = false;
  ASSERT_EQ(allocation_counter::allocations.load(), 1);
  probe.reset();

  // The script is queued in full before the run, so that the backend's queue does not grow
  // while counting.
  backend.QueueAction([] {
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
  });
  backend.QueueKey(13);   // pass 1: the defaults
  backend.QueueKey('P');  // the phase plot: the whole screen drawn again
  backend.QueueKey('T');  // and the time plot
  backend.QueueKey('N');  // pass 2: the form again
  for (int i = 0; i < 8; ++i) backend.QueueKey(9);
  backend.QueueKey(' ');  // damping off
  backend.QueueKey(13);
  backend.QueueAction([] { allocation_counter::counting = false; });
  backend.QueueKey('Q');
  EXPECT_EQ(oscillator::RunProgram(), 0);
  EXPECT_FALSE(oscillator::parameters.dampingOn) << "the second pass ran with damping off";
  EXPECT_EQ(oscillator::validPoints, oscillator::kPoints);
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

}  // namespace
