// The extended exponential of the Gaussian factors: within 2 units of the last place of the
// library's expl on the x87 and giving the same Gaussian factors rounded to Real; its table is
// the x87 library's exp2l; and what it gives beyond [-90, 0] on every machine.
#include "physics/extended_exp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "platform/real.h"
#include "support/x87.h"

namespace {

using platform::Extended;
using platform::operator""_ext;

// |a - b| in units of the last place of b.
double UlpsApart(Extended a, Extended b) {
  const platform::ExtendedBits bits = b.Bits();
  const int exponent = (bits.signExponent & 0x7fff) - 16383;
  return static_cast<double>(platform::Abs(a - b) / platform::Scale(Extended(1), exponent - 63));
}

#if SCATTER2D_TEST_X87
TEST(ExtendedExp, AgreesWithTheLibrary) {
  platform::SetExtendedPrecision();
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> wide(-90.0, 0.0);
  std::uniform_real_distribution<double> narrow(-0.01, 0.0);
  double worst = 0;
  int realsDiffering = 0;
  for (int i = 0; i < 1000000; ++i) {
    // Arguments with all 64 bits in use, as the force fields form them.
    const Extended p = Extended(i % 4 ? wide(random) : narrow(random)) *
                       (1 - platform::Scale(Extended(random() >> 11), -64));
    const Extended got = physics::ExpExtended(p);
    const Extended want = x87::FromX87(std::exp(x87::ToX87(p)));
    worst = std::max(worst, UlpsApart(got, want));
    realsDiffering += platform::Real::Round(got) != platform::Real::Round(want);
  }
  EXPECT_LE(worst, 2.0);
  EXPECT_EQ(realsDiffering, 0);
  EXPECT_LE(UlpsApart(physics::ExpExtended(-1), x87::FromX87(std::exp(-1.0L))), 2.0);
  EXPECT_LE(UlpsApart(physics::ExpExtended(-90), x87::FromX87(std::exp(-90.0L))), 2.0);
  EXPECT_EQ(platform::Real::Round(x87::FromX87(std::exp(-90.5L))).value(), 0.0);  // 0 it is
}

TEST(ExtendedExp, TheTableIsTheX87LibrarysExp2) {
  for (int j = 0; j < 256; ++j) {
    const platform::ExtendedBits want = x87::BitsOf(std::exp2(j / 256.0L));
    EXPECT_EQ(want.signExponent, 0x3fff) << j;
    EXPECT_EQ(physics::kExp2Significands[static_cast<std::size_t>(j)], want.significand) << j;
  }
}
#endif

TEST(ExtendedExp, EndsOfTheRangeAndBeyond) {
  EXPECT_EQ(physics::ExpExtended(0), 1);
  EXPECT_EQ(physics::ExpExtended(-0.0), 1);
  EXPECT_EQ(physics::ExpExtended(-90.5), 0);
  EXPECT_EQ(physics::ExpExtended(-1e4000_ext), 0);
  EXPECT_TRUE(platform::IsNan(physics::ExpExtended(Extended(0) / 0)));
  // exp(-1), exp(-90), exp(1), exp(20) and exp(11356) to 40 digits, within 2 units.
  struct Case {
    Extended p, want;
  };
  const Case cases[] = {
      {-1, 0.3678794411714423215955237701614608674458_ext},
      {-90, 8.194012623990515430361108213381943390427e-40_ext},
      {1, 2.718281828459045235360287471352662497757_ext},
      {20, 485165195.4097902779691068305415405586846_ext},
      {11356, 7.049145799985662438461967488337849628621e4931_ext},
  };
  for (const Case& c : cases) {
    EXPECT_LE(UlpsApart(physics::ExpExtended(c.p), c.want), 2.0) << static_cast<double>(c.p);
  }
  EXPECT_EQ(physics::ExpExtended(11400), Extended(1) / 0);
}

}  // namespace
