// The extended exponential of the Gaussian factors: within 2 units of the last place of the
// library's expl on the x87 and giving the same Gaussian factors rounded to Real; its table is
// 2^(j/256) within one unit, checked exactly on every machine, and glibc's x87 exp2l; and what
// it gives beyond [-90, 0] on every machine.
#include "physics/extended_exp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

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

#endif

// Natural numbers of any size, as 32-bit digits from the lowest: (2s + 1)^256 for a 64-bit s
// exactly, with no library's rounding.
using Natural = std::vector<std::uint32_t>;

Natural FromWide(std::uint64_t high, std::uint64_t low) {
  Natural n{static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
            static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
  while (!n.empty() && n.back() == 0) n.pop_back();
  return n;
}

Natural Square(const Natural& a) {
  Natural product(2 * a.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < a.size(); ++j) {
      const std::uint64_t t = std::uint64_t{a[i]} * a[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + a.size()] = static_cast<std::uint32_t>(carry);
  }
  while (!product.empty() && product.back() == 0) product.pop_back();
  return product;
}

Natural Power256(Natural n) {
  for (int i = 0; i < 8; ++i) n = Square(n);
  return n;
}

// -1, 0 or 1 as n is below, at or above 2^k.
int CompareWithPowerOfTwo(const Natural& n, int k) {
  if (n.empty()) return -1;
  const int bits = static_cast<int>(32 * (n.size() - 1)) + std::bit_width(n.back());
  if (bits != k + 1) return bits > k + 1 ? 1 : -1;
  // The top bit is 2^k: n is above it if any other bit is set.
  if ((n.back() & ~(std::uint32_t{1} << (k % 32))) != 0) return 1;
  for (std::size_t i = 0; i + 1 < n.size(); ++i)
    if (n[i] != 0) return 1;
  return 0;
}

// Each significand s stands for s * 2^-63: within one unit of 2^(j/256) when
// (s - 1)^256 < 2^(63 * 256 + j) < (s + 1)^256, and the nearest when
// (2s - 1)^256 < 2^(64 * 256 + j) < (2s + 1)^256. The table is the program's as it has always
// been: all within one unit, and 23 entries not the nearest (its header says so).
TEST(ExtendedExp, EveryEntryIsTwoToTheJOver256WithinOneUnit) {
  int notNearest = 0;
  for (int j = 0; j < 256; ++j) {
    const std::uint64_t s = physics::kExp2Significands[static_cast<std::size_t>(j)];
    ASSERT_GE(s, std::uint64_t{1} << 63) << j;
    EXPECT_LT(CompareWithPowerOfTwo(Power256(FromWide(0, s - 1)), 63 * 256 + j), 0) << j;
    EXPECT_GT(
        CompareWithPowerOfTwo(Power256(FromWide(s == ~std::uint64_t{0}, s + 1)), 63 * 256 + j), 0)
        << j;
    // 2s - 1 and 2s + 1, 65 bits: the low 64 bits and the top one (2s - 1 borrows from it
    // when s is 2^63).
    const std::uint64_t twice = s << 1;
    const Natural below = FromWide(twice == 0 ? 0 : 1, twice - 1), above = FromWide(1, twice + 1);
    const bool nearest = CompareWithPowerOfTwo(Power256(below), 64 * 256 + j) < 0 &&
                         CompareWithPowerOfTwo(Power256(above), 64 * 256 + j) > 0;
    notNearest += !nearest;
  }
  EXPECT_EQ(notNearest, 23);
}

#if SCATTER2D_TEST_X87 && defined(__GLIBC__)
// The table was taken from glibc's exp2l on the x87; other C libraries round some of the
// values otherwise (mingw-w64's: 16 of the 256).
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
