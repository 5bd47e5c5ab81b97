// The 6-byte real of the original machine: the floating type of every physical quantity,
// world coordinate and screen fraction.
//
// Layout of the 6-byte encoding (little-endian, as the original stored it):
//   byte 0      exponent, biased by 129; 0 means the value 0
//   bytes 1..5  39-bit fraction with a hidden leading 1, least significant byte first
//   bit 7 of byte 5  sign
// So a Real has 40 significant bits (about 11 to 12 decimal digits) and magnitudes from
// 2^-128 (about 2.9e-39) to 2^126 * (2 - 2^-39) (about 1.7e38).
//
// A Real is held as the double with exactly its value: every Real fits a double exactly, so
// widening and comparing cost nothing. The only way in from a wider value is Real::Round.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>

namespace platform {

// Thrown when a result lies beyond the range of Real (or is not a number at all), instead of
// storing garbage. The original would have stopped with a runtime error here.
// Its message is a constant: throwing one allocates nothing but the exception itself (a
// std::range_error would copy its message to the heap on every overflow of a pass).
class RealRangeError : public std::exception {
 public:
  const char* what() const noexcept override { return "result beyond the range of Real"; }
};

class Real {
 public:
  constexpr Real() = default;

  // The nearest Real to x: rounded by the first fraction bit dropped, a half rounding away
  // from zero in magnitude; a magnitude below 2^-128 becomes 0. Throws RealRangeError when
  // the rounded magnitude exceeds the largest Real or x is infinite or NaN.
  static Real Round(long double x);

  // Exact for every 16-bit (indeed every 40-bit) integer.
  static Real FromInt(long long n) { return Round(static_cast<long double>(n)); }

  // The exact value, widened.
  constexpr double value() const { return v_; }
  constexpr long double wide() const { return v_; }

  // The 6-byte encoding, and back. Decoding never fails: every encoding is a Real (an
  // exponent byte of 0 decodes as 0 whatever the other bytes hold).
  std::array<std::uint8_t, 6> Encode() const;
  static Real Decode(const std::array<std::uint8_t, 6>& bytes);

  // Arithmetic of the screen library: every result is rounded to Real.
  friend Real operator+(Real a, Real b) { return Round(a.wide() + b.wide()); }
  friend Real operator-(Real a, Real b) { return Round(a.wide() - b.wide()); }
  friend Real operator*(Real a, Real b) { return Round(a.wide() * b.wide()); }
  friend Real operator/(Real a, Real b) { return Round(a.wide() / b.wide()); }
  friend constexpr Real operator-(Real a) { return Real(a.v_ == 0 ? 0.0 : -a.v_); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend constexpr bool operator==(Real a, Real b) { return a.v_ == b.v_; }
  friend constexpr auto operator<=>(Real a, Real b) { return a.v_ <=> b.v_; }

  static constexpr int kMinExponent = -128;  // smallest magnitude 2^-128
  static constexpr int kMaxExponent = 126;   // largest magnitude 2^126 * (2 - 2^-39)

 private:
  constexpr explicit Real(double v) : v_(v) {}
  double v_ = 0.0;
};

// The largest and the smallest positive Real.
Real RealMax();
Real RealMinPositive();

// nearest(v): the integer nearest to v, halves away from zero, as a 16-bit integer. Values
// beyond the 16-bit range saturate at -32768 or 32767.
std::int16_t Nearest(Real v);

// whole(v): v with its fraction cut off (toward zero), as a 16-bit integer; saturates too.
std::int16_t Whole(Real v);

// Sets the floating-point unit to 64-bit precision with rounding to nearest: the extended
// arithmetic that the simulation's results depend on.
void SetExtendedPrecision();

// ---- inline: the rounding is the hot path of the simulation ----

// Out of line and cold, so that the rounding itself stays small.
[[noreturn]] void ThrowRealRangeError();

inline Real Real::Round(long double x) {
  static_assert(sizeof(long double) >= 10, "needs the x87 80-bit extended type");
  // Through the nearest double, whose 53 bits hold the 40 kept ones and 13 of the dropped: add
  // half of the last kept place to the magnitude and clear the 13 dropped bits; a carry runs
  // into the exponent by itself. Only where the double lies exactly on a half can its own
  // rounding have moved x there; x itself then tells on which side of the half it lies.
  // This keeps the x87 value out of memory: storing all 80 bits costs several times more.
  double d = static_cast<double>(x);
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  constexpr std::uint64_t kExponentBits = std::uint64_t{0x7ff} << 52;
  std::uint64_t r = bits + kHalf;
  if ((bits & kDropped) == kHalf) [[unlikely]] {
    const long double rest = x - static_cast<long double>(d);
    if (rest != 0 && (rest < 0) != (x < 0)) r = bits;  // below the half: toward zero
  }
  r &= ~kDropped;
  const int biased = static_cast<int>((r >> 52) & 0x7ff);
  if (biased < 1023 + kMinExponent) {
    // -0, and below the smallest Real. A NaN whose payload bits are all set lands here too,
    // the carry having run out of it: it is beyond the range like every other NaN.
    if ((bits & kExponentBits) == kExponentBits) ThrowRealRangeError();
    return Real();
  }
  if (biased > 1023 + kMaxExponent) ThrowRealRangeError();  // infinity and NaN among them
  std::memcpy(&d, &r, 8);
  return Real(d);
}

}  // namespace platform
