// DESCRIPTION: the exponential of the Gaussian factors, in 80-bit extended precision, several
// times faster than the library's expl and within 2 units of its last place.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace sim {

// 2^(j/256) for j = 0 to 255, in extended precision.
extern const std::array<long double, 256> kExp2Table;

// exp(p) for p <= 0. Below -90 the value is under 2^-129, below the smallest Real, and is given
// as 0: the Gaussian factor it stands for rounds to 0 all the same. Above 0 (never asked for by
// the force fields) and for NaN it is the library's expl.
inline long double ExpExtended(long double p) {
  if (!(p >= -90.0L && p <= 0.0L)) return p < -90.0L ? 0.0L : std::exp(p);
  // p = k ln2 / 256 + r with |r| <= ln2 / 512.
  // ln2 / 256 is split so that k times its high part is exact.
  constexpr long double kLn2By256High = 0xb17217f7d1cfp-56L;
  constexpr long double kLn2By256Low = 0x79abc9e3b39803f3p-120L;
  // k is rounded to an integer by adding and taking away 1.5 * 2^63 in extended, so that r
  // need not wait for its integer form.
  constexpr long double kShift = 0x1.8p63L;
  const long double kl = (p * 369.32993046757463228L + kShift) - kShift;
  const int k = static_cast<int>(static_cast<double>(kl));  // exact: a small integer
  const long double r = (p - kl * kLn2By256High) - kl * kLn2By256Low;
  // exp(r) - 1 to well below half a unit of the last place of 1: |r|^6 / 720 < 2^-66.
  const long double r2 = r * r;
  const long double q = r + r2 * ((0.5L + r * (1.0L / 6)) + r2 * ((1.0L / 24) + r * (1.0L / 120)));
  // exp(p) = 2^m * 2^(j/256) * exp(r) with k = 256 m + j.
  const int m = k >> 8;
  const long double t = kExp2Table[static_cast<unsigned>(k) & 255u];
  const std::uint64_t scaleBits = static_cast<std::uint64_t>(1023 + m) << 52;
  double scale;
  std::memcpy(&scale, &scaleBits, 8);
  return (t + t * q) * scale;
}

}  // namespace sim
