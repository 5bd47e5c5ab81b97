// How a test failure shows a Real: its decimal value to 12 significant digits (a Real holds 11
// to 12) and its exact value in hexadecimal, e.g. "0.1 (0x1.999999999ap-4)", instead of
// gtest's "8-byte object <...>".
#pragma once

#include <cstdio>
#include <ostream>

#include "platform/real.h"

namespace platform {

inline void PrintTo(Real r, std::ostream* out) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g (%a)", r.value(), r.value());
  *out << text;
}

}  // namespace platform
