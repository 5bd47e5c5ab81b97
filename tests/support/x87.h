// The x87's own long double, where the compiler has it, as an independent reference for the
// extended type: the software type must match it bit for bit, and the x87 build must match the
// library functions (expl, sqrtl) computed on it. Elsewhere SCATTER2D_TEST_X87 is 0 and the
// tests that need it are skipped.
#pragma once

#include <cfloat>
#include <cstring>

#include "platform/extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define SCATTER2D_TEST_X87 1

namespace x87 {

// The x87's 80-bit type itself, for models written on the hardware's arithmetic to check ours
// against; only where SCATTER2D_TEST_X87 is 1, so never in a build whose numbers it could change.
using Hardware = long double;

inline long double ToX87(platform::Extended e) {
  const platform::ExtendedBits bits = e.Bits();
  long double v = 0;
  std::memcpy(&v, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.signExponent, 2);
  return v;
}

inline platform::ExtendedBits BitsOf(long double v) {
  platform::ExtendedBits bits;
  std::memcpy(&bits.significand, &v, 8);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return bits;
}

inline platform::Extended FromX87(long double v) { return platform::Extended::FromBits(BitsOf(v)); }

}  // namespace x87

#else
#define SCATTER2D_TEST_X87 0
#endif
