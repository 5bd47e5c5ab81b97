// The maths for Real give the same bits with the x87 and with the software extended type: a
// short run of the differential comparison (the long one: extended_difftest COUNT).
#include <gtest/gtest.h>

#include "support/x87.h"

#if SCATTER2D_TEST_X87

#include "difftest/math_differential.h"

namespace {

TEST(RealMathDifferential, EveryFunctionAgreesOnBothExtendedTypes) {
  ASSERT_STREQ(math_form::x87::Arithmetic(), "x87 80-bit extended");
  ASSERT_STREQ(math_form::soft::Arithmetic(), "software 80-bit extended");
  for (const math_differential::Outcome& o : math_differential::RunMath(100000, 2026)) {
    EXPECT_EQ(o.compared, 100000u) << o.operation;
    EXPECT_EQ(o.differing, 0u) << o.operation << ", first: " << o.firstDifference;
  }
}

}  // namespace

#endif
