// The extended type on every machine: results checked against values worked out exactly with
// rational arithmetic (the correctly rounded 64-bit significands), so that these tests hold
// wherever the software type runs, not only beside an x87.
#include "platform/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "support/extended_print.h"

namespace {

using platform::Extended;
using platform::ExtendedBits;
using platform::operator""_ext;

Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::FromBits({significand, signExponent});
}

TEST(Extended, DecimalTextsRoundCorrectlyTo64Bits) {
  struct Case {
    const char* text;
    std::uint16_t signExponent;
    std::uint64_t significand;
  };
  const Case cases[] = {
      {"0.1", 0x3ffb, 0xcccccccccccccccd},
      {"0.15", 0x3ffc, 0x999999999999999a},
      {"-10", 0xc002, 0xa000000000000000},
      {"1E38", 0x407d, 0x96769950b50d88f4},
      {"1.7E38", 0x407d, 0xffc99e3c66fd68d2},
      {"25E-0001", 0x4000, 0xa000000000000000},
      {".5", 0x3ffe, 0x8000000000000000},
      {"5.", 0x4001, 0xa000000000000000},
      {"+5.", 0x4001, 0xa000000000000000},
      {"12345678901234567890", 0x403e, 0xab54a98ceb1f0ad2},
      {"0.3678794411714423215955237701614608674458", 0x3ffd, 0xbc5ab1b16779be35},
      // 1 + 2^-64 exactly: the half between 1 and its neighbour goes to the even one, 1;
      // one more in the last digit goes up; 1 + 3 * 2^-64 goes to the even 1 + 2^-62.
      {"1.00000000000000000005421010862427522170037264004349708557128906250", 0x3fff,
       0x8000000000000000},
      {"1.00000000000000000005421010862427522170037264004349708557128906251", 0x3fff,
       0x8000000000000001},
      {"1.00000000000000000016263032587282566510111792013049125671386718750", 0x3fff,
       0x8000000000000002},
      {"9.99999999999999999999999999999999999999999999999999999999999999999999999E63", 0x40d3,
       0xc2781f49ffcfa6d5},
      {"0.000000000000000000000000000000000000000000000000000000000000000000000000001E-63", 0x3e34,
       0xbe89523386091466},
      {"-0.0", 0x8000, 0},
      {"0E+63", 0, 0},
      {"18446744073709551615", 0x403e, 0xffffffffffffffff},
      {"18446744073709551617", 0x403f, 0x8000000000000000},  // 2^64 + 1: the half, to even
      {"1e5000", 0x7fff, 0x8000000000000000},                // beyond the largest: infinity
      {"1e-5000", 0, 0},                                     // below half the least: 0
  };
  for (const Case& c : cases) {
    const ExtendedBits got = platform::ExtendedFromDecimal(c.text).Bits();
    EXPECT_EQ(got.signExponent, c.signExponent) << c.text;
    EXPECT_EQ(got.significand, c.significand) << c.text;
  }
}

TEST(Extended, ArithmeticRoundsToNearestEven) {
  struct Case {
    const char* what;
    Extended got, want;
  };
  const Extended one = 1;
  const Extended ulp = platform::Scale(one, -63);  // the last place of 1
  const Case cases[] = {
      {"1 / 3", one / 3, Bits(0x3ffd, 0xaaaaaaaaaaaaaaab)},
      {"-2 / 3", Extended(-2) / 3, Bits(0xbffe, 0xaaaaaaaaaaaaaaab)},
      {"sqrt 2", platform::Sqrt(2), Bits(0x3fff, 0xb504f333f9de6484)},
      {"sqrt 4", platform::Sqrt(4), Extended(2)},
      {"1 + half a place: to even", one + ulp / 2, one},
      {"1 + 3/2 places: to even", one + ulp * 3 / 2, one + ulp * 2},
      {"a carry into the exponent", Bits(0x3fff, 0xffffffffffffffff) + ulp / 2, Extended(2)},
      {"1e9 * 0.1", Extended(1e9) * 0.1_ext, Bits(0x4019, 0xbebc200000000000)},
      {"x - x is +0", Extended(5) - 5, Extended(0)},
      {"a denormal from a quotient", platform::Scale(one, -16382) / 4, Bits(0, 1ull << 61)},
      {"beyond the largest: infinity", Bits(0x7ffe, 0xffffffffffffffff) * 2, one / 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.Bits(), c.want.Bits()) << c.what << ": " << c.got << " for " << c.want;
  }
  EXPECT_TRUE(std::signbit(static_cast<double>(Extended(-0.0) + -0.0)));
  EXPECT_FALSE(std::signbit(static_cast<double>(Extended(-0.0) + 0.0)));
  EXPECT_TRUE(platform::IsNan(Extended(0) / 0));
  EXPECT_TRUE(platform::IsNan(platform::Sqrt(-1)));
}

TEST(Extended, ComparisonsAndConversions) {
  const Extended nan = Extended(0) / 0;
  EXPECT_TRUE(Extended(-0.0) == Extended(0));
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
  EXPECT_TRUE(Extended(-2) < -1 && Extended(-1) < 0 && Extended(0) < 1e-300);
  EXPECT_TRUE(Extended(1) / 0 > Bits(0x7ffe, 0xffffffffffffffff));
  // To double: to nearest, ties to even, denormals and overflow as IEEE has them.
  const Extended one = 1;
  EXPECT_EQ(static_cast<double>(one + platform::Scale(one, -53)), 1.0);  // the half, to even
  EXPECT_EQ(static_cast<double>(one + platform::Scale(one, -53) + platform::Scale(one, -63)),
            1.0 + 0x1p-52);
  EXPECT_EQ(static_cast<double>(platform::Scale(one, -1074)), 0x1p-1074);
  EXPECT_EQ(static_cast<double>(platform::Scale(one, -1075)), 0.0);  // the half, to even 0
  EXPECT_EQ(static_cast<double>(platform::Scale(one, 1024)), HUGE_VAL);
  // From doubles and integers: exact.
  EXPECT_EQ(Extended(0x1p-1074) * platform::Scale(one, 1074), one);
  EXPECT_EQ(Extended(std::int64_t{-9223372036854775807} - 1), -platform::Scale(one, 63));
  EXPECT_EQ(Extended(~std::uint64_t{0}).Bits(), (ExtendedBits{~std::uint64_t{0}, 0x403e}));
}

TEST(Extended, RoundingToIntegers) {
  struct Case {
    double x, nearbyInt, trunc, floor;
  };
  const Case cases[] = {
      {0.5, 0, 0, 0},
      {1.5, 2, 1, 1},
      {2.5, 2, 2, 2},
      {-0.5, -0.0, -0.0, -1},
      {-2.5, -2, -2, -3},
      {-2.6, -3, -2, -3},
      {0.3, 0, 0, 0},
      {-0.3, -0.0, -0.0, -1},
      {1e300, 1e300, 1e300, 1e300},
      {0x1.fffffffffffffp62, 0x1.fffffffffffffp62, 0x1.fffffffffffffp62, 0x1.fffffffffffffp62},
      {4503599627370495.5, 4503599627370496, 4503599627370495, 4503599627370495},
  };
  for (const Case& c : cases) {
    const Extended x = c.x;
    EXPECT_EQ(static_cast<double>(platform::NearbyInt(x)), c.nearbyInt) << c.x;
    EXPECT_EQ(std::signbit(static_cast<double>(platform::NearbyInt(x))), std::signbit(c.nearbyInt))
        << c.x;
    EXPECT_EQ(static_cast<double>(platform::Trunc(x)), c.trunc) << c.x;
    EXPECT_EQ(static_cast<double>(platform::Floor(x)), c.floor) << c.x;
  }
  // The half just below 2^63 in extended: 2^62 + 2^62 - 1/2 goes to the even 2^63.
  const Extended big = platform::Scale(Extended(1), 63) - 0.5;
  EXPECT_EQ(platform::NearbyInt(big), platform::Scale(Extended(1), 63));
  EXPECT_EQ(platform::Trunc(big), platform::Scale(Extended(1), 63) - 1);
}

// The 64-bit halves that the software type's product and quotient use where __int128 is a
// library call (WebAssembly) give the bits of the __int128 forms: on the divisors and
// dividends that make the long division correct its digits (a divisor's low half of zeros or
// ones, a dividend just below the divisor) and on random pairs.
TEST(Extended, ProductAndQuotientInHalvesMatchInt128) {
  namespace soft = platform::soft;
  using U128 = soft::U128;
  std::mt19937_64 random(18);
  const std::uint64_t shapes[] = {0,
                                  1,
                                  0xffffffff,
                                  std::uint64_t{1} << 32,
                                  0xffffffff00000000,
                                  0x7fffffffffffffff,
                                  soft::kTop,
                                  soft::kTop | 1,
                                  soft::kTop | 0xffffffff,
                                  0x80000000ffffffff,
                                  0xffffffff00000001,
                                  ~std::uint64_t{0} - 1,
                                  ~std::uint64_t{0}};
  auto draw = [&](int shape) {
    const std::uint64_t r = random();
    switch (shape % 4) {
      case 0:
        return r;
      case 1:
        return r & 0xffffffff00000000;  // a low half of zeros
      case 2:
        return r | 0xffffffff;  // of ones
      default:
        return shapes[r % std::size(shapes)] ^ (r >> (r % 64) >> 1);  // near a shape
    }
  };
  int compared = 0;
  auto check = [&](std::uint64_t a, std::uint64_t b) {
    std::uint64_t hi, lo;
    soft::Multiply64Halves(a, b, hi, lo);
    const U128 p = U128{a} * b;
    ASSERT_EQ(hi, static_cast<std::uint64_t>(p >> 64)) << a << " * " << b;
    ASSERT_EQ(lo, static_cast<std::uint64_t>(p)) << a << " * " << b;
    const std::uint64_t d = b | soft::kTop;  // the divisor normalised, the dividend below it
    for (const std::uint64_t h : {a % d, d - 1, d - 1 - (a & 0xffffffff), a >> 1}) {
      std::uint64_t remainder;
      const std::uint64_t q = soft::DivideHighHalves(h, d, remainder);
      const U128 n = U128{h} << 64;
      ASSERT_EQ(q, static_cast<std::uint64_t>(n / d)) << h << ":0 / " << d;
      ASSERT_EQ(remainder, static_cast<std::uint64_t>(n % d)) << h << ":0 / " << d;
    }
    ++compared;
  };
  for (const std::uint64_t a : shapes) {
    for (const std::uint64_t b : shapes) check(a, b);
  }
  for (int i = 0; i < 200000; ++i) check(draw(i), draw(i >> 2));
  EXPECT_EQ(compared, 200000 + static_cast<int>(std::size(shapes) * std::size(shapes)));
}

}  // namespace
