// DESCRIPTION: the exponential of the Gaussian factors, in 80-bit extended precision, several
// times faster than a library's expl and within 2 units of the last place.
#pragma once

#include <array>
#include <cstdint>

#include "platform/extended.h"

namespace physics {

using platform::Extended;

// 2^(j/256) for j = 0 to 255, in extended precision: the significands, each value being
// significand * 2^-63. The table as the program has always used it: 23 entries lie one unit
// off the nearest 80-bit value, and the results depend on them as they stand.
extern const std::array<std::uint64_t, 256> kExp2Significands;

// exp(p) beyond [-90, 0]: 0 below -90, NaN for NaN, and above 0 (never asked for by the force
// fields) the same method scaled by powers of 2 up to infinity beyond the largest extended.
Extended ExpBeyond(Extended p);

// exp(p) for p <= 0. Below -90 the value is under 2^-129, below the smallest Real, and is given
// as 0: the Gaussian factor it stands for rounds to 0 all the same.
inline Extended ExpExtended(Extended p) {
  if (!(p >= -90 && p <= 0)) [[unlikely]]
    return ExpBeyond(p);
  // p = k ln2 / 256 + r with |r| <= ln2 / 512.
  // ln2 / 256 is split so that k times its high part is exact.
  constexpr Extended kLn2By256High = 0xb17217f7d1cfp-56;
  constexpr Extended kLn2By256Low = Extended::FromBits({0xf35793c7673007e6, 0x3fc5});
  constexpr Extended k256ByLn2 = Extended::FromBits({0xb8aa3b295c17f0bc, 0x4007});  // 369.33
  // k is rounded to an integer by adding and taking away 1.5 * 2^63, which leaves no fraction
  // bit in a 64-bit significand, so that r need not wait for its integer form.
  constexpr Extended kShift = 0x1.8p63;
  const Extended kl = (p * k256ByLn2 + kShift) - kShift;
  const int k = static_cast<int>(static_cast<double>(kl));  // exact: a small integer
  const Extended r = (p - kl * kLn2By256High) - kl * kLn2By256Low;
  // exp(r) - 1 to well below half a unit of the last place of 1: |r|^6 / 720 < 2^-66.
  constexpr Extended kSixth = Extended(1) / 6, k24th = Extended(1) / 24, k120th = Extended(1) / 120;
  const Extended r2 = r * r;
  const Extended q = r + r2 * ((Extended(0.5) + r * kSixth) + r2 * (k24th + r * k120th));
  // exp(p) = 2^m * 2^(j/256) * exp(r) with k = 256 m + j.
  const int m = k >> 8;
  const Extended t =
      Extended::FromBits({kExp2Significands[static_cast<unsigned>(k) & 255u], 0x3fff});
  const Extended scale =
      Extended::FromBits({std::uint64_t{1} << 63, static_cast<std::uint16_t>(0x3fff + m)});
  return (t + t * q) * scale;
}

}  // namespace physics
