// The extended exponential of the Gaussian factors agrees with the library's expl to within
// 2 units of the last place, and the Gaussian factors rounded to Real agree exactly.
#include "sim/extended_exp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/real.h"

namespace {

double UlpsApart(long double a, long double b) {
  const long double ulp = std::ldexp(1.0L, std::ilogb(b) - 63);
  return static_cast<double>(std::fabs(a - b) / ulp);
}

TEST(ExtendedExp, AgreesWithTheLibrary) {
  platform::SetExtendedPrecision();
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> wide(-90.0, 0.0);
  std::uniform_real_distribution<double> narrow(-0.01, 0.0);
  double worst = 0;
  int realsDiffering = 0;
  for (int i = 0; i < 1000000; ++i) {
    // Arguments with all 64 bits in use, as the force fields form them.
    const long double p = static_cast<long double>(i % 4 ? wide(random) : narrow(random)) *
                          (1.0L - std::ldexp(static_cast<long double>(random() >> 11), -64));
    const long double got = sim::ExpExtended(p);
    const long double want = std::exp(p);
    worst = std::max(worst, UlpsApart(got, want));
    realsDiffering += platform::Real::Round(got) != platform::Real::Round(want);
  }
  EXPECT_LE(worst, 2.0);
  EXPECT_EQ(realsDiffering, 0);
  EXPECT_EQ(sim::ExpExtended(0.0L), 1.0L);
  EXPECT_EQ(sim::ExpExtended(-0.0L), 1.0L);
  EXPECT_LE(UlpsApart(sim::ExpExtended(-1.0L), std::exp(-1.0L)), 2.0);
  EXPECT_LE(UlpsApart(sim::ExpExtended(-90.0L), std::exp(-90.0L)), 2.0);
  EXPECT_EQ(sim::ExpExtended(-90.5L), 0.0L);
  EXPECT_EQ(sim::ExpExtended(-1e4000L), 0.0L);
  EXPECT_EQ(platform::Real::Round(std::exp(-90.5L)).value(), 0.0);  // so 0 is what it rounds to
}

}  // namespace
