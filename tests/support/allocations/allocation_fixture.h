// A program on the headless backend, counted for allocations while it runs: the test queues
// its script in full before the run (so that the backend's queue does not grow while
// counting), with the start and the end of the count among its keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/allocations/allocation_counter.h"
#include "support/fixture.h"

namespace testing_support {

class ProgramAllocationTest : public HeadlessTest {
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
  // The count runs from the first key queued after this to the one before QueueCountingEnd.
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

}  // namespace testing_support
