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

// The text's value as read: digits * 10^power, with its sign.
struct DecimalValue {
  bool negative = false;
  Big digits;         // the significant digits, leading zeros left out
  int kept = 0;       // how many digits it holds
  bool more = false;  // a nonzero digit beyond the kept ones
  long power = 0;
};

// A sign at text[i], if any, read and passed: true for '-'.
constexpr bool ReadSign(std::string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

// The digits from text[i] on, with at most one decimal point among them, read into value and
// passed; false when there is no digit.
constexpr bool ReadDigits(std::string_view text, std::size_t& i, DecimalValue& value) {
  bool point = false, anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (value.kept == 0 && c == '0') {
      if (point) --value.power;  // a leading zero after the point
      continue;
    }
    if (value.kept < kMaxDigits) {
      value.digits.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
      ++value.kept;
      if (point) --value.power;
    } else {
      value.more = value.more || c != '0';
      if (!point) ++value.power;
    }
  }
  return anyDigit;
}

// The power of ten an exponent at text[i] ("e12", "E-3") gives; 0 where there is none, or no
// digit follows its letter and sign. Its digits stop counting once it passes 100000: the value
// is then far beyond either limit.
constexpr long ReadExponent(std::string_view text, std::size_t i) {
  if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return 0;
  std::size_t j = i + 1;
  const bool negative = ReadSign(text, j);
  long exponent = 0;
  const std::size_t start = j;
  for (; j < text.size() && IsDigit(text[j]); ++j) {
    if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
  }
  if (j == start) return 0;
  return negative ? -exponent : exponent;
}

// The leading bits of a magnitude, the top one at bit 127 and a sticky bit at bit 0, with the
// biased exponent of the top bit.
struct LeadingBits {
  soft::U128 bits = 0;
  long exponent = 0;
};

// digits * 10^power for power >= 0: a whole number, its bits taken from the top.
constexpr LeadingBits BitsOfProduct(Big& digits, long power) {
  digits.MultiplyByPowerOfTen(static_cast<int>(power));
  const int length = digits.BitLength();
  LeadingBits m;
  for (int b = 0; b < 128 && length - 1 - b >= 0; ++b) {
    if (digits.Bit(length - 1 - b)) m.bits |= soft::U128{1} << (127 - b);
  }
  if (length > 128 && digits.AnyBelow(length - 128)) m.bits |= 1;
  m.exponent = length - 1 + soft::kBias;
  return m;
}

// digits / 10^-power for power < 0, scaled by 2^shift to a quotient of 66 to 68 bits; the
// remainder, if any, is the sticky bit.
constexpr LeadingBits BitsOfQuotient(Big& digits, long power) {
  Big divisor;
  divisor.MultiplyAdd(0, 1);
  divisor.MultiplyByPowerOfTen(static_cast<int>(-power));
  const int shift = 67 + divisor.BitLength() - digits.BitLength();
  if (shift > 0) {
    digits.ShiftLeft(shift);
  } else {
    divisor.ShiftLeft(-shift);
  }
  // Restoring division, one quotient bit at a time from bit 68 down.
  constexpr int kQuotientBits = 69;
  divisor.ShiftLeft(kQuotientBits - 1);
  soft::U128 q = 0;
  for (int b = kQuotientBits - 1; b >= 0; --b) {
    if (digits >= divisor) {
      digits.Subtract(divisor);
      q |= soft::U128{1} << b;
    }
    divisor.ShiftRightOne();
  }
  const int length = 128 - soft::Clz128(q);
  return {(q << (128 - length)) | !digits.IsZero(), length - 1 - shift + soft::kBias};
}

// The value rounded once to 64 bits, ties to even: zero below half the smallest denormal,
// infinity beyond the largest extended.
constexpr Extended Rounded(DecimalValue& value) {
  const bool negative = value.negative;
  if (value.digits.IsZero()) return Signed(negative, {});
  if (value.more) {  // just above the kept digits: one more digit, a 1, stands for the rest
    value.digits.MultiplyAdd(10, 1);
    ++value.kept;
    --value.power;
  }
  // 10^magnitude <= value < 10^(magnitude + 1)
  const long magnitude = value.kept - 1 + value.power;
  if (magnitude >= kOverflowPower) return Signed(negative, soft::Infinity(false));
  if (magnitude < kUnderflowPower) return Signed(negative, {});
  const LeadingBits m = value.power >= 0 ? BitsOfProduct(value.digits, value.power)
                                         : BitsOfQuotient(value.digits, value.power);
  if (m.exponent >= soft::kMaxBiased) return Signed(negative, soft::Infinity(false));
  if (m.exponent < -200) return Signed(negative, {});
  return Signed(negative, soft::RoundPack(false, static_cast<int>(m.exponent), m.bits));
}

}  // namespace decimal

// The decimal text rounded to nearest at 64 bits, ties to even:
// "[+-]digits[.digits][(e|E)[+-]digits]", either run of digits before the exponent may be
// empty. Any other text reads 0.
constexpr Extended ExtendedFromDecimal(std::string_view text) {
  using namespace decimal;
  std::size_t i = 0;
  DecimalValue value;
  value.negative = ReadSign(text, i);
  if (!ReadDigits(text, i, value)) return Extended();
  value.power += ReadExponent(text, i);
  return Rounded(value);
}

// 0.1_ext: the literal's decimal value rounded to 64 bits, as the compiler would round 0.1L
// for the x87, worked out when the program is compiled.
consteval Extended operator""_ext(const char* text) { return ExtendedFromDecimal(text); }

}  // namespace platform
