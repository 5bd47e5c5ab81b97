// Scattering Analysis allocates nothing while it runs: two whole passes on the headless
// backend, every view in between, counted from the first key to the menu choice that ends
// the program.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/analysis.h"
#include "sim/allocation_counter.h"
#include "support/fixture.h"

namespace {

class AnalysisAllocationTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    allocation_counter::counting = false;
    HeadlessTest::TearDown();
  }
};

TEST_F(AnalysisAllocationTest, PassesViewsAndRedrawsAllocateNothing) {
  allocation_counter::allocations = 0;
  allocation_counter::counting = true;
  auto probe = std::make_unique<int>(1);
  allocation_counter::counting = false;
  ASSERT_EQ(allocation_counter::allocations.load(), 1);
  probe.reset();

  backend.QueueAction([] {
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
  });
  backend.QueueKey(13);   // pass 1: case 2 with the defaults
  backend.QueueKey('C');  // the cross-section with Rutherford's curve
  backend.QueueKey('P');  // the path
  backend.QueueKey('T');  // theta against b again
  backend.QueueKey('N');  // pass 2: case 5
  backend.QueueText("5");
  backend.QueueKey(13);
  backend.QueueAction([] { allocation_counter::counting = false; });
  backend.QueueKey('Q');
  EXPECT_EQ(analysis::RunProgram(), 0);
  EXPECT_EQ(analysis::parameters.caseNumber, 5) << "the second pass measured case 5";
  EXPECT_EQ(analysis::pass, 2);
  EXPECT_EQ(analysis::measured, 50);
  EXPECT_EQ(allocation_counter::allocations.load(), 0);
}

}  // namespace
