// How a test failure shows an extended value: the nearest double and the 80-bit encoding.
#pragma once

#include <cstdio>
#include <ostream>

#include "platform/extended.h"

namespace platform {

inline std::ostream& operator<<(std::ostream& out, Extended e) {
  const ExtendedBits bits = e.Bits();
  char text[64];
  std::snprintf(text, sizeof text, "%.17g [%04x %016llx]", static_cast<double>(e),
                bits.signExponent, static_cast<unsigned long long>(bits.significand));
  return out << text;
}

inline void PrintTo(ExtendedBits bits, std::ostream* out) {
  char text[32];
  std::snprintf(text, sizeof text, "[%04x %016llx]", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  *out << text;
}

}  // namespace platform
