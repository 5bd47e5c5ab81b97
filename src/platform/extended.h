// The 80-bit extended type of the simulation: a 64-bit significand with its leading bit
// explicit, a 15-bit exponent biased by 16383 and a sign, every result rounded to nearest with
// ties to even at 64 bits, as the x87 computes with its precision set to 64 bits.
//
// The one switch: where the compiler's long double is the x87's 80-bit format (x86 with GCC or
// Clang) Extended holds a long double and every operation is the processor's own; everywhere
// else (64-bit ARM, WebAssembly, long double as binary128 or as double) and whenever
// SCATTER2D_SOFT_EXTENDED is defined (the CMake option of that name), Extended is done in
// software on the same 80-bit encoding, with the same results bit for bit. The numbers of the
// program thus depend on nothing but the program.
//
// Extended is a class in both forms, so that the code above this layer sees one interface and
// cannot mix in the platform's long double by accident: it converts from integers and doubles
// implicitly and exactly, to double only when asked (static_cast), and never from long double.
#pragma once

#include <bit>
#include <cfloat>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#if !defined(SCATTER2D_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) && \
    LDBL_MANT_DIG == 64
#define SCATTER2D_EXTENDED_X87 1
#else
#define SCATTER2D_EXTENDED_X87 0
#endif

// The arithmetic's operations are inlined into every caller for speed; a build that puts
// size first (SCATTER2D_SIZE_FIRST) leaves the choice to the compiler.
#ifdef SCATTER2D_SIZE_FIRST
#define SCATTER2D_HOT_INLINE inline
#else
#define SCATTER2D_HOT_INLINE [[gnu::always_inline]] inline
#endif

namespace platform {

// std::bit_cast, also where the standard library lacks it (the libc++ of emscripten 3.1.6).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// The 80-bit encoding: signExponent holds the sign in bit 15 and the biased exponent below.
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;

  friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

// The software arithmetic on the encoding. Always compiled, so that it can be checked against
// the x87 where both exist.
namespace soft {

using U128 = unsigned __int128;

// Where the 64 x 64 -> 128-bit product is one instruction (64-bit x86 and ARM) the fast paths
// use unsigned __int128. In WebAssembly it has none: a product, a division or a variable shift
// of an __int128 becomes a call into the compiler's run-time library with its operands in
// memory, and the fast paths work on 64-bit halves instead (the same bits either way).
// Defining SCATTER2D_INT128_NATIVE as 0 forces the halves (and no divq) on x86-64 too, so that
// the difference test can check them against the x87.
#ifndef SCATTER2D_INT128_NATIVE
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
#define SCATTER2D_INT128_NATIVE 1
#else
#define SCATTER2D_INT128_NATIVE 0
#endif
#endif

inline constexpr int kBias = 16383;
inline constexpr int kMaxBiased = 0x7fff;  // infinities and NaNs
inline constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kHalf = kTop;  // half of the last place, in the 64 bits below it

// The full product a * b as its high and low 64 bits, from four 32 x 32 -> 64-bit products
// (the middle column cannot overflow 64 bits).
SCATTER2D_HOT_INLINE constexpr void Multiply64Halves(std::uint64_t a, std::uint64_t b,
                                                     std::uint64_t& hi, std::uint64_t& lo) {
  const std::uint64_t a0 = a & 0xffffffff, a1 = a >> 32, b0 = b & 0xffffffff, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  lo = (middle << 32) | (p00 & 0xffffffff);
}

// floor(h * 2^64 / d) for h < d and d with its top bit set (the quotient fits 64 bits), with
// the remainder: two quotient digits of 32 bits, each estimated from the divisor's top half
// and corrected at most twice (long division by a normalised divisor), in 64-bit operations.
SCATTER2D_HOT_INLINE constexpr std::uint64_t DivideHighHalves(std::uint64_t h, std::uint64_t d,
                                                              std::uint64_t& remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d1 = d >> 32, d0 = d & 0xffffffff;
  std::uint64_t q1 = h / d1;
  std::uint64_t rest = h - q1 * d1;
  // Too large by at most 2 (straight-line code: a loop costs a check of the stack in wasm).
  if (q1 >= kBase || q1 * d0 > (rest << 32)) {
    --q1;
    rest += d1;
    if (rest < kBase && (q1 >= kBase || q1 * d0 > (rest << 32))) --q1;
  }
  const std::uint64_t middle = (h << 32) - q1 * d;  // the partial remainder, below d
  std::uint64_t q0 = middle / d1;
  rest = middle - q0 * d1;
  if (q0 >= kBase || q0 * d0 > (rest << 32)) {
    --q0;
    rest += d1;
    if (rest < kBase && (q0 >= kBase || q0 * d0 > (rest << 32))) --q0;
  }
  remainder = (middle << 32) - q0 * d;
  return (q1 << 32) | q0;
}

SCATTER2D_HOT_INLINE constexpr void Multiply64(std::uint64_t a, std::uint64_t b, std::uint64_t& hi,
                                               std::uint64_t& lo) {
#if SCATTER2D_INT128_NATIVE
  const U128 p = U128{a} * b;
  hi = static_cast<std::uint64_t>(p >> 64);
  lo = static_cast<std::uint64_t>(p);
#else
  Multiply64Halves(a, b, hi, lo);
#endif
}

// floor(h * 2^64 / d) for h < d, d with its top bit set; x86-64 has the instruction.
SCATTER2D_HOT_INLINE constexpr std::uint64_t DivideHigh(std::uint64_t h, std::uint64_t d,
                                                        std::uint64_t& remainder) {
#if defined(__x86_64__) && SCATTER2D_INT128_NATIVE
  if (!std::is_constant_evaluated()) {
    std::uint64_t q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(std::uint64_t{0}), "d"(h), "rm"(d) : "cc");
    remainder = r;
    return q;
  }
#endif
  return DivideHighHalves(h, d, remainder);
}

constexpr ExtendedBits Make(bool negative, int biased, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased)};
}
constexpr bool Negative(ExtendedBits a) { return (a.signExponent >> 15) != 0; }
constexpr int Biased(ExtendedBits a) { return a.signExponent & 0x7fff; }
constexpr bool IsNan(ExtendedBits a) {
  return Biased(a) == kMaxBiased && (a.significand << 1) != 0;
}
constexpr bool IsInf(ExtendedBits a) {
  return Biased(a) == kMaxBiased && (a.significand << 1) == 0;
}
constexpr bool IsZero(ExtendedBits a) { return a.significand == 0 && Biased(a) != kMaxBiased; }
constexpr ExtendedBits Infinity(bool negative) { return Make(negative, kMaxBiased, kTop); }
// The x87's answer to an invalid operation (0/0, inf - inf, sqrt(-1)): the negative quiet NaN
// with only the two top significand bits set.
constexpr ExtendedBits DefaultNan() { return Make(true, kMaxBiased, kTop | (kTop >> 1)); }
// A NaN operand comes back quieted. Of two NaNs a quiet one wins over a signalling one, and
// between two of the same kind the larger significand.
constexpr ExtendedBits Quiet(ExtendedBits a) {
  return {a.significand | (kTop >> 1), a.signExponent};
}
constexpr ExtendedBits PropagateNan(ExtendedBits a, ExtendedBits b) {
  if (!IsNan(a)) return Quiet(b);
  if (!IsNan(b)) return Quiet(a);
  const bool quietA = (a.significand & (kTop >> 1)) != 0;
  const bool quietB = (b.significand & (kTop >> 1)) != 0;
  if (quietA != quietB) return quietA ? a : Quiet(b);
  if (a.significand != b.significand) return Quiet(a.significand > b.significand ? a : b);
  return Quiet(Negative(a) ? b : a);
}

// A finite nonzero operand as significand with its top bit set and an exponent that may lie
// below 1 (a denormal brought to the normal form): value = m * 2^(e - kBias - 63).
struct Unpacked {
  bool negative;
  int e;
  std::uint64_t m;
};
constexpr Unpacked Unpack(ExtendedBits a) {
  const int biased = Biased(a);
  if (biased != 0) [[likely]]
    return {Negative(a), biased, a.significand};
  const int lz = std::countl_zero(a.significand);
  return {Negative(a), 1 - lz, a.significand << lz};
}

constexpr int Clz128(U128 m) {
  const auto hi = static_cast<std::uint64_t>(m >> 64);
  return hi ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

// Shifts right by n >= 1, keeping every bit shifted out as a 1 in bit 0 (jamming): the result
// then rounds at any place two or more bits up as the exact value does.
constexpr U128 ShiftRightJam(U128 m, int n) {
  if (n >= 128) return m != 0;
  return (m >> n) | ((m & ((U128{1} << n) - 1)) != 0);
}

// The value m * 2^(e - kBias - 127), m having its top bit set, rounded to 64 bits, to nearest
// with ties to even; beyond the largest finite value infinity, below the smallest normal a
// denormal (rounded once, where it lands).
constexpr ExtendedBits RoundPack(bool negative, int e, U128 m) {
  if (e < 1) [[unlikely]] {
    m = ShiftRightJam(m, 1 - e);
    e = 0;
  }
  auto hi = static_cast<std::uint64_t>(m >> 64);
  const auto lo = static_cast<std::uint64_t>(m);
  if (lo > kHalf || (lo == kHalf && (hi & 1))) {
    ++hi;
    if (hi == 0) {  // a carry out of the significand
      hi = kTop;
      ++e;
    } else if (e == 0 && hi == kTop) {
      e = 1;  // a denormal rounded up to the smallest normal
    }
  }
  if (e >= kMaxBiased) return Infinity(negative);
  return Make(negative, e, hi);
}

constexpr ExtendedBits AddGeneral(ExtendedBits a, ExtendedBits b) {
  const int ba = Biased(a), bb = Biased(b);
  if (ba == kMaxBiased || bb == kMaxBiased) [[unlikely]] {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    if (IsInf(a) && IsInf(b)) return Negative(a) == Negative(b) ? a : DefaultNan();
    return IsInf(a) ? a : b;
  }
  if (b.significand == 0) [[unlikely]] {
    if (a.significand != 0) return a;
    return Make(Negative(a) && Negative(b), 0, 0);  // -0 only from -0 + -0
  }
  if (a.significand == 0) [[unlikely]]
    return b;
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.e < y.e || (x.e == y.e && x.m < y.m)) {
    const Unpacked t = x;
    x = y;
    y = t;
  }
  // Both significands at bits 126..63, the smaller shifted to its place with a jam bit.
  const U128 big = U128{x.m} << 63;
  U128 small = U128{y.m} << 63;
  if (x.e != y.e) small = ShiftRightJam(small, x.e - y.e);
  U128 s;
  if (x.negative == y.negative) {
    s = big + small;
  } else {
    s = big - small;
    if (s == 0) return Make(false, 0, 0);  // an exact cancellation is +0
  }
  const int lz = Clz128(s);
  return RoundPack(x.negative, x.e + 1 - lz, s << lz);
}

constexpr ExtendedBits Negate(ExtendedBits a) {
  return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ 0x8000)};
}

constexpr ExtendedBits MulGeneral(ExtendedBits a, ExtendedBits b) {
  const bool negative = Negative(a) != Negative(b);
  const int ba = Biased(a), bb = Biased(b);
  if (ba == kMaxBiased || bb == kMaxBiased) [[unlikely]] {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    if (IsZero(a) || IsZero(b)) return DefaultNan();  // 0 * inf
    return Infinity(negative);
  }
  if (a.significand == 0 || b.significand == 0) [[unlikely]]
    return Make(negative, 0, 0);
  const Unpacked x = Unpack(a), y = Unpack(b);
  U128 p = U128{x.m} * y.m;  // top bit at 127 or 126
  const int lz = static_cast<int>(~(p >> 127) & 1);
  p <<= lz;
  return RoundPack(negative, x.e + y.e - kBias + 1 - lz, p);
}

constexpr ExtendedBits DivGeneral(ExtendedBits a, ExtendedBits b) {
  const bool negative = Negative(a) != Negative(b);
  const int ba = Biased(a), bb = Biased(b);
  if (ba == kMaxBiased || bb == kMaxBiased) [[unlikely]] {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    if (IsInf(a) && IsInf(b)) return DefaultNan();
    return IsInf(a) ? Infinity(negative) : Make(negative, 0, 0);
  }
  if (b.significand == 0) [[unlikely]] {
    return a.significand == 0 ? DefaultNan() : Infinity(negative);
  }
  if (a.significand == 0) [[unlikely]]
    return Make(negative, 0, 0);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // A 65-bit quotient q (top bit at 64) and whether anything remains.
  std::uint64_t r;
  U128 q;
  int e;
  if (x.m >= y.m) {
    q = (U128{1} << 64) | DivideHigh(x.m - y.m, y.m, r);
    e = x.e - y.e + kBias;
  } else {
    const std::uint64_t q64 = DivideHigh(x.m, y.m, r);
    const bool bit = r >= y.m - r;  // twice the remainder reaches the divisor
    r = bit ? r - (y.m - r) : r << 1;
    q = (U128{q64} << 1) | bit;
    e = x.e - y.e + kBias - 1;
  }
  return RoundPack(negative, e, (q << 63) | (r != 0));
}

// The rare cases, out of line. Their operands are passed as scalars and the result comes back
// as the significand, the sign and exponent through a reference: in WebAssembly a structure
// passed or returned by value goes through memory, which would hold the fast path's values
// there too, and copying it back as 16 bytes just after its 2-byte field was stored stalls.
enum class Rare { kAdd, kSub, kMul, kDiv };
[[gnu::noinline]] constexpr std::uint64_t RareCase(Rare operation, std::uint64_t am,
                                                   std::uint16_t ae, std::uint64_t bm,
                                                   std::uint16_t be, std::uint16_t& signExponent) {
  const ExtendedBits a{am, ae}, b{bm, be};
  ExtendedBits r;
  switch (operation) {
    case Rare::kAdd:
      r = AddGeneral(a, b);
      break;
    case Rare::kSub:
      r = PropagateNan(a, b);
      break;
    case Rare::kMul:
      r = MulGeneral(a, b);
      break;
    case Rare::kDiv:
      r = DivGeneral(a, b);
      break;
  }
  signExponent = r.signExponent;
  return r.significand;
}
SCATTER2D_HOT_INLINE constexpr ExtendedBits Rarely(Rare operation, ExtendedBits a, ExtendedBits b) {
  std::uint16_t signExponent = 0;
  const std::uint64_t significand = RareCase(operation, a.significand, a.signExponent,
                                             b.significand, b.signExponent, signExponent);
  return {significand, signExponent};
}

// ---- the common case first: both operands normal, the result normal or beyond the largest ----

constexpr bool IsNormal(int biased) { return static_cast<unsigned>(biased - 1) < kMaxBiased - 1; }

// hi (top bit set) with the 64 bits below its last place in lo (a 1 in bit 0 may stand for
// anything further below), at biased exponent e >= 1: rounded to nearest, ties to even.
SCATTER2D_HOT_INLINE constexpr ExtendedBits RoundNormal(bool negative, int e, std::uint64_t hi,
                                                        std::uint64_t lo) {
  if (lo > kHalf || (lo == kHalf && (hi & 1))) {
    if (++hi == 0) {
      hi = kTop;
      ++e;
    }
  }
  if (e >= kMaxBiased) return Infinity(negative);
  return Make(negative, e, hi);
}

SCATTER2D_HOT_INLINE constexpr ExtendedBits Add(ExtendedBits a, ExtendedBits b) {
  int ea = Biased(a), eb = Biased(b);
  if (!IsNormal(ea) || !IsNormal(eb)) [[unlikely]] {
    if (b.significand == 0 && IsNormal(ea)) return a;  // x + 0 and x + -0
    return Rarely(Rare::kAdd, a, b);
  }
  std::uint64_t ma = a.significand, mb = b.significand;
  bool na = Negative(a), nb = Negative(b);
  if (ea < eb || (ea == eb && ma < mb)) {
    std::swap(ea, eb);
    std::swap(ma, mb);
    std::swap(na, nb);
  }
  const int d = ea - eb;
  // The smaller operand at the larger one's places, and its bits below them.
  std::uint64_t small, rest;
  if (d == 0) {
    small = mb;
    rest = 0;
  } else if (d < 64) {
    small = mb >> d;
    rest = mb << (64 - d);
  } else {
    small = 0;
    if (d == 64) {
      rest = mb;
    } else if (d < 128) {
      rest = (mb >> (d - 64)) | ((mb << (128 - d)) != 0);
    } else {
      rest = 1;
    }
  }
  if (na == nb) {
    std::uint64_t hi = ma + small;
    if (hi < ma) {  // a carry out of the top: one place up
      rest = (rest >> 1) | (rest & 1) | (hi << 63);
      hi = (hi >> 1) | kTop;
      ++ea;
    }
    return RoundNormal(na, ea, hi, rest);
  }
  std::uint64_t hi = ma - small - (rest != 0);
  std::uint64_t lo = 0 - rest;
  if (!(hi & kTop)) {
    if (d <= 1) {  // cancellation, and exact: nothing was shifted out
      if (hi == 0 && lo == 0) return Make(false, 0, 0);
      if (hi == 0) {
        const int lz = std::countl_zero(lo);
        hi = lo << lz;
        lo = 0;
        ea -= 64 + lz;
      } else {
        const int lz = std::countl_zero(hi);  // 1 to 63
        hi = (hi << lz) | (lo >> (64 - lz));
        lo <<= lz;
        ea -= lz;
      }
    } else {  // at most one place down
      hi = (hi << 1) | (lo >> 63);
      lo <<= 1;
      --ea;
    }
    if (ea < 1) [[unlikely]]
      return Rarely(Rare::kAdd, a, b);
  }
  return RoundNormal(na, ea, hi, lo);
}

SCATTER2D_HOT_INLINE constexpr ExtendedBits Sub(ExtendedBits a, ExtendedBits b) {
  if (IsNan(b)) [[unlikely]]
    return Rarely(Rare::kSub, a, b);
  return Add(a, Negate(b));
}

SCATTER2D_HOT_INLINE constexpr ExtendedBits Mul(ExtendedBits a, ExtendedBits b) {
  const int ea = Biased(a), eb = Biased(b);
  if (!IsNormal(ea) || !IsNormal(eb)) [[unlikely]] {
    if ((a.significand == 0 && IsNormal(eb)) || (b.significand == 0 && IsNormal(ea))) {
      return Make(Negative(a) != Negative(b), 0, 0);  // 0 * x
    }
    return Rarely(Rare::kMul, a, b);
  }
  std::uint64_t hi, lo;
  Multiply64(a.significand, b.significand, hi, lo);
  int e = ea + eb - kBias + 1;
  if (!(hi & kTop)) {
    hi = (hi << 1) | (lo >> 63);
    lo <<= 1;
    --e;
  }
  if (e < 1) [[unlikely]]
    return Rarely(Rare::kMul, a, b);
  return RoundNormal(Negative(a) != Negative(b), e, hi, lo);
}

SCATTER2D_HOT_INLINE constexpr ExtendedBits Div(ExtendedBits a, ExtendedBits b) {
  const int ea = Biased(a), eb = Biased(b);
  if (!IsNormal(ea) || !IsNormal(eb)) [[unlikely]] {
    if (a.significand == 0 && ea == 0 && IsNormal(eb))
      return Make(Negative(a) != Negative(b), 0, 0);
    return Rarely(Rare::kDiv, a, b);
  }
  const bool negative = Negative(a) != Negative(b);
  const std::uint64_t ma = a.significand, mb = b.significand;
  if (mb == kTop) {  // a power of 2: exact
    const int e = ea - eb + kBias;
    if (!IsNormal(e)) [[unlikely]]
      return Rarely(Rare::kDiv, a, b);
    return Make(negative, e, ma);
  }
  std::uint64_t r, hi, lo;
  int e;
  if (ma >= mb) {  // a quotient in [1, 2): 65 bits, the top one known
    const std::uint64_t q = DivideHigh(ma - mb, mb, r);
    hi = (q >> 1) | kTop;
    lo = (q << 63) | (r != 0);
    e = ea - eb + kBias;
  } else {  // in [1/2, 1): 64 bits and one more from the remainder
    hi = DivideHigh(ma, mb, r);
    const bool bit = r >= mb - r;
    r = bit ? r - (mb - r) : r;
    lo = (static_cast<std::uint64_t>(bit) << 63) | (r != 0);
    e = ea - eb + kBias - 1;
  }
  if (e < 1) [[unlikely]]
    return Rarely(Rare::kDiv, a, b);
  return RoundNormal(negative, e, hi, lo);
}

// floor(sqrt(n)) for n < 2^128.
inline std::uint64_t Isqrt(U128 n) {
  double estimate = __builtin_sqrt(static_cast<double>(n));
  U128 r =
      estimate >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  if (r == 0) r = 1;
  r = (r + n / r) >> 1;  // one Newton step from 53 good bits
  if (r > ~std::uint64_t{0}) r = ~std::uint64_t{0};
  while (r * r > n) --r;
  while (r < ~std::uint64_t{0} && (r + 1) * (r + 1) <= n) ++r;
  return static_cast<std::uint64_t>(r);
}

inline ExtendedBits Sqrt(ExtendedBits a) {
  if (IsNan(a)) return Quiet(a);
  if (a.significand == 0) return a;  // +0 and -0
  if (Negative(a)) return DefaultNan();
  if (IsInf(a)) return a;
  const Unpacked x = Unpack(a);
  const int t = x.e - kBias;  // value = (m / 2^63) * 2^t
  const bool odd = (t & 1) != 0;
  const U128 n = U128{x.m} << (odd ? 64 : 63);
  const std::uint64_t r = Isqrt(n);  // in [2^63, 2^64)
  const U128 rest = n - U128{r} * r;
  // No square root of such an n lies exactly half-way; it lies above r + 1/2 when n - r^2 > r.
  const std::uint64_t m = r + (rest > r);  // never carries: n < (r + 1)^2 - r
  const int half = (odd ? t - 1 : t) / 2;
  return Make(false, half + kBias, m);
}

// -1, 0 or 1; 2 when a NaN makes the pair unordered.
constexpr int Compare(ExtendedBits a, ExtendedBits b) {
  if (IsNan(a) || IsNan(b)) return 2;
  const bool za = IsZero(a), zb = IsZero(b);
  if (za && zb) return 0;
  const bool na = Negative(a) && !za, nb = Negative(b) && !zb;
  if (na != nb) return na ? -1 : 1;
  const U128 ka = (U128{static_cast<std::uint64_t>(Biased(a))} << 64) | a.significand;
  const U128 kb = (U128{static_cast<std::uint64_t>(Biased(b))} << 64) | b.significand;
  const int c = ka < kb ? -1 : (ka > kb ? 1 : 0);
  return na ? -c : c;
}

constexpr ExtendedBits FromDoubleSpecial(double d) {
  const auto bits = BitCast<std::uint64_t>(d);
  const bool negative = (bits >> 63) != 0;
  const int de = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (de == 0x7ff) {
    if (fraction == 0) return Infinity(negative);
    return Make(negative, kMaxBiased, kTop | (kTop >> 1) | (fraction << 11));
  }
  if (fraction == 0) return Make(negative, 0, 0);
  const int lz = std::countl_zero(fraction);  // a denormal double
  return Make(negative, kBias + 63 - 1074 - lz, fraction << lz);
}

SCATTER2D_HOT_INLINE constexpr ExtendedBits FromDouble(double d) {
  const auto bits = BitCast<std::uint64_t>(d);
  const auto de = static_cast<unsigned>((bits >> 52) & 0x7ff);
  if (de - 1 < 0x7fe) [[likely]] {
    return {kTop | (bits << 11),
            static_cast<std::uint16_t>(((bits >> 48) & 0x8000) | (de + (kBias - 1023)))};
  }
  if ((bits << 1) == 0) return {0, static_cast<std::uint16_t>((bits >> 48) & 0x8000)};
  return FromDoubleSpecial(d);
}

constexpr ExtendedBits FromInt64(std::int64_t n) {
  if (n == 0) return {};
  const bool negative = n < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n) : n;
  const int lz = std::countl_zero(magnitude);
  return Make(negative, kBias + 63 - lz, magnitude << lz);
}

constexpr ExtendedBits FromUint64(std::uint64_t n) {
  if (n == 0) return {};
  const int lz = std::countl_zero(n);
  return Make(false, kBias + 63 - lz, n << lz);
}

// Rounded to nearest double, ties to even, denormals and overflow as IEEE has them.
constexpr double ToDoubleGeneral(ExtendedBits a) {
  const std::uint64_t sign = static_cast<std::uint64_t>(Negative(a)) << 63;
  if (Biased(a) == kMaxBiased) {
    if (IsInf(a)) return BitCast<double>(sign | (std::uint64_t{0x7ff} << 52));
    return BitCast<double>(sign | (std::uint64_t{0x7ff} << 52) | (std::uint64_t{1} << 51) |
                           ((a.significand << 1) >> 12));
  }
  if (a.significand == 0) return BitCast<double>(sign);
  const Unpacked x = Unpack(a);
  int t = x.e - kBias;
  int shift = 11;  // the 64 bits to 53
  if (t < -1022) shift += -1022 - t;
  if (shift > 64) return BitCast<double>(sign);
  std::uint64_t kept = shift == 64 ? 0 : x.m >> shift;
  const std::uint64_t dropped = shift == 64 ? x.m : x.m & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (dropped > half || (dropped == half && (kept & 1))) ++kept;
  if (t < -1022) return BitCast<double>(sign | kept);  // a denormal, or the least normal
  if (kept >> 53) {
    kept >>= 1;
    ++t;
  }
  if (t > 1023) return BitCast<double>(sign | (std::uint64_t{0x7ff} << 52));
  return BitCast<double>(sign | (static_cast<std::uint64_t>(t + 1023) << 52) |
                         (kept & ((std::uint64_t{1} << 52) - 1)));
}

// The same, inline for a normal value in double's normal range: the 53 top bits rounded by the
// 11 below, a carry out of them moving into the exponent field by the addition.
SCATTER2D_HOT_INLINE constexpr double ToDouble(ExtendedBits a) {
  const int t = Biased(a) - kBias;
  if (t >= -1022 && t <= 1023 && (a.significand & kTop)) [[likely]] {
    std::uint64_t kept = a.significand >> 11;
    const std::uint64_t dropped = a.significand & 0x7ff;
    kept += dropped > 0x400 || (dropped == 0x400 && (kept & 1));
    return BitCast<double>((static_cast<std::uint64_t>(Negative(a)) << 63) |
                           ((static_cast<std::uint64_t>(t + 1022) << 52) + kept));
  }
  return ToDoubleGeneral(a);
}

enum class IntegerRounding { kNearestEven, kTowardZero, kDown };

constexpr ExtendedBits RoundToInteger(ExtendedBits a, IntegerRounding mode) {
  if (Biased(a) == kMaxBiased) return IsNan(a) ? Quiet(a) : a;
  if (a.significand == 0) return a;
  const Unpacked x = Unpack(a);
  const int t = x.e - kBias;
  if (t >= 63) return a;  // already an integer
  const bool negative = x.negative;
  if (t < 0) {  // |a| < 1
    bool one = false;
    if (mode == IntegerRounding::kNearestEven) one = t == -1 && x.m > kTop;
    if (mode == IntegerRounding::kDown) one = negative;
    return one ? Make(negative, kBias, kTop) : Make(negative, 0, 0);
  }
  const int fractionBits = 63 - t;
  const std::uint64_t unit = std::uint64_t{1} << fractionBits;
  const std::uint64_t fraction = x.m & (unit - 1);
  std::uint64_t m = x.m - fraction;
  bool up = false;
  if (mode == IntegerRounding::kNearestEven) {
    const std::uint64_t half = unit >> 1;
    up = fraction > half || (fraction == half && (m & unit));
  } else if (mode == IntegerRounding::kDown) {
    up = negative && fraction != 0;
  }
  int e = x.e;
  if (up) {
    m += unit;
    if (m == 0) {
      m = kTop;
      ++e;
    }
  }
  return Make(negative, e, m);
}

// a * 2^n, rounded where it lands among the denormals or beyond the largest finite value.
constexpr ExtendedBits Scale(ExtendedBits a, int n) {
  if (Biased(a) == kMaxBiased) return IsNan(a) ? Quiet(a) : a;
  if (a.significand == 0) return a;
  const Unpacked x = Unpack(a);
  if (n > 40000) n = 40000;
  if (n < -40000) n = -40000;
  return RoundPack(x.negative, x.e + n, U128{x.m} << 64);
}

}  // namespace soft

class Real;

class Extended {
 public:
  constexpr Extended() = default;
  template <std::integral I>
  constexpr Extended(I n)  // NOLINT: exact, as the x87 loads an integer
      : v_(FromInteger(n)) {}
  constexpr Extended(double d)  // NOLINT: exact
#if SCATTER2D_EXTENDED_X87
      : v_(d){}
#else
      : v_(soft::FromDouble(d)) {
  }
#endif
        Extended(long double) = delete;  // the platform's long double has no way in

  // The value of an 80-bit encoding, and back.
  static constexpr Extended FromBits(ExtendedBits bits) {
#if SCATTER2D_EXTENDED_X87
    Extended e;
    if (std::is_constant_evaluated()) {
      e.v_ = ConstantFromBits(bits);
    } else {
      std::memcpy(&e.v_, &bits.significand, 8);
      std::memcpy(reinterpret_cast<char*>(&e.v_) + 8, &bits.signExponent, 2);
    }
    return e;
#else
    Extended e;
    e.v_ = bits;
    return e;
#endif
  }
  ExtendedBits Bits() const {
#if SCATTER2D_EXTENDED_X87
    ExtendedBits bits;
    std::memcpy(&bits.significand, &v_, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&v_) + 8, 2);
    return bits;
#else
    return v_;
#endif
  }

  // Rounded to the nearest double, ties to even.
  explicit operator double() const {
#if SCATTER2D_EXTENDED_X87
    return static_cast<double>(v_);
#else
    return soft::ToDouble(v_);
#endif
  }

#if SCATTER2D_EXTENDED_X87
  friend constexpr Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_, 0); }
  friend constexpr Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_, 0); }
  friend constexpr Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_, 0); }
  friend constexpr Extended operator/(Extended a, Extended b) { return Extended(a.v_ / b.v_, 0); }
  friend constexpr Extended operator-(Extended a) { return Extended(-a.v_, 0); }
  friend constexpr bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend constexpr bool operator!=(Extended a, Extended b) { return a.v_ != b.v_; }
  friend constexpr bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
  friend constexpr bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
  friend constexpr bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }
#else
  SCATTER2D_HOT_INLINE friend constexpr Extended operator+(Extended a, Extended b) {
    return Extended(soft::Add(a.v_, b.v_), 0);
  }
  SCATTER2D_HOT_INLINE friend constexpr Extended operator-(Extended a, Extended b) {
    return Extended(soft::Sub(a.v_, b.v_), 0);
  }
  SCATTER2D_HOT_INLINE friend constexpr Extended operator*(Extended a, Extended b) {
    return Extended(soft::Mul(a.v_, b.v_), 0);
  }
  SCATTER2D_HOT_INLINE friend constexpr Extended operator/(Extended a, Extended b) {
    return Extended(soft::Div(a.v_, b.v_), 0);
  }
  friend constexpr Extended operator-(Extended a) { return Extended(soft::Negate(a.v_), 0); }
  friend constexpr bool operator==(Extended a, Extended b) {
    return soft::Compare(a.v_, b.v_) == 0;
  }
  friend constexpr bool operator!=(Extended a, Extended b) {
    return soft::Compare(a.v_, b.v_) != 0;
  }
  friend constexpr bool operator<(Extended a, Extended b) {
    return soft::Compare(a.v_, b.v_) == -1;
  }
  friend constexpr bool operator<=(Extended a, Extended b) {
    const int c = soft::Compare(a.v_, b.v_);
    return c == -1 || c == 0;
  }
  friend constexpr bool operator>(Extended a, Extended b) { return soft::Compare(a.v_, b.v_) == 1; }
  friend constexpr bool operator>=(Extended a, Extended b) {
    const int c = soft::Compare(a.v_, b.v_);
    return c == 1 || c == 0;
  }
#endif
  constexpr Extended& operator+=(Extended b) { return *this = *this + b; }
  constexpr Extended& operator-=(Extended b) { return *this = *this - b; }
  constexpr Extended& operator*=(Extended b) { return *this = *this * b; }
  constexpr Extended& operator/=(Extended b) { return *this = *this / b; }

  friend Extended Sqrt(Extended a);
  friend Extended NearbyInt(Extended a);
  friend Extended Trunc(Extended a);
  friend Extended Floor(Extended a);
  friend Extended Scale(Extended a, int n);
  friend bool IsNan(Extended a);

 private:
  friend class Real;
#if SCATTER2D_EXTENDED_X87
  using Value = long double;
#else
  using Value = ExtendedBits;
#endif
  constexpr Extended(Value v, int) : v_(v) {}
#if SCATTER2D_EXTENDED_X87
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
#endif
  template <std::integral I>
  static constexpr Value FromInteger(I n) {
#if SCATTER2D_EXTENDED_X87
    return static_cast<Value>(n);
#else
    if constexpr (std::is_signed_v<I>) {
      return soft::FromInt64(n);
    } else {
      return soft::FromUint64(n);
    }
#endif
  }
  Value v_{};
};

// The square root, rounded to nearest as the x87's fsqrt.
inline Extended Sqrt(Extended a) {
#if SCATTER2D_EXTENDED_X87
  return Extended(__builtin_sqrtl(a.v_), 0);
#else
  return Extended(soft::Sqrt(a.v_), 0);
#endif
}

// The nearest integer, halves to the even one (the x87's frndint in its default mode).
inline Extended NearbyInt(Extended a) {
#if SCATTER2D_EXTENDED_X87
  return Extended(__builtin_nearbyintl(a.v_), 0);
#else
  return Extended(soft::RoundToInteger(a.v_, soft::IntegerRounding::kNearestEven), 0);
#endif
}

// The integer part (toward zero).
inline Extended Trunc(Extended a) {
#if SCATTER2D_EXTENDED_X87
  return Extended(__builtin_truncl(a.v_), 0);
#else
  return Extended(soft::RoundToInteger(a.v_, soft::IntegerRounding::kTowardZero), 0);
#endif
}

// The largest integer not above a.
inline Extended Floor(Extended a) {
#if SCATTER2D_EXTENDED_X87
  return Extended(__builtin_floorl(a.v_), 0);
#else
  return Extended(soft::RoundToInteger(a.v_, soft::IntegerRounding::kDown), 0);
#endif
}

// a * 2^n.
inline Extended Scale(Extended a, int n) {
#if SCATTER2D_EXTENDED_X87
  return Extended(__builtin_ldexpl(a.v_, n), 0);
#else
  return Extended(soft::Scale(a.v_, n), 0);
#endif
}

inline bool IsNan(Extended a) {
#if SCATTER2D_EXTENDED_X87
  return a.v_ != a.v_;
#else
  return soft::IsNan(a.v_);
#endif
}

inline Extended Abs(Extended a) { return a < 0 ? -a : a; }

}  // namespace platform

// ExtendedFromDecimal(text): the decimal text rounded to nearest at 64 bits, ties to even:
// "[+-]digits[.digits][(e|E)[+-]digits]", either run of digits before the exponent may be
// empty. Any other text reads 0.
#include "platform/extended_decimal.h"

namespace platform {

// 0.1_ext: the literal's decimal value rounded to 64 bits, as the compiler would round 0.1L
// for the x87, worked out when the program is compiled.
consteval Extended operator""_ext(const char* text) { return ExtendedFromDecimal(text); }

}  // namespace platform
