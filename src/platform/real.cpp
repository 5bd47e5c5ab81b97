// The 6-byte real: encoding, limits, rounding to integers, and the FPU mode.
#include "platform/real.h"

#include <cmath>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
#include <fpu_control.h>
#endif

namespace platform {

// The frexp exponent is one above that of the 1.f form, hence the -1. The limits -128 to 126 put
// the biased exponent at 1 to 255, so a nonzero value never gets the 0 that marks zero. For -1.5,
// frac is 0.75 and exp2 is 1, giving bytes 129, 0, 0, 0, 0, 0xC0.
std::array<std::uint8_t, 6> Real::Encode() const {
  std::array<std::uint8_t, 6> out{};
  if (v_ == 0) return out;
  int exp2 = 0;
  double frac = std::frexp(std::fabs(v_), &exp2);  // frac in [0.5, 1): value = frac * 2^exp2
  // value = 1.f * 2^(exp2 - 1); the biased exponent is (exp2 - 1) + 129.
  out[0] = static_cast<std::uint8_t>(exp2 - 1 + 129);
  // 40 significant bits, the leading one hidden: the fraction is the low 39 bits.
  auto sig = static_cast<std::uint64_t>(std::ldexp(frac, 40));
  std::uint64_t fraction = sig & ((std::uint64_t{1} << 39) - 1);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  // The fraction ends at bit 38, so the top bit of byte 5 is still clear for the sign.
  if (v_ < 0) out[5] |= 0x80;
  return out;
}

Real Real::Decode(const std::array<std::uint8_t, 6>& bytes) {
  if (bytes[0] == 0) return Real();
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= static_cast<std::uint64_t>(bytes[1 + i]) << (8 * i);
  bool negative = (fraction >> 39) & 1;
  fraction &= (std::uint64_t{1} << 39) - 1;
  std::uint64_t sig = fraction | (std::uint64_t{1} << 39);
  // No rounding is needed: sig has 40 bits and a double holds 53. The -39 makes its hidden one the
  // units place.
  double magnitude = std::ldexp(static_cast<double>(sig), bytes[0] - 129 - 39);
  return Real(negative ? -magnitude : magnitude);
}

void ThrowRealRangeError() { throw RealRangeError(); }

void ThrowRealRangeError(const char* message) { throw RealRangeError(message); }

Real RealMax() {
  // Forty one bits, the top one moved from 2^39 to 2^126.
  return Real::Round(Scale(Extended((std::uint64_t{1} << 40) - 1), Real::kMaxExponent - 39));
}

Real RealMinPositive() { return Real::Round(Scale(Extended(1), Real::kMinExponent)); }

namespace {
// The limits are tested before the cast because converting an out-of-range double to an integer is
// undefined.
std::int16_t Saturate16(double v) {
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<std::int16_t>(v);
}
}  // namespace

// 2.5 gives 3 and -2.5 gives -3, whatever the rounding mode.
std::int16_t Nearest(Real v) { return Saturate16(std::round(v.value())); }

std::int16_t Whole(Real v) { return Saturate16(std::trunc(v.value())); }

void SetExtendedPrecision() {
#if (defined(__x86_64__) || defined(__i386__)) && defined(_WIN32)
  // The x87 control word by hand (no <fpu_control.h> here): precision control 64 bits
  // (bits 8-9 set), rounding to nearest (bits 10-11 clear). 64-bit Windows starts a program
  // at 53 bits.
  std::uint16_t cw = 0;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  cw = static_cast<std::uint16_t>((cw & ~0x0C00) | 0x0300);
  __asm__ volatile("fldcw %0" : : "m"(cw));
#elif defined(__x86_64__) || defined(__i386__)
  fpu_control_t cw;
  _FPU_GETCW(cw);
  cw = (cw & ~(_FPU_EXTENDED | _FPU_DOUBLE | _FPU_SINGLE)) | _FPU_EXTENDED;
  cw = (cw & ~(_FPU_RC_NEAREST | _FPU_RC_DOWN | _FPU_RC_UP | _FPU_RC_ZERO)) | _FPU_RC_NEAREST;
  _FPU_SETCW(cw);
#endif
}

const char* ArithmeticName() {
  return SCATTER2D_EXTENDED_X87 ? "x87 80-bit extended" : "software 80-bit extended";
}

}  // namespace platform
