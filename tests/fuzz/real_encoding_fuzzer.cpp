// The 6-byte encoding of Real: any 6 bytes decode to a Real, which encodes to the same bytes
// (a zero exponent byte meaning 0 whatever the rest holds) and decodes to itself; the value lies
// within the range of Real, and its sign and magnitude are the ones the bytes spell out. Further
// input bytes give a second encoding, whose decoded sum, difference, product and quotient either
// are Reals that survive the encoding or beyond the range of Real.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/real.h"

namespace {

using platform::Real;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::array<std::uint8_t, 6> Take(const std::uint8_t* data, std::size_t size, std::size_t at) {
  std::array<std::uint8_t, 6> bytes{};
  for (std::size_t i = 0; i < 6 && at + i < size; ++i) bytes[i] = data[at + i];
  return bytes;
}

void CheckRoundTrip(Real value) {
  const Real back = Real::Decode(value.Encode());
  Check(back == value);
  Check(back.Encode() == value.Encode());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::array<std::uint8_t, 6> bytes = Take(data, size, 0);
  const Real value = Real::Decode(bytes);
  std::array<std::uint8_t, 6> canonical = bytes;
  if (bytes[0] == 0) canonical = {};
  Check(value.Encode() == canonical);
  CheckRoundTrip(value);
  Check(value == Real() || std::fabs(value.value()) >= platform::RealMinPositive().value());
  Check(std::fabs(value.value()) <= platform::RealMax().value());
  Check(bytes[0] == 0 || (value.value() < 0) == ((bytes[5] & 0x80) != 0));
  if (bytes[0] != 0) {
    // The magnitude is 1.fraction times 2^(exponent byte - 129).
    int exponent = 0;
    std::frexp(value.value(), &exponent);
    Check(exponent - 1 == bytes[0] - 129);
  }
  // Rounding a Real gives it back.
  Check(Real::Round(value.wide()) == value);

  if (size >= 12) {
    const Real other = Real::Decode(Take(data, size, 6));
    for (int op = 0; op < 4; ++op) {
      try {
        Real result;
        switch (op) {
          case 0:
            result = value + other;
            break;
          case 1:
            result = value - other;
            break;
          case 2:
            result = value * other;
            break;
          default:
            if (other == Real()) continue;
            result = value / other;
        }
        CheckRoundTrip(result);
      } catch (const platform::RealRangeError&) {
        // beyond the range of Real: reported, never stored
      }
    }
  }
  return 0;
}
