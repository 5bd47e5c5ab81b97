// The 80-bit extended type of the simulation: a 64-bit significand with its leading bit
// explicit, a 15-bit exponent biased by 16383 and a sign, every result rounded to nearest with
// ties to even at 64 bits, as the x87 computes with its precision set to 64 bits.
//
// The one switch: where the compiler's long double is the x87's 80-bit format (x86 with GCC or
// Clang) Extended holds a long double and every operation is the processor's own; everywhere
// else (64-bit ARM, WebAssembly, long double as binary128 or as double) and whenever
// SCATTER2D_SOFT_EXTENDED is defined (the CMake option of that name), Extended is done in
// software on the same 80-bit encoding (extended_soft.h), with the same results bit for bit.
// The numbers of the program thus depend on nothing but the program.
//
// Extended is a class in both forms, so that the code above this layer sees one interface and
// cannot mix in the platform's long double by accident: it converts from integers and doubles
// implicitly and exactly, to double only when asked (static_cast), and never from long double.
// The class is written once, over a struct of operations on its value: X87Operations (the
// processor's long double) or SoftOperations (the software algorithms on ExtendedBits).
//
// Decimal literals come with the type: 0.1_ext (extended_decimal.h, included at the end).
#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/extended_soft.h"

#if !defined(SCATTER2D_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) && \
    LDBL_MANT_DIG == 64
#define SCATTER2D_EXTENDED_X87 1
#else
#define SCATTER2D_EXTENDED_X87 0
#endif

namespace platform {

// The software algorithms on the encoding (extended_soft.h), compiled everywhere. Each member
// only forwards, and is always inlined so that it adds no level for the compiler's inlining to
// weigh: what is inlined where is decided by the algorithms themselves (SCATTER2D_HOT_INLINE).
struct SoftOperations {
  using Value = ExtendedBits;

  [[gnu::always_inline]] static constexpr Value FromBits(ExtendedBits bits) { return bits; }
  [[gnu::always_inline]] static constexpr ExtendedBits Bits(Value v) { return v; }
  [[gnu::always_inline]] static constexpr Value FromDouble(double d) { return soft::FromDouble(d); }
  template <std::integral I>
  [[gnu::always_inline]] static constexpr Value FromInteger(I n) {
    if constexpr (std::is_signed_v<I>) {
      return soft::FromInt64(n);
    } else {
      return soft::FromUint64(n);
    }
  }
  [[gnu::always_inline]] static constexpr double ToDouble(Value v) { return soft::ToDouble(v); }

  [[gnu::always_inline]] static constexpr Value Add(Value a, Value b) { return soft::Add(a, b); }
  [[gnu::always_inline]] static constexpr Value Sub(Value a, Value b) { return soft::Sub(a, b); }
  [[gnu::always_inline]] static constexpr Value Mul(Value a, Value b) { return soft::Mul(a, b); }
  [[gnu::always_inline]] static constexpr Value Div(Value a, Value b) { return soft::Div(a, b); }
  [[gnu::always_inline]] static constexpr Value Negate(Value a) { return soft::Negate(a); }

  [[gnu::always_inline]] static constexpr bool Equal(Value a, Value b) {
    return soft::Compare(a, b) == 0;
  }
  [[gnu::always_inline]] static constexpr bool NotEqual(Value a, Value b) {
    return soft::Compare(a, b) != 0;
  }
  [[gnu::always_inline]] static constexpr bool Less(Value a, Value b) {
    return soft::Compare(a, b) == -1;
  }
  [[gnu::always_inline]] static constexpr bool LessEqual(Value a, Value b) {
    const int c = soft::Compare(a, b);
    return c == -1 || c == 0;
  }
  [[gnu::always_inline]] static constexpr bool Greater(Value a, Value b) {
    return soft::Compare(a, b) == 1;
  }
  [[gnu::always_inline]] static constexpr bool GreaterEqual(Value a, Value b) {
    const int c = soft::Compare(a, b);
    return c == 1 || c == 0;
  }

  [[gnu::always_inline]] static Value Sqrt(Value a) { return soft::Sqrt(a); }
  [[gnu::always_inline]] static constexpr Value NearbyInt(Value a) {
    return soft::RoundToInteger(a, soft::IntegerRounding::kNearestEven);
  }
  [[gnu::always_inline]] static constexpr Value Trunc(Value a) {
    return soft::RoundToInteger(a, soft::IntegerRounding::kTowardZero);
  }
  [[gnu::always_inline]] static constexpr Value Floor(Value a) {
    return soft::RoundToInteger(a, soft::IntegerRounding::kDown);
  }
  [[gnu::always_inline]] static constexpr Value Scale(Value a, int n) { return soft::Scale(a, n); }
  [[gnu::always_inline]] static constexpr bool IsNan(Value a) { return soft::IsNan(a); }
};

#if SCATTER2D_EXTENDED_X87

// The x87's own operations on the compiler's 80-bit long double.
struct X87Operations {
  using Value = long double;

  static constexpr Value FromBits(ExtendedBits bits) {
    if (std::is_constant_evaluated()) return ConstantFromBits(bits);
    Value v = 0;  // the six bytes above the encoding zero
    std::memcpy(&v, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.signExponent, 2);
    return v;
  }
  static ExtendedBits Bits(Value v) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &v, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return bits;
  }
  static constexpr Value FromDouble(double d) { return d; }
  template <std::integral I>
  static constexpr Value FromInteger(I n) {
    return static_cast<Value>(n);
  }
  static constexpr double ToDouble(Value v) { return static_cast<double>(v); }

  static constexpr Value Add(Value a, Value b) { return a + b; }
  static constexpr Value Sub(Value a, Value b) { return a - b; }
  static constexpr Value Mul(Value a, Value b) { return a * b; }
  static constexpr Value Div(Value a, Value b) { return a / b; }
  static constexpr Value Negate(Value a) { return -a; }

  static constexpr bool Equal(Value a, Value b) { return a == b; }
  static constexpr bool NotEqual(Value a, Value b) { return a != b; }
  static constexpr bool Less(Value a, Value b) { return a < b; }
  static constexpr bool LessEqual(Value a, Value b) { return a <= b; }
  static constexpr bool Greater(Value a, Value b) { return a > b; }
  static constexpr bool GreaterEqual(Value a, Value b) { return a >= b; }

  static Value Sqrt(Value a) { return __builtin_sqrtl(a); }
  static Value NearbyInt(Value a) { return __builtin_nearbyintl(a); }
  static Value Trunc(Value a) { return __builtin_truncl(a); }
  static Value Floor(Value a) { return __builtin_floorl(a); }
  static Value Scale(Value a, int n) { return __builtin_ldexpl(a, n); }
  static constexpr bool IsNan(Value a) { return a != a; }

 private:
  // The encoding's value computed by the compiler, exactly: the significand times a power of 2.
  static constexpr Value ConstantFromBits(ExtendedBits bits) {
    const int biased = soft::Biased(bits);
    const bool negative = soft::Negative(bits);
    Value v;
    if (biased == soft::kMaxBiased) {
      v = soft::IsInf(bits) ? __builtin_infl() : __builtin_nanl("");
    } else {
      v = static_cast<Value>(bits.significand);
      int n = (biased == 0 ? 1 : biased) - soft::kBias - 63;
      for (; n > 0; --n) v *= 2;
      // Down in steps that stay exact: a denormal result is reached by its last step only.
      for (; n < 0; ++n) v /= 2;
    }
    return negative ? -v : v;
  }
};

// The operations the class runs on, and how its + - * / are inlined: the x87's are an
// instruction each, inlined as any small function is; the software ones are forced inline
// (see SCATTER2D_HOT_INLINE).
using ExtendedOperations = X87Operations;
#define SCATTER2D_OPERATOR_INLINE
#else
using ExtendedOperations = SoftOperations;
#define SCATTER2D_OPERATOR_INLINE SCATTER2D_HOT_INLINE
#endif

class Real;

class Extended {
  using Ops = ExtendedOperations;

 public:
  constexpr Extended() = default;

  // Exact, as the x87 loads an integer or a double.
  template <std::integral I>
  constexpr Extended(I n)  // NOLINT: implicit
      : v_(Ops::FromInteger(n)) {}
  constexpr Extended(double d)  // NOLINT: implicit
      : v_(Ops::FromDouble(d)) {}

  // The platform's long double has no way in: its format differs between platforms.
  Extended(long double) = delete;

  // The value of an 80-bit encoding, and back.
  static constexpr Extended FromBits(ExtendedBits bits) { return Extended(Ops::FromBits(bits), 0); }
  ExtendedBits Bits() const { return Ops::Bits(v_); }

  // Rounded to the nearest double, ties to even.
  explicit operator double() const { return Ops::ToDouble(v_); }

  SCATTER2D_OPERATOR_INLINE friend constexpr Extended operator+(Extended a, Extended b) {
    return Extended(Ops::Add(a.v_, b.v_), 0);
  }
  SCATTER2D_OPERATOR_INLINE friend constexpr Extended operator-(Extended a, Extended b) {
    return Extended(Ops::Sub(a.v_, b.v_), 0);
  }
  SCATTER2D_OPERATOR_INLINE friend constexpr Extended operator*(Extended a, Extended b) {
    return Extended(Ops::Mul(a.v_, b.v_), 0);
  }
  SCATTER2D_OPERATOR_INLINE friend constexpr Extended operator/(Extended a, Extended b) {
    return Extended(Ops::Div(a.v_, b.v_), 0);
  }
  friend constexpr Extended operator-(Extended a) { return Extended(Ops::Negate(a.v_), 0); }
  constexpr Extended& operator+=(Extended b) { return *this = *this + b; }
  constexpr Extended& operator-=(Extended b) { return *this = *this - b; }
  constexpr Extended& operator*=(Extended b) { return *this = *this * b; }
  constexpr Extended& operator/=(Extended b) { return *this = *this / b; }

  // As IEEE compares: a NaN is unordered, unequal even to itself; -0 equals +0.
  friend constexpr bool operator==(Extended a, Extended b) { return Ops::Equal(a.v_, b.v_); }
  friend constexpr bool operator!=(Extended a, Extended b) { return Ops::NotEqual(a.v_, b.v_); }
  friend constexpr bool operator<(Extended a, Extended b) { return Ops::Less(a.v_, b.v_); }
  friend constexpr bool operator<=(Extended a, Extended b) { return Ops::LessEqual(a.v_, b.v_); }
  friend constexpr bool operator>(Extended a, Extended b) { return Ops::Greater(a.v_, b.v_); }
  friend constexpr bool operator>=(Extended a, Extended b) { return Ops::GreaterEqual(a.v_, b.v_); }

  friend Extended Sqrt(Extended a);
  friend Extended NearbyInt(Extended a);
  friend Extended Trunc(Extended a);
  friend Extended Floor(Extended a);
  friend Extended Scale(Extended a, int n);
  friend bool IsNan(Extended a);

 private:
  friend class Real;
  using Value = Ops::Value;
  constexpr Extended(Value v, int) : v_(v) {}
  Value v_{};
};

// The square root, rounded to nearest as the x87's fsqrt.
inline Extended Sqrt(Extended a) { return Extended(ExtendedOperations::Sqrt(a.v_), 0); }

// The nearest integer, halves to the even one (the x87's frndint in its default mode).
inline Extended NearbyInt(Extended a) { return Extended(ExtendedOperations::NearbyInt(a.v_), 0); }

// The integer part (toward zero).
inline Extended Trunc(Extended a) { return Extended(ExtendedOperations::Trunc(a.v_), 0); }

// The largest integer not above a.
inline Extended Floor(Extended a) { return Extended(ExtendedOperations::Floor(a.v_), 0); }

// a * 2^n.
inline Extended Scale(Extended a, int n) { return Extended(ExtendedOperations::Scale(a.v_, n), 0); }

inline bool IsNan(Extended a) { return ExtendedOperations::IsNan(a.v_); }

inline Extended Abs(Extended a) { return a < 0 ? -a : a; }

}  // namespace platform

#include "platform/extended_decimal.h"
