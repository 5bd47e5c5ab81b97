// Decimal text to the 80-bit extended type, rounded correctly: the text's exact value is held
// as a big integer (digits times a power of ten) and divided or cut to 66 and more bits, what
// remains counting as a sticky bit, before the one rounding to 64 bits. Usable in constant
// expressions, so that the program's decimal constants (0.1_ext) cost nothing when it runs.
// platform/extended.h includes it at its end, so that every user of the type has the literal.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/extended.h"
#include "platform/extended_soft.h"

namespace platform {

namespace decimal {

// Digits kept beyond the first nonzero one; any further nonzero digit only marks the value as
// lying above the kept ones. Far more than any text a field can hold (80 characters).
inline constexpr int kMaxDigits = 800;

// Past these powers of ten the value is beyond the largest extended (about 1.19e4932) or below
// half the smallest denormal (about 1.8e-4951).
inline constexpr int kOverflowPower = 4933;
inline constexpr int kUnderflowPower = -4952;

// An unsigned big integer of fixed capacity, little-endian 32-bit words: enough for
// 10^(kMaxDigits - kUnderflowPower + 1) shifted by 70 bits.
class Big {
 public:
  static constexpr int kWords = 640;

  constexpr bool IsZero() const { return size_ == 0; }

  constexpr void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t t = std::uint64_t{w_[i]} * factor + carry;
      w_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) w_[size_++] = static_cast<std::uint32_t>(carry);
  }

  constexpr void MultiplyByPowerOfTen(int k) {
    for (; k >= 9; k -= 9) MultiplyAdd(1000000000u, 0);
    std::uint32_t power = 1;
    for (; k > 0; --k) power *= 10;
    if (power > 1) MultiplyAdd(power, 0);
  }

  constexpr int BitLength() const {
    if (size_ == 0) return 0;
    return 32 * (size_ - 1) + 32 - std::countl_zero(w_[size_ - 1]);
  }

  constexpr bool Bit(int i) const {
    const int word = i / 32;
    return word < size_ && ((w_[word] >> (i % 32)) & 1);
  }

  // True when some bit below position n is set.
  constexpr bool AnyBelow(int n) const {
    for (int i = 0; i < size_ && 32 * i < n; ++i) {
      const int bits = std::min(32, n - 32 * i);
      const std::uint32_t mask = bits == 32 ? ~0u : ((1u << bits) - 1);
      if (w_[i] & mask) return true;
    }
    return false;
  }

  constexpr void ShiftLeft(int n) {
    if (size_ == 0 || n == 0) return;
    const int words = n / 32, bits = n % 32;
    const int newSize = size_ + words + 1;
    for (int i = newSize - 1; i >= 0; --i) {
      const int from = i - words;
      std::uint64_t v = 0;
      if (from >= 0 && from < size_) v = std::uint64_t{w_[from]} << bits;
      if (bits && from - 1 >= 0 && from - 1 < size_) v |= w_[from - 1] >> (32 - bits);
      w_[i] = static_cast<std::uint32_t>(v);
    }
    size_ = newSize;
    Trim();
  }

  constexpr void ShiftRightOne() {
    for (int i = 0; i < size_; ++i) {
      w_[i] = (w_[i] >> 1) | (i + 1 < size_ ? w_[i + 1] << 31 : 0);
    }
    Trim();
  }

  friend constexpr bool operator>=(const Big& a, const Big& b) {
    if (a.size_ != b.size_) return a.size_ > b.size_;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.w_[i] != b.w_[i]) return a.w_[i] > b.w_[i];
    }
    return true;
  }

  // *this -= b, for *this >= b.
  constexpr void Subtract(const Big& b) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      std::int64_t t = std::int64_t{w_[i]} - (i < b.size_ ? b.w_[i] : 0) - borrow;
      borrow = t < 0;
      w_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    Trim();
  }

 private:
  constexpr void Trim() {
    while (size_ > 0 && w_[size_ - 1] == 0) --size_;
  }
  std::array<std::uint32_t, kWords + 4> w_{};
  int size_ = 0;
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr Extended Signed(bool negative, ExtendedBits magnitude) {
  if (negative) magnitude.signExponent |= 0x8000;
  return Extended::FromBits(magnitude);
}

}  // namespace decimal

// The decimal text rounded to nearest at 64 bits, ties to even:
// "[+-]digits[.digits][(e|E)[+-]digits]", either run of digits before the exponent may be
// empty. Any other text reads 0.
constexpr Extended ExtendedFromDecimal(std::string_view text) {
  using namespace decimal;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The significant digits into d: value = d * 10^power.
  Big d;
  int kept = 0;
  bool more = false;  // a nonzero digit beyond the kept ones
  long power = 0;
  bool point = false, anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (kept == 0 && c == '0') {
      if (point) --power;  // a leading zero after the point
      continue;
    }
    if (kept < kMaxDigits) {
      d.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
      ++kept;
      if (point) --power;
    } else {
      more = more || c != '0';
      if (!point) ++power;
    }
  }
  if (!anyDigit) return Extended();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    long exponent = 0;
    const std::size_t start = j;
    for (; j < text.size() && IsDigit(text[j]); ++j) {
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
    }
    if (j > start) power += negativeExponent ? -exponent : exponent;
  }
  if (d.IsZero()) return Signed(negative, {});
  if (more) {  // just above the kept digits: one more digit, a 1, stands for the rest
    d.MultiplyAdd(10, 1);
    ++kept;
    --power;
  }
  // value = d * 10^power with 10^(kept - 1) <= d < 10^kept.
  if (kept - 1 + power >= kOverflowPower) return Signed(negative, soft::Infinity(false));
  if (kept - 1 + power < kUnderflowPower) return Signed(negative, {});

  soft::U128 m;   // the leading bits, top bit at 127, with a sticky bit at 0
  long exponent;  // the biased exponent of m's top bit
  if (power >= 0) {
    d.MultiplyByPowerOfTen(static_cast<int>(power));
    const int length = d.BitLength();
    m = 0;
    for (int b = 0; b < 128 && length - 1 - b >= 0; ++b) {
      if (d.Bit(length - 1 - b)) m |= soft::U128{1} << (127 - b);
    }
    if (length > 128 && d.AnyBelow(length - 128)) m |= 1;
    exponent = length - 1 + soft::kBias;
  } else {
    // d / 10^-power, scaled by 2^shift to a quotient of 66 to 68 bits.
    Big divisor;
    divisor.MultiplyAdd(0, 1);
    divisor.MultiplyByPowerOfTen(static_cast<int>(-power));
    const int shift = 67 + divisor.BitLength() - d.BitLength();
    if (shift > 0) {
      d.ShiftLeft(shift);
    } else {
      divisor.ShiftLeft(-shift);
    }
    // Restoring division, one quotient bit at a time from bit 68 down.
    constexpr int kQuotientBits = 69;
    divisor.ShiftLeft(kQuotientBits - 1);
    soft::U128 q = 0;
    for (int b = kQuotientBits - 1; b >= 0; --b) {
      if (d >= divisor) {
        d.Subtract(divisor);
        q |= soft::U128{1} << b;
      }
      divisor.ShiftRightOne();
    }
    const int length = 128 - soft::Clz128(q);
    m = (q << (128 - length)) | !d.IsZero();
    exponent = length - 1 - shift + soft::kBias;
  }
  if (exponent >= soft::kMaxBiased) return Signed(negative, soft::Infinity(false));
  if (exponent < -200) return Signed(negative, {});
  return Signed(negative, soft::RoundPack(false, static_cast<int>(exponent), m));
}

// 0.1_ext: the literal's decimal value rounded to 64 bits, as the compiler would round 0.1L
// for the x87, worked out when the program is compiled.
consteval Extended operator""_ext(const char* text) { return ExtendedFromDecimal(text); }

}  // namespace platform
