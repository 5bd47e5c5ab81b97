// The 6-byte real: rounding to 40 significant bits with halves away from zero, its range, its
// encoding, and the conversions to 16-bit integers.
#include "platform/real.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "platform/extended.h"

namespace {

using platform::Real;
using platform::RealRangeError;
using Bytes = std::array<std::uint8_t, 6>;
using platform::Extended;
using platform::operator""_ext;

Extended P2(int e) { return platform::Scale(Extended(1), e); }

// The exponent of a finite nonzero extended value: x = m * 2^Ilogb(x) with 1 <= m < 2.
int Ilogb(Extended x) {
  const platform::ExtendedBits b = x.Bits();
  return (b.signExponent & 0x7fff) - 16383;
}

bool IsFinite(Extended x) { return (x.Bits().signExponent & 0x7fff) != 0x7fff; }

Extended Infinity() { return Extended::FromBits({std::uint64_t{1} << 63, 0x7fff}); }

struct RoundCase {
  const char* what;
  Extended in;
  Extended out;
};

TEST(Real, RoundsByTheFirstDroppedBitHalvesAwayFromZero) {
  const Extended ulp1 = P2(-39);  // the last kept place of a Real in [1, 2)
  const RoundCase cases[] = {
      {"exact", 1.0_ext + ulp1, 1.0_ext + ulp1},
      {"half above an even last bit", 1.0_ext + ulp1 / 2, 1.0_ext + ulp1},
      {"just below the half", 1.0_ext + ulp1 / 2 - P2(-63), 1.0_ext},
      {"just above the half", 1.0_ext + ulp1 / 2 + P2(-63), 1.0_ext + ulp1},
      {"negative half", -(1.0_ext + ulp1 / 2), -(1.0_ext + ulp1)},
      {"negative just below the half", -(1.0_ext + ulp1 / 2 - P2(-63)), -1.0_ext},
      {"half above an odd last bit", 1.0_ext + 3 * ulp1 / 2, 1.0_ext + 2 * ulp1},
      {"carry into the exponent", 2.0_ext - P2(-41), 2.0_ext},
      {"one third", 1.0_ext / 3.0_ext, 733007751851.0_ext / P2(41)},
      {"large exponent", P2(100) * (1.0_ext + ulp1 / 2), P2(100) * (1.0_ext + ulp1)},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(Real::Round(c.in).wide(), c.out) << c.what;
  }
}

// The rounding written plainly with scaling by powers of 2 and floor, to compare against.
// Sets outOfRange instead of returning beyond the largest Real.
Extended ReferenceRound(Extended x, bool& outOfRange) {
  outOfRange = !IsFinite(x);
  if (outOfRange || x == 0) return 0;
  const int e = Ilogb(x);
  const Extended scaled = platform::Scale(platform::Abs(x), 39 - e);  // [2^39, 2^40)
  Extended kept = platform::Floor(scaled);
  if (scaled - kept >= 0.5) kept += 1;
  const Extended magnitude = platform::Scale(kept, e - 39);
  if (magnitude < P2(-128)) return 0;
  outOfRange = magnitude > P2(126) * (2.0_ext - P2(-39));
  return x < 0 ? -magnitude : magnitude;
}

TEST(Real, AgreesWithAPlainRoundingNearHalvesAndRangeEnds) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    // Every third value lies exactly on a half, and every third within a bit or two of one.
    const std::uint64_t dropped = std::uint64_t{1} << 24;
    if (i % 3 == 0) significand = (significand & ~(dropped - 1)) | (dropped >> 1);
    if (i % 3 == 1) significand = (significand & ~(dropped - 1)) | ((dropped >> 1) + i % 5 - 2);
    const int exponent = static_cast<int>(random() % 300) - 150;  // beyond both range ends
    Extended x = platform::Scale(Extended(significand), exponent - 63);
    if (random() & 1) x = -x;
    bool outOfRange = false;
    const Extended want = ReferenceRound(x, outOfRange);
    if (outOfRange) {
      ASSERT_THROW(Real::Round(x), RealRangeError) << static_cast<double>(x);
    } else {
      ASSERT_EQ(Real::Round(x).wide(), want) << static_cast<double>(x);
    }
  }
}

TEST(Real, RangeEndsAndWhatLiesBeyond) {
  const Extended smallest = P2(Real::kMinExponent);
  const Extended largest = P2(126) * (2.0_ext - P2(-39));
  EXPECT_EQ(platform::RealMinPositive().wide(), smallest);
  EXPECT_EQ(platform::RealMax().wide(), largest);
  EXPECT_EQ(Real::Round(smallest).wide(), smallest);
  EXPECT_EQ(Real::Round(-largest).wide(), -largest);

  // Below the smallest Real: 0, unless the rounding itself reaches the smallest.
  EXPECT_EQ(Real::Round(smallest - P2(-169)).wide(), smallest);
  EXPECT_EQ(Real::Round(smallest - P2(-169) - P2(-190)).wide(), 0.0_ext);
  EXPECT_EQ(Real::Round(P2(-129)).wide(), 0.0_ext);
  EXPECT_EQ(Real::Round(-1e-39_ext).wide(), 0.0_ext);
  EXPECT_EQ(Real::Round(Extended::FromBits({1, 0})).wide(), 0.0_ext);
  EXPECT_FALSE(std::signbit(Real::Round(-P2(-140)).value()));

  // Just under the half above the largest stays; the half and beyond are out of range.
  EXPECT_EQ(Real::Round(largest + P2(86) - P2(63)).wide(), largest);
  EXPECT_THROW(Real::Round(largest + P2(86)), RealRangeError);
  EXPECT_THROW(Real::Round(-P2(127)), RealRangeError);
  EXPECT_THROW(Real::Round(1e4000_ext), RealRangeError);
  EXPECT_THROW(Real::Round(Infinity()), RealRangeError);
  EXPECT_THROW(Real::Round(-Infinity()), RealRangeError);
  EXPECT_THROW(Real::Round(Extended::FromBits({0xc000000000000000, 0xffff})), RealRangeError);
  // Every NaN, whatever its payload: a payload of all ones must not round into a number.
  for (const bool negative : {false, true}) {
    const Extended nan = Extended::FromBits(
        {~std::uint64_t{0}, negative ? std::uint16_t{0xffff} : std::uint16_t{0x7fff}});
    ASSERT_TRUE(platform::IsNan(nan));
    EXPECT_THROW(Real::Round(nan), RealRangeError);
  }
}

// ---- the arithmetic of the screen library: the exact result rounded to Real once ----

// A Real written as sign, 40-bit significand and exponent: value = m * 2^e.
Real Make(bool negative, std::uint64_t m, int e) {
  const Real r = Real::Round(platform::Scale(Extended(m), e));
  return negative ? -r : r;
}

// The exact value n * 2^e (n below 2^127) rounded to Real by the first dropped bit, halves away
// from zero, written with integers only. Sets outOfRange beyond the largest Real.
double ReferenceMagnitude(unsigned __int128 n, int e, bool& outOfRange) {
  outOfRange = false;
  if (n == 0) return 0;
  int length = 0;
  while (length < 128 && (n >> length) != 0) ++length;
  if (length > 40) {
    const int shift = length - 40;
    n = (n + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift;
    e += shift;
    if (n >> 40) {
      n >>= 1;
      ++e;
    }
  }
  const double magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(n)), e);
  if (magnitude < std::ldexp(1.0, Real::kMinExponent)) return 0;
  outOfRange = magnitude > platform::RealMax().value();
  return magnitude;
}

struct Parts {
  bool negative;
  std::uint64_t m;  // 0, or 40 significant bits
  int e;
};

Parts Split(Real r) {
  if (r == Real()) return {false, 0, 0};
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(r.value()), &exponent);
  return {r.value() < 0, static_cast<std::uint64_t>(std::ldexp(fraction, 40)), exponent - 40};
}

// The exact sum, product or quotient of two Reals by integer arithmetic, rounded once.
double ReferenceArithmetic(char op, Real a, Real b, bool& outOfRange) {
  const Parts x = Split(a), y = Split(b);
  using U = unsigned __int128;
  outOfRange = false;
  if (op == '*') {
    const double m = ReferenceMagnitude(U{x.m} * y.m, x.e + y.e, outOfRange);
    return x.negative != y.negative ? -m : m;
  }
  if (op == '/') {
    if (y.m == 0) {
      outOfRange = true;
      return 0;
    }
    // The quotient's floor to 80 bits and more: the rounding of a half away from zero only asks
    // whether the dropped part reaches a half, which the floor answers.
    const double m = ReferenceMagnitude((U{x.m} << 80) / y.m, x.e - y.e - 80, outOfRange);
    return x.negative != y.negative ? -m : m;
  }
  const bool yNegative = op == '-' ? !y.negative : y.negative;
  if (x.m == 0 || y.m == 0) {
    const Parts& p = x.m ? x : y;
    const bool negative = x.m ? x.negative : yNegative;
    const double m = ReferenceMagnitude(p.m, p.e, outOfRange);
    return negative ? -m : m;
  }
  // Aligned at the smaller exponent; an addend more than 80 places below the other only
  // moves it by less than a part in 2^80 and rounds to it, as does a nudge from below.
  const Parts& big = x.e >= y.e ? x : y;
  const Parts& small = x.e >= y.e ? y : x;
  const bool bigNegative = x.e >= y.e ? x.negative : yNegative;
  const bool smallNegative = x.e >= y.e ? yNegative : x.negative;
  if (big.e - small.e > 80) {
    const double m = ReferenceMagnitude(big.m, big.e, outOfRange);
    return bigNegative ? -m : m;
  }
  const U bigN = U{big.m} << (big.e - small.e);
  const U smallN = small.m;
  if (bigNegative == smallNegative) {
    const double m = ReferenceMagnitude(bigN + smallN, small.e, outOfRange);
    return bigNegative ? -m : m;
  }
  const bool negative = bigN >= smallN ? bigNegative : smallNegative;
  const double m =
      ReferenceMagnitude(bigN >= smallN ? bigN - smallN : smallN - bigN, small.e, outOfRange);
  return negative ? -m : m;
}

Real Apply(char op, Real a, Real b) {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

TEST(Real, ArithmeticRoundsTheExactResultOnce) {
  const std::uint64_t top = std::uint64_t{1} << 39;
  const std::uint64_t all = (std::uint64_t{1} << 40) - 1;
  struct Case {
    const char* what;
    char op;
    Real a, b;
    Real want;
  };
  const Case cases[] = {
      // 1 + (2^40 - 1) 2^-80 lies below the half between 1 and its neighbour: rounding it to 64
      // bits first would make it the half, and the half would round up.
      {"just below a half, through 64 bits a half", '+', Make(false, top, -39),
       Make(false, all, -80), Make(false, top, -39)},
      {"exactly a half rounds away from zero", '+', Make(false, top, -39), Make(false, top, -79),
       Make(false, top + 1, -39)},
      {"a negative half rounds away from zero", '-', Make(true, top, -39), Make(false, top, -79),
       Make(true, top + 1, -39)},
      {"just below a negative half", '-', Make(true, top, -39), Make(false, all, -80),
       Make(true, top, -39)},
      {"just above a half", '+', Make(false, top, -39), Make(false, top + 1, -79),
       Make(false, top + 1, -39)},
      // (1 + 2^-39) - (1 + 2^-39) 2^-40 = 1 + 2^-40 - 2^-79: below the half again.
      {"a difference just below a half", '-', Make(false, top + 1, -39), Make(false, top + 1, -79),
       Make(false, top, -39)},
      {"a difference landing on a half", '-', Make(false, top + 2, -39), Make(false, top, -79),
       Make(false, top + 2, -39)},
      // (1 + 2^-20)^2 = 1 + 2^-19 + 2^-40.
      {"a product exactly on a half", '*', Make(false, top + (1 << 19), -39),
       Make(false, top + (1 << 19), -39), Make(false, top + (1 << 20) + 1, -39)},
      // (1 + 2^-39)(1 - 2^-40) = 1 + 2^-40 - 2^-79.
      {"a product just below a half", '*', Make(false, top + 1, -39), Make(false, all, -40),
       Make(false, top, -39)},
      // (2^40 - 1) / (2^40 - 2) = 1 + 2^-40 + 2^-80 + ...
      {"a quotient just above a half", '/', Make(false, all, -40), Make(false, all - 1, -40),
       Make(false, top + 1, -39)},
  };
  for (const Case& c : cases) {
    bool outOfRange = false;
    const double reference = ReferenceArithmetic(c.op, c.a, c.b, outOfRange);
    EXPECT_FALSE(outOfRange) << c.what;
    EXPECT_EQ(reference, c.want.value()) << c.what;  // the table agrees with the reference
    EXPECT_EQ(Apply(c.op, c.a, c.b), c.want) << c.what;
  }
}

TEST(Real, ArithmeticAgreesWithExactIntegerArithmetic) {
  std::mt19937_64 random(1234);
  auto significand = [&]() {
    std::uint64_t m = (random() >> 24) | (std::uint64_t{1} << 39);
    switch (random() % 4) {
      case 0:  // few significant bits: exact products and sums on a half
        m &= ~std::uint64_t{0} << (40 - 1 - random() % 20);
        break;
      case 1:  // a run of ones at the bottom: next to a half
        m |= (std::uint64_t{1} << (random() % 40)) - 1;
        break;
      default:
        break;
    }
    return m;
  };
  int compared = 0;
  for (int i = 0; i < 400000; ++i) {
    const char op = "+-*/"[i % 4];
    const int ea = static_cast<int>(random() % 40) - 60;
    // Close in magnitude, or far apart, or anywhere in the range.
    int eb = ea + static_cast<int>(random() % 90) - 45;
    if (i % 7 == 0) eb = static_cast<int>(random() % 250) - 167;
    const Real a = Make(random() & 1, significand(), ea);
    const Real b = i % 50 == 0 ? Real() : Make(random() & 1, significand(), eb);
    bool outOfRange = false;
    const double want = ReferenceArithmetic(op, a, b, outOfRange);
    if (outOfRange) {
      ASSERT_THROW(Apply(op, a, b), RealRangeError) << a.value() << op << b.value();
    } else {
      ASSERT_EQ(Apply(op, a, b).value(), want) << a.value() << " " << op << " " << b.value();
      ++compared;
    }
  }
  EXPECT_GT(compared, 390000);
}

TEST(Real, ArithmeticBeyondTheRangeThrows) {
  const Real one = Real::FromInt(1);
  const Real zero;
  EXPECT_THROW(one / zero, RealRangeError);
  EXPECT_THROW(zero / zero, RealRangeError);
  EXPECT_THROW(platform::RealMax() * Real::FromInt(2), RealRangeError);
  EXPECT_THROW(platform::RealMax() + platform::RealMax(), RealRangeError);
  EXPECT_EQ((platform::RealMinPositive() / Real::FromInt(4)).wide(), 0.0_ext);
  // Each operation rounds its own result.
  EXPECT_EQ((one / Real::FromInt(3)).wide(), Real::Round(1.0_ext / 3.0_ext).wide());
}

TEST(Real, NegativeZeroIsStoredAsZero) {
  const Real z = Real::Round(-0.0_ext);
  EXPECT_EQ(z.wide(), 0.0_ext);
  EXPECT_FALSE(std::signbit(z.value()));
  EXPECT_EQ(z.Encode(), Bytes{});
  const Real one = Real::FromInt(1);
  EXPECT_FALSE(std::signbit((-one + one).value()));
  EXPECT_FALSE(std::signbit((-Real()).value()));
}

TEST(Real, SixByteEncoding) {
  struct Case {
    Extended value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0_ext, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0_ext, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.0_ext, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {0.5_ext, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {3.0_ext, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
      {-10.0_ext, {0x84, 0x00, 0x00, 0x00, 0x00, 0xA0}},
      {1.0_ext + P2(-39), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {P2(-128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {P2(126) * (2.0_ext - P2(-39)), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    const Real r = Real::Round(c.value);
    EXPECT_EQ(r.Encode(), c.bytes) << static_cast<double>(c.value);
    EXPECT_EQ(Real::Decode(c.bytes), r) << static_cast<double>(c.value);
  }
  // An exponent byte of 0 is the value 0 whatever the other bytes hold.
  EXPECT_EQ(Real::Decode({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}).wide(), 0.0_ext);
}

TEST(Real, EncodingRoundTripsAndWideningIsExact) {
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<int> exponent(-128, 126);
  for (int i = 0; i < 20000; ++i) {
    // A random Extended with all 64 bits of its significand in use.
    const Extended significand = platform::Scale(Extended(random() | (1ULL << 63)), -63);
    const Extended x = platform::Scale(significand, exponent(random)) * (i % 2 ? -1 : 1);
    const Real r = Real::Round(x);
    // 40 significant bits, within half a last place of x, widened exactly.
    Extended scaled = platform::Scale(r.wide(), 39 - Ilogb(r.wide()));
    EXPECT_EQ(scaled, platform::Trunc(scaled));
    EXPECT_LE(platform::Abs(r.wide() - x), P2(Ilogb(x) - 40));
    EXPECT_EQ(Extended(r.value()), r.wide());
    EXPECT_EQ(Real::Round(r.wide()), r);
    EXPECT_EQ(Real::Decode(r.Encode()), r);
    // And from the bytes' side: every encoding survives decoding and encoding again.
    Bytes bytes;
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    if (bytes[0] == 0) bytes = {};
    EXPECT_EQ(Real::Decode(bytes).Encode(), bytes);
  }
}

TEST(Real, FromIntIsExact) {
  for (long long n : {0LL, 1LL, -1LL, 32767LL, -32768LL, 65535LL, (1LL << 40) - 1, -(1LL << 39)}) {
    EXPECT_EQ(Real::FromInt(n).wide(), Extended(n)) << n;
  }
}

TEST(Real, NearestAndWholeHalvesAndSaturation) {
  struct Case {
    Extended value;
    std::int16_t nearest;
    std::int16_t whole;
  };
  const Case cases[] = {
      {0.0_ext, 0, 0},
      {0.5_ext, 1, 0},
      {-0.5_ext, -1, 0},
      {2.5_ext, 3, 2},
      {-2.5_ext, -3, -2},
      {3.5_ext, 4, 3},
      {2.4999999_ext, 2, 2},
      {-2.7_ext, -3, -2},
      {2.9_ext, 3, 2},
      {32767.0_ext, 32767, 32767},
      {32767.4_ext, 32767, 32767},
      {32767.5_ext, 32767, 32767},
      {-32768.0_ext, -32768, -32768},
      {-32768.6_ext, -32768, -32768},
      {40000.0_ext, 32767, 32767},
      {-40000.0_ext, -32768, -32768},
      {1e30_ext, 32767, 32767},
      {-1e30_ext, -32768, -32768},
  };
  for (const Case& c : cases) {
    const Real r = Real::Round(c.value);
    EXPECT_EQ(platform::Nearest(r), c.nearest) << static_cast<double>(c.value);
    EXPECT_EQ(platform::Whole(r), c.whole) << static_cast<double>(c.value);
  }
}

}  // namespace
