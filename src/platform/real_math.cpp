// Maths for Real, computed in the extended type and rounded once (see real_math.h). Every
// step is an operation of Extended or integer arithmetic, so the x87 and the software type
// give the same bits.
#include "platform/real_math.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288_ext;
constexpr Extended kHalfPi = 1.57079632679489661923132169163975144_ext;

// ---- the series, highest power first ----

// c[0] x^(n-1) + c[1] x^(n-2) + ... + c[n-1] by Horner's scheme: s = s * x + c[i].
template <std::size_t N>
Extended Horner(Extended x, const std::array<Extended, N>& c) {
  Extended s = c[0];
  for (std::size_t i = 1; i < N; ++i) s = s * x + c[i];
  return s;
}

// sin r = r + r^3 (s): the Taylor coefficients from r^21 down to r^3, in powers of r^2.
constexpr std::array<Extended, 10> kSinSeries = {
    1.95729410633912612308475743735054304e-20_ext,
    -8.22063524662432971695598123687228075e-18_ext,
    2.81145725434552076319894558301032002e-15_ext,
    -7.64716373181981647590113198578807044e-13_ext,
    0.000000000160590438368216145993923771701549479_ext,
    -0.0000000250521083854417187750521083854417188_ext,
    0.00000275573192239858906525573192239858907_ext,
    -0.000198412698412698412698412698412698413_ext,
    0.00833333333333333333333333333333333333_ext,
    -0.166666666666666666666666666666666667_ext,
};

// cos r = 1 - r^2/2 + r^4 (c): the Taylor coefficients from r^22 down to r^4, in powers of r^2.
constexpr std::array<Extended, 10> kCosSeries = {
    -8.89679139245057328674889744250246834e-22_ext,
    4.11031762331216485847799061843614037e-19_ext,
    -1.56192069685862264622163643500573334e-16_ext,
    4.77947733238738529743820749111754403e-14_ext,
    -0.0000000000114707455977297247138516979786821057_ext,
    0.00000000208767569878680989792100903212014323_ext,
    -0.000000275573192239858906525573192239858907_ext,
    0.0000248015873015873015873015873015873016_ext,
    -0.00138888888888888888888888888888888889_ext,
    0.0416666666666666666666666666666666667_ext,
};

// atan t = t + t^3 (s): the coefficients (-1)^k / (2k + 1) from t^29 down to t^3, in powers
// of t^2.
constexpr std::array<Extended, 14> kAtanSeries = {
    0.0344827586206896551724137931034482759_ext,
    -0.037037037037037037037037037037037037_ext,
    0.04_ext,
    -0.0434782608695652173913043478260869565_ext,
    0.047619047619047619047619047619047619_ext,
    -0.0526315789473684210526315789473684211_ext,
    0.0588235294117647058823529411764705882_ext,
    -0.0666666666666666666666666666666666667_ext,
    0.0769230769230769230769230769230769231_ext,
    -0.0909090909090909090909090909090909091_ext,
    0.111111111111111111111111111111111111_ext,
    -0.142857142857142857142857142857142857_ext,
    0.2_ext,
    -0.333333333333333333333333333333333333_ext,
};

// e^r - 1 - r = r^2 (s): the coefficients 1/k! from r^17 down to r^2.
constexpr std::array<Extended, 16> kExpSeries = {
    2.81145725434552076319894558301032002e-15_ext,
    4.77947733238738529743820749111754403e-14_ext,
    7.64716373181981647590113198578807044e-13_ext,
    0.0000000000114707455977297247138516979786821057_ext,
    0.000000000160590438368216145993923771701549479_ext,
    0.00000000208767569878680989792100903212014323_ext,
    0.0000000250521083854417187750521083854417188_ext,
    0.000000275573192239858906525573192239858907_ext,
    0.00000275573192239858906525573192239858907_ext,
    0.0000248015873015873015873015873015873016_ext,
    0.000198412698412698412698412698412698413_ext,
    0.00138888888888888888888888888888888889_ext,
    0.00833333333333333333333333333333333333_ext,
    0.0416666666666666666666666666666666667_ext,
    0.166666666666666666666666666666666667_ext,
    Extended(0.5),
};

// ---- sine and cosine ----

// The bits of 2/pi after the binary point, most significant first: enough for the reduction of
// the largest Real with 190 bits to spare.
constexpr std::array<std::uint64_t, 6> kTwoOverPi = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041,
    0xfe5163abdebbc561, 0xb7246e3a424dd2e0, 0x06492eea09d1921c,
};

// 64 bits of 2/pi from bit p on (bit 0 being the first after the point); the bits before the
// point are 0.
std::uint64_t TwoOverPiBits(int p) {
  if (p <= -64) return 0;
  if (p < 0) return TwoOverPiBits(0) >> -p;
  const int word = p / 64, offset = p % 64;
  if (offset == 0) return kTwoOverPi[word];
  return (kTwoOverPi[word] << offset) | (kTwoOverPi[word + 1] >> (64 - offset));
}

// x = q pi/2 + r with |r| <= pi/4 (a little more through rounding), for x >= 0. x = m 2^e with
// m a 40-bit integer; x 2/pi modulo 4 is m times 192 bits of 2/pi taken from where they
// contribute less than 4, kept modulo 2^192: two bits of quadrant and 190 of fraction. The
// fraction's error is below 2^-140, far below the smallest distance of a Real from a multiple
// of pi/2.
Extended Reduce(double x, int& quadrant) {
  if (x < 0.75) {
    quadrant = 0;
    return Extended(x);
  }
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  const std::uint64_t m =
      ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >> 13;
  const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023 - 39;  // x = m 2^e
  // 2/pi = sum b_i 2^-i; m 2^e b_i 2^-i is a multiple of 4 for i <= e - 2. The window starts
  // at b_(e-1), bit e - 2 counted from 0.
  const int p = e - 2;
  const std::uint64_t w0 = TwoOverPiBits(p), w1 = TwoOverPiBits(p + 64),
                      w2 = TwoOverPiBits(p + 128);
  using U128 = unsigned __int128;
  const U128 t2 = U128{m} * w2;
  const U128 t1 = U128{m} * w1 + static_cast<std::uint64_t>(t2 >> 64);
  const std::uint64_t r0 = m * w0 + static_cast<std::uint64_t>(t1 >> 64);
  std::uint64_t f0 = r0 & ((std::uint64_t{1} << 62) - 1);
  std::uint64_t f1 = static_cast<std::uint64_t>(t1), f2 = static_cast<std::uint64_t>(t2);
  quadrant = static_cast<int>(r0 >> 62);
  bool negative = false;
  if (f0 >> 61) {  // a fraction of a half or more: the next quadrant, less a fraction
    quadrant = (quadrant + 1) & 3;
    negative = true;
    // 2^190 - f, in 190 bits.
    f2 = ~f2 + 1;
    f1 = ~f1 + (f2 == 0 ? 1 : 0);
    f0 = (~f0 + (f2 == 0 && f1 == 0 ? 1 : 0)) & ((std::uint64_t{1} << 62) - 1);
  }
  // The fraction f 2^-190 as an extended number: its first 64 bits.
  int lead;  // the position of its leading 1, counted from bit 0 of f2
  std::uint64_t significand;
  if (f0 != 0) {
    const int z = std::countl_zero(f0);
    lead = 128 + 63 - z;
    significand = z == 0 ? f0 : (f0 << z) | (f1 >> (64 - z));
  } else if (f1 != 0) {
    const int z = std::countl_zero(f1);
    lead = 64 + 63 - z;
    significand = z == 0 ? f1 : (f1 << z) | (f2 >> (64 - z));
  } else {
    if (f2 == 0) return Extended();
    const int z = std::countl_zero(f2);
    lead = 63 - z;
    significand = f2 << z;
  }
  const Extended fraction =
      Extended::FromBits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                                  (soft::kBias + lead - 190))});
  return fraction * kHalfPi;
}

// sin r for |r| <= pi/4: the Taylor series to r^21, whose first term left out is below 2^-70 of
// the sum.
Extended SinKernel(Extended r) {
  const Extended r2 = r * r;
  const Extended s = Horner(r2, kSinSeries);
  return r + (r * r2) * s;
}

// cos r for |r| <= pi/4: the Taylor series to r^22.
Extended CosKernel(Extended r) {
  const Extended r2 = r * r;
  const Extended c = Horner(r2, kCosSeries);
  return (Extended(1) - r2 * Extended(0.5)) + (r2 * r2) * c;
}

// sin x (cosine: quadrant shifted by one) for x >= 0.
Extended SinOfQuadrant(double x, int shift) {
  int quadrant;
  const Extended r = Reduce(x, quadrant);
  switch ((quadrant + shift) & 3) {
    case 0:
      return SinKernel(r);
    case 1:
      return CosKernel(r);
    case 2:
      return -SinKernel(r);
    default:
      return -CosKernel(r);
  }
}

// ---- the angle ----

// atan t for 0 < t <= 1: two halvings of the angle, atan t = 2 atan(t / (1 + sqrt(1 + t^2))),
// bring t below tan(pi/16) = 0.199, where the series to t^29 leaves out less than 2^-70.
Extended AtanKernel(Extended t) {
  for (int i = 0; i < 2; ++i) t = t / (Extended(1) + Sqrt(Extended(1) + t * t));
  const Extended t2 = t * t;
  const Extended s = Horner(t2, kAtanSeries);
  return (t + (t * t2) * s) * Extended(4);
}

}  // namespace

Real Sqrt(Real x) {
  if (x < Real()) ThrowRealRangeError();
  if (x == Real()) return x;
  Extended root = Sqrt(x.wide());
  // The extended root lies on a half of Real's last place only when the exact root is within
  // half an extended unit of it; the sign of half^2 - x (exact in an fma) says on which side,
  // and a root below the half rounds down.
  ExtendedBits bits = root.Bits();
  if ((bits.significand & 0xffffff) == 0x800000) {
    const double half = static_cast<double>(root);  // 41 bits: exact
    if (std::fma(half, half, -x.value()) > 0) {
      --bits.significand;
      root = Extended::FromBits(bits);
    }
  }
  return Real::Round(root);
}

Real Exp(Real x) {
  if (x > Real::FromInt(89)) ThrowRealRangeError();  // e^89 is about 4.5e38
  if (x < Real::FromInt(-90)) return Real();         // e^-90 is about 8.2e-40
  // x = k ln2 + r with |r| <= ln2/2; k ln2 is taken away in two parts, the first of 48 bits,
  // so that k times it and the difference are exact.
  constexpr Extended kLn2High = 0x1.62e42fefa39ep-1;
  constexpr Extended kLn2Low = 1.68852500507619780679039605734616323e-15_ext;
  constexpr Extended kInvLn2 = 1.44269504088896340735992468100189214_ext;
  const Extended kl = NearbyInt(x.wide() * kInvLn2);
  const int k = static_cast<int>(static_cast<double>(kl));
  const Extended r = (x.wide() - kl * kLn2High) - kl * kLn2Low;
  // e^r - 1 - r by its series to r^17: the first term left out is below 2^-68 of 1.
  const Extended s = Horner(r, kExpSeries);
  const Extended e = Extended(1) + (r + (r * r) * s);
  return Real::Round(Scale(e, k));
}

Real Sin(Real x) {
  const double v = x.value();
  const Extended s = SinOfQuadrant(std::fabs(v), 0);
  return Real::Round(v < 0 ? -s : s);
}

Real Cos(Real x) { return Real::Round(SinOfQuadrant(std::fabs(x.value()), 1)); }

Real Atan2(Real y, Real x) {
  const Real zero;
  if (y == zero) return x < zero ? Pi() : zero;
  if (x == zero) return Real::Round(y > zero ? kHalfPi : -kHalfPi);
  const Extended ay = Abs(y.wide()), ax = Abs(x.wide());
  Extended a = ay > ax ? kHalfPi - AtanKernel(ax / ay) : AtanKernel(ay / ax);
  if (x < zero) a = kPi - a;
  return Real::Round(y < zero ? -a : a);
}

Real Pi() { return Real::Round(kPi); }

}  // namespace platform
