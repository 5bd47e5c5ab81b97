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
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

#include "platform/extended.h"

namespace platform {

// Thrown when a result lies beyond the range of Real (or is not a number at all), instead of
// storing garbage. The original would have stopped with a runtime error here. A function
// given an argument outside its domain (the logarithm of 0, a root of a negative number)
// throws it too, with a message that names the function and the argument's limit.
// Its message is a constant text: throwing one allocates nothing but the exception itself (a
// std::range_error would copy its message to the heap on every overflow of a pass).
class RealRangeError : public std::exception {
 public:
  RealRangeError() = default;
  // `message` must outlive the exception: a string literal.
  explicit RealRangeError(const char* message) : message_(message) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_ = "result beyond the range of Real";
};

namespace soft {

// The Real nearest to an extended value, as a double, straight from the encoding: half of the
// last kept place (bit 23) added to the significand, the 24 dropped bits cleared, a carry
// moving the exponent. False when the result lies beyond the range of Real (or x is infinite
// or NaN); a magnitude below the smallest Real gives 0.
inline bool RoundToReal(ExtendedBits x, double& out) {
  constexpr int kMinExponent = -128, kMaxExponent = 126;
  int biased = Biased(x);
  if (biased == kMaxBiased) return false;  // infinities and NaNs
  std::uint64_t m = x.significand + (std::uint64_t{1} << 23);
  if (m < x.significand) {  // the carry ran out of the top bit
    m = kTop;
    ++biased;
  }
  const int exponent = biased - kBias;
  // 0, the denormals and everything else below the smallest Real.
  if (!(m & kTop) || exponent < kMinExponent) {
    out = 0;
    return true;
  }
  if (exponent > kMaxExponent) return false;
  const std::uint64_t bits = (static_cast<std::uint64_t>(Negative(x)) << 63) |
                             (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                             (((m << 1) >> 12) & ~((std::uint64_t{1} << 13) - 1));
  std::memcpy(&out, &bits, 8);
  return true;
}

}  // namespace soft

class Real {
 public:
  constexpr Real() = default;

  // The nearest Real to x: rounded by the first fraction bit dropped, a half rounding away
  // from zero in magnitude; a magnitude below 2^-128 becomes 0. Throws RealRangeError when
  // the rounded magnitude exceeds the largest Real or x is infinite or NaN.
  static Real Round(Extended x);

  // Exact for every 16-bit (indeed every 40-bit) integer.
  static Real FromInt(long long n) { return Round(Extended(n)); }

  // The exact value, widened.
  constexpr double value() const { return v_; }
  constexpr Extended wide() const { return Extended(v_); }

  // The 6-byte encoding, and back. Decoding never fails: every encoding is a Real (an
  // exponent byte of 0 decodes as 0 whatever the other bytes hold).
  std::array<std::uint8_t, 6> Encode() const;
  static Real Decode(const std::array<std::uint8_t, 6>& bytes);

  // Arithmetic of the screen library: every result is the exact one rounded to Real once.
  friend Real operator+(Real a, Real b) { return Sum(a.v_, b.v_); }
  friend Real operator-(Real a, Real b) { return Sum(a.v_, -b.v_); }
  friend Real operator*(Real a, Real b) { return Product(a.v_, b.v_); }
  friend Real operator/(Real a, Real b) { return Quotient(a.v_, b.v_); }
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
  // The exact result near (the nearest double to it) and on which side of near it lies: -1, 0
  // or 1 in the direction of the sign of the exact result minus near.
  static Real RoundNear(double near, int side);
  static Real Sum(double a, double b);
  static Real Product(double a, double b);
  static Real Quotient(double a, double b);
  double v_ = 0.0;
};

// The largest and the smallest positive Real.
Real RealMax();
Real RealMinPositive();

// The two steps of a formula evaluated in extended precision and stored as a Real, shortened so
// that the formula reads as written: R(W(x) + h / 2) widens x, adds in extended precision and
// rounds the sum to Real once. In a namespace of their own, which argument-dependent lookup
// does not search: a file brings them in by name (using platform::formula::R), and an R or W
// of someone else's never meets them.
namespace formula {
inline Extended W(Real r) { return r.wide(); }
inline Real R(Extended x) { return Real::Round(x); }
}  // namespace formula

// nearest(v): the integer nearest to v, halves away from zero, as a 16-bit integer. Values
// beyond the 16-bit range saturate at -32768 or 32767.
std::int16_t Nearest(Real v);

// whole(v): v with its fraction cut off (toward zero), as a 16-bit integer; saturates too.
std::int16_t Whole(Real v);

// Sets the floating-point unit to 64-bit precision with rounding to nearest: the extended
// arithmetic that the simulation's results depend on.
void SetExtendedPrecision();

// The extended arithmetic in use, as --version names it: "x87 80-bit extended" where Extended
// is the processor's, "software 80-bit extended" where it is done in software.
const char* ArithmeticName();

// ---- inline: the rounding is the hot path of the simulation ----

// Out of line and cold, so that the rounding itself stays small. The second form carries a
// message of its own (a string literal).
[[noreturn]] void ThrowRealRangeError();
[[noreturn]] void ThrowRealRangeError(const char* message);

// A Real's value lies far inside the range of double, so the sums, products and quotients of
// two of them are formed without overflow or underflow: rounded to the nearest double first,
// their error is exact (two-sum, fma). The nearest double holds the 40 kept bits and 13 of the
// dropped ones; only where it lies exactly on a half can its own rounding have moved the exact
// result there, and the side of the error then decides.
inline Real Real::RoundNear(double near, int side) {
  std::uint64_t bits;
  std::memcpy(&bits, &near, 8);
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  constexpr std::uint64_t kExponentBits = std::uint64_t{0x7ff} << 52;
  std::uint64_t r = bits + kHalf;
  if ((bits & kDropped) == kHalf) [[unlikely]] {
    if (side != 0 && (side < 0) != (near < 0)) r = bits;  // below the half: toward zero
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
  std::memcpy(&near, &r, 8);
  return Real(near);
}

inline Real Real::Sum(double a, double b) {
  const double s = a + b;
  const double bv = s - a;
  const double error = (a - (s - bv)) + (b - bv);  // exact: a + b = s + error
  return RoundNear(s, (error > 0) - (error < 0));
}

inline Real Real::Product(double a, double b) {
  const double p = a * b;
  const double error = std::fma(a, b, -p);  // exact: a * b = p + error
  return RoundNear(p, (error > 0) - (error < 0));
}

inline Real Real::Quotient(double a, double b) {
  const double q = a / b;
  if (!std::isfinite(q) || q == 0) return RoundNear(q, 0);
  const double remainder = std::fma(-q, b, a);  // exact: a = q * b + remainder
  const int side = (remainder > 0) - (remainder < 0);
  return RoundNear(q, b < 0 ? -side : side);
}

#if SCATTER2D_EXTENDED_X87
inline Real Real::Round(Extended e) {
  // Through the nearest double, which keeps the x87 value out of memory: storing all 80 bits
  // costs several times more. Where the double lies on a half, x itself tells the side.
  const long double x = e.v_;
  const double d = static_cast<double>(x);
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  int side = 0;
  if ((bits & kDropped) == kHalf) [[unlikely]] {
    const long double rest = x - static_cast<long double>(d);
    side = (rest > 0) - (rest < 0);
  }
  return RoundNear(d, side);
}
#else
inline Real Real::Round(Extended e) {
  double d;
  if (!soft::RoundToReal(e.v_, d)) ThrowRealRangeError();
  return Real(d);
}
#endif

}  // namespace platform
