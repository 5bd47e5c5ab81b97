// Maths for Real, computed in the extended type and rounded once (see real_math.h). Every
// step is an operation of Extended or integer arithmetic, so the x87 and the software type
// give the same bits.
#include "platform/real_math.h"

#include <algorithm>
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

// ---- exact sums and products, and values carried in two parts ----

// a + b = s + e exactly (Knuth's two-sum).
void TwoSum(Extended a, Extended b, Extended& s, Extended& e) {
  s = a + b;
  const Extended bv = s - a;
  e = (a - (s - bv)) + (b - bv);
}

// a = hi + lo with hi of 32 significant bits and lo of 32 (Veltkamp's split of a 64-bit
// significand), so that products of the halves are exact.
void Split(Extended a, Extended& hi, Extended& lo) {
  const Extended c = a * Extended(4294967297.0);  // 2^32 + 1
  hi = c - (c - a);
  lo = a - hi;
}

// a * b = p + e exactly (Dekker's product).
void TwoProduct(Extended a, Extended b, Extended& p, Extended& e) {
  p = a * b;
  Extended ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// A value carried as hi + lo, |lo| at most half a last place of hi: about 128 bits.
struct Wide {
  Extended hi, lo;
};

// hi + lo rounded once to Real. Where the extended sum lies exactly on a half of Real's last
// place, the part that the sum dropped says on which side of the half the value lies.
Real RoundWide(Wide w) {
  Extended s, e;
  TwoSum(w.hi, w.lo, s, e);
  ExtendedBits bits = s.Bits();
  if ((bits.significand & 0xffffff) == 0x800000 && e != Extended() && ((e > 0) != (s > 0))) {
    --bits.significand;  // just below the half in magnitude: rounds toward zero
    s = Extended::FromBits(bits);
  }
  return Real::Round(s);
}

// ---- the exponential and the logarithm ----

constexpr Extended kLn2High = 0x1.62e42fefa39ep-1;  // 49 bits: k times it is exact
constexpr Extended kLn2Low = 1.68852500507619780679039605734616323e-15_ext;

// e^(hi + lo), lo small against 1, as an extended value (not yet rounded to Real). hi + lo
// must lie within about -90 to 89.
Extended ExpOf(Extended hi, Extended lo) {
  // hi = k ln2 + r with |r| <= ln2/2; k ln2 is taken away in two parts, the first of 49 bits,
  // so that k times it and the difference are exact.
  constexpr Extended kInvLn2 = 1.44269504088896340735992468100189214_ext;
  const Extended kl = NearbyInt(hi * kInvLn2);
  const int k = static_cast<int>(static_cast<double>(kl));
  const Extended r = ((hi - kl * kLn2High) - kl * kLn2Low) + lo;
  // e^r - 1 - r by its series to r^17: the first term left out is below 2^-68 of 1.
  const Extended s = Horner(r, kExpSeries);
  const Extended e = Extended(1) + (r + (r * r) * s);
  return Scale(e, k);
}

// atanh f = f + f^3 (s) / 2: the coefficients 2 / (2k + 1) from f^28 down to f^2 (k = 14 to 1).
constexpr std::array<Extended, 14> kAtanhSeries = {
    0.06896551724137931034482758620689655172414_ext,
    0.07407407407407407407407407407407407407407_ext,
    0.08_ext,
    0.08695652173913043478260869565217391304348_ext,
    0.09523809523809523809523809523809523809524_ext,
    0.1052631578947368421052631578947368421053_ext,
    0.1176470588235294117647058823529411764706_ext,
    0.1333333333333333333333333333333333333333_ext,
    0.1538461538461538461538461538461538461538_ext,
    0.1818181818181818181818181818181818181818_ext,
    0.2222222222222222222222222222222222222222_ext,
    0.2857142857142857142857142857142857142857_ext,
    0.4_ext,
    0.6666666666666666666666666666666666666667_ext,
};

// ln x for a Real x > 0, in two parts, within about 2^-68 of its magnitude (2^-66 of ln 2 where
// x lies far from 1). x = m 2^k with sqrt(1/2) < m <= sqrt(2); ln m = 2 atanh f with
// f = (m - 1) / (m + 1), |f| < 0.172, whose quotient is carried in two parts as well.
Wide LogOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  int k = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  bits = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52);
  double m;
  std::memcpy(&m, &bits, 8);  // in [1, 2)
  if (m > 1.4142135623730951) {
    m *= 0.5;
    ++k;
  }
  // Both exact: m has 40 bits and lies within a factor of 2 of 1.
  const Extended u = Extended(m) - Extended(1), v = Extended(m) + Extended(1);
  const Extended fh = u / v;
  Extended p, pe;
  TwoProduct(fh, v, p, pe);
  const Extended fl = ((u - p) - pe) / v;  // u - fh v is exactly a Real of the extended type
  const Extended f2 = fh * fh;
  const Extended tail = (fh * f2) * Horner(f2, kAtanhSeries);
  Wide w{fh * Extended(2), fl * Extended(2) + tail};
  if (k != 0) {
    const Extended kl = Extended(k);
    Extended s, e;
    TwoSum(kl * kLn2High, w.hi, s, e);
    w = {s, (e + w.lo) + kl * kLn2Low};
  }
  Extended s, e;
  TwoSum(w.hi, w.lo, s, e);
  return {s, e};
}

// ---- powers ----

bool IsWhole(Extended v) { return Trunc(v) == v; }

// b^n exactly, for b > 0 an extended value of at most 64 significant bits and n whole and
// finite, when the result is a whole power of b's odd part that fits 64 bits (or b is a power
// of 2): true with the result unrounded (beyond the extended range it is infinite or 0, which
// the rounding to Real takes as beyond its range or as 0). False where b^n has more bits.
bool ExactPower(Extended b, Extended n, Extended& result) {
  const ExtendedBits bits = b.Bits();
  const int zeros = std::countr_zero(bits.significand);
  const std::uint64_t odd = bits.significand >> zeros;
  // b = odd 2^exponent
  const long long exponent =
      static_cast<long long>(bits.signExponent & 0x7fff) - soft::kBias - 63 + zeros;
  if (n < Extended() && odd != 1) return false;  // 1 / odd^|n| has no end in binary
  if (Abs(n) > Extended(1 << 20)) {
    if (odd != 1) return false;
  }
  const long long count = static_cast<long long>(static_cast<double>(Abs(n)));
  unsigned __int128 power = 1;
  for (long long i = 0; i < count && odd != 1; ++i) {
    power *= odd;
    if (power >> 64) return false;
  }
  const long long shift =
      std::clamp<long long>(exponent * (n < Extended() ? -count : count), -1 << 20, 1 << 20);
  result = Scale(Extended(static_cast<std::uint64_t>(power)), static_cast<int>(shift));
  return true;
}

}  // namespace

Real Sqrt(Real x) {
  if (x < Real()) ThrowRealRangeError("Sqrt: the number must not be below 0");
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
  return Real::Round(ExpOf(x.wide(), Extended()));
}

Real Log(Real x) {
  if (!(x > Real())) ThrowRealRangeError("Log: the number must be above 0");
  return RoundWide(LogOf(x.value()));
}

Real Log10(Real x) {
  if (!(x > Real())) ThrowRealRangeError("Log10: the number must be above 0");
  // ln x / ln 10, as ln x times 1/ln 10 in two parts.
  constexpr Extended kInvLn10High = 0.4342944819032518276454794131646863775131_ext;
  constexpr Extended kInvLn10Low = 5.649505751918704781261920921287987928419e-21_ext;
  const Wide l = LogOf(x.value());
  Extended p, e;
  TwoProduct(l.hi, kInvLn10High, p, e);
  return RoundWide({p, e + (l.hi * kInvLn10Low + l.lo * kInvLn10High)});
}

Real Pow(Real x, Real y) {
  const Real zero;
  if (y == zero) return Real::FromInt(1);
  if (x == zero) {
    if (y < zero) ThrowRealRangeError("Pow: 0 to a negative power");
    return zero;
  }
  const bool whole = IsWhole(y.wide());
  if (x < zero && !whole)
    ThrowRealRangeError("Pow: a negative number to a power that is not whole");
  // Below 2^40 a whole Real may be odd; from there on every one is even.
  const bool negative = x < zero && Abs(y.wide()) < Extended(1099511627776.0) &&
                        static_cast<long long>(y.value()) % 2 != 0;
  const Extended base = Abs(x.wide());
  // A result that is exactly a Real, or a half between two, is made exactly: the base is a
  // perfect square as often as the power's binary fraction needs (x^(p/2^j) is exact only for
  // x a perfect 2^j-th power), then a whole power of it fits 64 bits.
  {
    Extended b = base, n = y.wide(), exact;
    for (int i = 0; i < 64 && !IsWhole(n); ++i) {
      const Extended root = Sqrt(b);
      Extended square, rest;
      TwoProduct(root, root, square, rest);
      if (square != b || rest != Extended()) break;
      b = root;
      n = n * Extended(2);
    }
    if (IsWhole(n) && ExactPower(b, n, exact)) {
      return Real::Round(negative ? -exact : exact);
    }
  }
  // e^(y ln x), with y ln x carried in two parts: within about 2^-61 of it for every result
  // that is a Real.
  const Wide l = LogOf(std::fabs(x.value()));
  Extended t, te;
  TwoProduct(y.wide(), l.hi, t, te);
  te = te + y.wide() * l.lo;
  if (t > Extended(89)) ThrowRealRangeError();  // beyond the largest Real
  if (t < Extended(-90)) return zero;           // below the smallest
  const Extended r = ExpOf(t, te);
  return Real::Round(negative ? -r : r);
}

Real Sin(Real x) {
  const double v = x.value();
  const Extended s = SinOfQuadrant(std::fabs(v), 0);
  return Real::Round(v < 0 ? -s : s);
}

Real Cos(Real x) { return Real::Round(SinOfQuadrant(std::fabs(x.value()), 1)); }

Real Tan(Real x) {
  const double v = x.value();
  int quadrant;
  const Extended r = Reduce(std::fabs(v), quadrant);
  const Extended s = SinKernel(r), c = CosKernel(r);
  // tan(q pi/2 + r) is tan r for an even q, -cot r for an odd one.
  const Extended t = (quadrant & 1) ? -(c / s) : s / c;
  return Real::Round(v < 0 ? -t : t);
}

Real Atan(Real x) { return Atan2(x, Real::FromInt(1)); }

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

Real Abs(Real x) { return x < Real() ? -x : x; }

Real Floor(Real x) { return Real::Round(platform::Floor(x.wide())); }

Real Ceil(Real x) { return -Floor(-x); }

}  // namespace platform
