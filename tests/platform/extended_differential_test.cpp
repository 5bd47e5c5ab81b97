// The software extended type gives the x87's results bit for bit: a short run of the
// differential comparison (the long one: extended_difftest COUNT, `make difftest`).
#include "extended_differential.h"

#include <gtest/gtest.h>

#if SCATTER2D_TEST_X87

namespace {

TEST(ExtendedDifferential, EveryOperationAgreesWithTheX87) {
  for (const differential::Outcome& o : differential::Run(200000, 2026)) {
    EXPECT_EQ(o.compared, 200000u) << o.operation;
    EXPECT_EQ(o.differing, 0u) << o.operation << ", first: " << o.firstDifference;
  }
}

TEST(ExtendedDifferential, DecimalTextsReadAsStrtoldReadsThem) {
  const differential::Outcome o = differential::RunDecimal(50000, 2026);
  EXPECT_EQ(o.compared, 50000u);
  EXPECT_EQ(o.differing, 0u) << o.firstDifference;
}

}  // namespace

#endif
