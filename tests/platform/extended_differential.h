// The software extended type against the x87, operation by operation, on random operands
// weighted towards the hard cases: ties and near-ties of the rounding, carries into the
// exponent, results at and beyond the range of Real and of the extended format, denormals,
// zeros of both signs, infinities, NaNs and operands far apart in magnitude. Shared by the
// short form in the unit tests and the long form (extended_difftest COUNT).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/extended.h"
#include "platform/real.h"
#include "support/differential_outcome.h"
#include "support/x87.h"

#if SCATTER2D_TEST_X87

namespace differential {

using platform::ExtendedBits;
namespace soft = platform::soft;

using Outcome = testing_support::DifferentialOutcome;

// Random operands, each drawn in one of several shapes.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits64() { return random_(); }

  // A significand with its top bit set, often with long runs of zeros or ones at its low end
  // (so that sums and products land on or next to a half) or all ones (carries).
  std::uint64_t Significand() {
    std::uint64_t m = random_() | soft::kTop;
    switch (random_() % 8) {
      case 0:
      case 1: {  // few significant bits: exact products, ties
        const int keep = 1 + static_cast<int>(random_() % 40);
        m &= ~std::uint64_t{0} << (64 - keep);
        break;
      }
      case 2: {  // a run of ones at the bottom: near-ties, carries
        const int run = static_cast<int>(random_() % 64);
        m |= run == 0 ? 0 : (~std::uint64_t{0} >> (64 - run));
        break;
      }
      case 3:
        m = ~std::uint64_t{0} - (random_() % 4);  // all ones: a carry out of the top
        break;
      case 4:
        m = soft::kTop | (random_() % 4);  // just above a power of 2
        break;
      default:
        break;
    }
    return m | soft::kTop;
  }

  // A biased exponent: mostly near 1 (the program's values), often near the ends of Real's range
  // (2^-128 and 2^127), sometimes anywhere up to the ends of the extended format.
  int Exponent() {
    const int bias = soft::kBias;
    switch (random_() % 8) {
      case 0:
        return bias - 128 + static_cast<int>(random_() % 5) - 2;
      case 1:
        return bias + 126 + static_cast<int>(random_() % 5) - 2;
      case 2:
        return 1 + static_cast<int>(random_() % 0x7ffe);
      case 3:
        return static_cast<int>(random_() % 2 ? 1 + random_() % 70 : 0x7ffe - random_() % 70);
      default:
        return bias + static_cast<int>(random_() % 161) - 80;
    }
  }

  // A finite, infinite or NaN operand, of either sign.
  ExtendedBits Value() {
    const bool negative = random_() & 1;
    const unsigned shape = random_() % 64;
    if (shape == 0) return soft::Make(negative, 0, 0);                   // zero
    if (shape == 1) return soft::Infinity(negative);                     // infinity
    if (shape == 2) return soft::Make(negative, 0x7fff, Significand());  // NaN (or infinity)
    if (shape == 3) return soft::Make(negative, 0, Significand() >> (1 + random_() % 63));
    return soft::Make(negative, Exponent(), Significand());
  }

  // A second operand related to the first: close in magnitude (cancellation), a fixed distance
  // apart in exponent (alignment, far apart), or independent.
  ExtendedBits Partner(ExtendedBits a) {
    const unsigned shape = random_() % 8;
    const int biased = soft::Biased(a);
    if (shape < 2 && biased > 0 && biased < 0x7fff) {
      ExtendedBits b = a;
      b.significand ^= random_() & ((std::uint64_t{1} << (random_() % 64)) - 1);
      b.significand |= soft::kTop;
      if (random_() & 1) b.signExponent ^= 0x8000;
      return b;
    }
    if (shape < 5 && biased > 0 && biased < 0x7fff) {
      int distance = static_cast<int>(random_() % 140) - 70;
      if (shape == 4) distance = static_cast<int>(random_() % 20000) - 10000;
      const int e = biased + distance;
      if (e >= 1 && e < 0x7fff) return soft::Make(random_() & 1, e, Significand());
    }
    return Value();
  }

  // A dividend close to b times a 65-bit quotient ending in 1: a quotient next to a half.
  ExtendedBits NearTieDividend(ExtendedBits b) {
    const long double q = x87::ToX87(platform::Extended::FromBits(
        soft::Make(false, soft::kBias + static_cast<int>(random_() % 9) - 4, Significand())));
    const long double half = std::ldexp(q, -64) * (random_() % 2 ? 1 : -1);
    return x87::BitsOf((q + half) * x87::ToX87(platform::Extended::FromBits(b)));
  }

  double Double() {
    std::uint64_t bits = random_();
    switch (random_() % 4) {
      case 0:  // denormal or tiny
        bits &= 0x800fffffffffffff;
        break;
      case 1:  // near Real's range ends
        bits = (bits & 0x800fffffffffffff) |
               (static_cast<std::uint64_t>(1023 + (random_() % 2 ? 127 : -128) +
                                           static_cast<int>(random_() % 5) - 2)
                << 52);
        break;
      default:
        break;
    }
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }

  std::mt19937_64& Engine() { return random_; }

 private:
  std::mt19937_64 random_;
};

inline std::string Hex(ExtendedBits a) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", a.signExponent,
                static_cast<unsigned long long>(a.significand));
  return text;
}

// Equal encodings; any two NaNs count as equal only when their encodings agree too.
inline bool Same(ExtendedBits a, ExtendedBits b) { return a == b; }

inline void Record(Outcome& o, bool same, const std::string& what) {
  ++o.compared;
  if (same) return;
  if (o.differing++ == 0) o.firstDifference = what;
}

inline ExtendedBits X87Binary(char op, ExtendedBits a, ExtendedBits b) {
  volatile long double x = x87::ToX87(platform::Extended::FromBits(a));
  volatile long double y = x87::ToX87(platform::Extended::FromBits(b));
  long double r = 0;
  switch (op) {
    case '+':
      r = x + y;
      break;
    case '-':
      r = x - y;
      break;
    case '*':
      r = x * y;
      break;
    case '/':
      r = x / y;
      break;
  }
  return x87::BitsOf(r);
}

inline ExtendedBits SoftBinary(char op, ExtendedBits a, ExtendedBits b) {
  switch (op) {
    case '+':
      return soft::Add(a, b);
    case '-':
      return soft::Sub(a, b);
    case '*':
      return soft::Mul(a, b);
    default:
      return soft::Div(a, b);
  }
}

// Runs count cases of every operation; returns one outcome per operation.
inline std::vector<Outcome> Run(std::uint64_t count, std::uint64_t seed) {
  platform::SetExtendedPrecision();
  Operands in(seed);
  std::vector<Outcome> out;

  for (const char op : {'+', '-', '*', '/'}) {
    Outcome o{std::string("a ") + op + " b", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      const ExtendedBits a = in.Value();
      ExtendedBits b = in.Partner(a);
      ExtendedBits x = a;
      if (op == '/' && i % 4 == 0) x = in.NearTieDividend(b);
      const ExtendedBits want = X87Binary(op, x, b), got = SoftBinary(op, x, b);
      Record(o, Same(got, want),
             Hex(x) + " " + op + " " + Hex(b) + ": x87 " + Hex(want) + ", soft " + Hex(got));
    }
    out.push_back(o);
  }

  {
    Outcome o{"comparisons", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      const ExtendedBits a = in.Value();
      const ExtendedBits b = i % 3 ? in.Partner(a) : a;
      const long double x = x87::ToX87(platform::Extended::FromBits(a));
      const long double y = x87::ToX87(platform::Extended::FromBits(b));
      const int c = soft::Compare(a, b);
      const bool same = (x < y) == (c == -1) && (x == y) == (c == 0) && (x > y) == (c == 1) &&
                        (std::isnan(x) || std::isnan(y)) == (c == 2);
      Record(o, same, Hex(a) + " vs " + Hex(b));
    }
    out.push_back(o);
  }

  {
    Outcome o{"sqrt", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      ExtendedBits a = in.Value();
      if (i % 2) a.signExponent &= 0x7fff;  // mostly positive
      if (i % 4 == 1) {  // the square of a 32-bit number, and next to it: exact roots, near-ties
        const std::uint64_t r = (in.Bits64() >> 32) | 0x80000000u;
        a = soft::Make(false, soft::kBias + static_cast<int>(in.Bits64() % 200) - 100,
                       (r * r + (in.Bits64() % 3) - 1) | soft::kTop);
      }
      const volatile long double x = x87::ToX87(platform::Extended::FromBits(a));
      const ExtendedBits want = x87::BitsOf(std::sqrt(x)), got = soft::Sqrt(a);
      Record(o, Same(got, want), "sqrt " + Hex(a) + ": x87 " + Hex(want) + ", soft " + Hex(got));
    }
    out.push_back(o);
  }

  {
    Outcome o{"from and to double", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      const double d = in.Double();
      const volatile double vd = d;
      const ExtendedBits wantE = x87::BitsOf(static_cast<long double>(vd));
      const ExtendedBits gotE = soft::FromDouble(d);
      ExtendedBits a = in.Value();
      if (i % 2) {  // near the ends of double's range and its denormals
        a = soft::Make(in.Bits64() & 1,
                       soft::kBias +
                           (in.Bits64() % 2 ? 1023 : -1022 - static_cast<int>(in.Bits64() % 60)) +
                           static_cast<int>(in.Bits64() % 5) - 2,
                       in.Significand());
      }
      const volatile long double x = x87::ToX87(platform::Extended::FromBits(a));
      const double wantD = static_cast<double>(x), gotD = soft::ToDouble(a);
      std::uint64_t w, g;
      std::memcpy(&w, &wantD, 8);
      std::memcpy(&g, &gotD, 8);
      const bool nanBoth = std::isnan(wantD) && std::isnan(gotD);
      Record(o, Same(gotE, wantE) && (w == g || nanBoth),
             "double " + std::to_string(d) + " / " + Hex(a));
    }
    out.push_back(o);
  }

  {
    Outcome o{"from integers", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      std::int64_t n = static_cast<std::int64_t>(in.Bits64());
      if (i % 2) n >>= in.Bits64() % 64;
      const volatile std::int64_t vn = n;
      const ExtendedBits want = x87::BitsOf(static_cast<long double>(vn));
      Record(o, Same(soft::FromInt64(n), want), std::to_string(n));
    }
    out.push_back(o);
  }

  {
    Outcome o{"nearbyint, trunc, floor", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      ExtendedBits a = in.Value();
      if (i % 2) {  // within the range where fractions exist, halves often
        std::uint64_t m = in.Significand();
        const int t = static_cast<int>(in.Bits64() % 68) - 2;
        if (i % 4 == 1 && t >= 0 && t < 62) {
          m = (m & (~std::uint64_t{0} << (63 - t))) | (std::uint64_t{1} << (62 - t));
        }
        a = soft::Make(in.Bits64() & 1, soft::kBias + t, m | soft::kTop);
      }
      const volatile long double x = x87::ToX87(platform::Extended::FromBits(a));
      namespace s = soft;
      const bool same =
          Same(s::RoundToInteger(a, s::IntegerRounding::kNearestEven),
               x87::BitsOf(std::nearbyint(x))) &&
          Same(s::RoundToInteger(a, s::IntegerRounding::kTowardZero), x87::BitsOf(std::trunc(x))) &&
          Same(s::RoundToInteger(a, s::IntegerRounding::kDown), x87::BitsOf(std::floor(x)));
      Record(o, same, Hex(a));
    }
    out.push_back(o);
  }

  {
    Outcome o{"rounding to Real", 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      ExtendedBits a = in.Value();
      if (i % 2) {  // on and next to the halves of Real's last place
        std::uint64_t m = in.Significand();
        m = (m & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23);
        m += static_cast<std::uint64_t>(static_cast<int>(in.Bits64() % 5) - 2);
        a.significand = m | soft::kTop;
      }
      bool x87Fits = true;
      double want = 0;
      try {
        want = platform::Real::Round(platform::Extended::FromBits(a)).value();
      } catch (const platform::RealRangeError&) {
        x87Fits = false;
      }
      double got = 0;
      const bool softFits = soft::RoundToReal(a, got);
      std::uint64_t w, g;
      std::memcpy(&w, &want, 8);
      std::memcpy(&g, &got, 8);
      Record(o, x87Fits == softFits && w == g, Hex(a));
    }
    out.push_back(o);
  }
  return out;
}

// The exact decimal digits of m * 2^q (q may be negative), and where the point goes: the value
// is 0.digits * 10^point... written here as digits with `pointFromRight` of them after the
// point.
inline std::string ExactDecimal(std::uint64_t mHigh, std::uint64_t mLow, int q,
                                int& pointFromRight) {
  std::vector<std::uint32_t> w = {
      static_cast<std::uint32_t>(mLow), static_cast<std::uint32_t>(mLow >> 32),
      static_cast<std::uint32_t>(mHigh), static_cast<std::uint32_t>(mHigh >> 32)};
  auto multiply = [&](std::uint32_t f) {
    std::uint64_t carry = 0;
    for (auto& x : w) {
      const std::uint64_t t = std::uint64_t{x} * f + carry;
      x = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) w.push_back(static_cast<std::uint32_t>(carry));
  };
  for (int i = 0; i < q; ++i) multiply(2);
  for (int i = 0; i < -q; ++i) multiply(5);  // m * 2^q = m * 5^-q / 10^-q
  pointFromRight = q < 0 ? -q : 0;
  std::string digits;
  while (!(w.size() == 1 && w[0] == 0) && !w.empty()) {
    std::uint64_t rest = 0;
    for (std::size_t i = w.size(); i-- > 0;) {
      const std::uint64_t t = (rest << 32) | w[i];
      w[i] = static_cast<std::uint32_t>(t / 10);
      rest = t % 10;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + rest));
    while (w.size() > 1 && w.back() == 0) w.pop_back();
  }
  return digits.empty() ? "0" : digits;
}

// One text of the shape a numeric field accepts: sign, digits, point, digits, exponent, at
// most 80 characters.
inline std::string FieldText(Operands& in) {
  auto& r = in.Engine();
  std::string text;
  const unsigned sign = r() % 3;
  if (sign == 1) text += '-';
  if (sign == 2) text += '+';
  std::string exponent;
  if (r() % 2) {
    exponent = r() % 2 ? "E" : "e";
    const unsigned s = r() % 3;
    if (s == 1) exponent += '-';
    if (s == 2) exponent += '+';
    exponent += std::string(r() % 3 == 0 ? r() % 4 : 0, '0');  // leading zeros
    exponent += std::to_string(r() % 64);
  }
  const std::size_t room = 80 - text.size() - exponent.size() - 1;
  std::string digits;
  int pointFromRight = 0;
  switch (r() % 4) {
    case 0: {  // the exact decimal of a value half-way between two 64-bit neighbours, or cut
      const std::uint64_t m = in.Bits64() | soft::kTop;
      const int q = static_cast<int>(r() % 120) - 100;
      digits = ExactDecimal(0, (m << 1) | 1, q, pointFromRight);
      if (q < 0) pointFromRight = std::min<int>(pointFromRight, static_cast<int>(digits.size()));
      if (digits.size() > room) {  // cut: just below the half, or one digit up
        const std::size_t cut = digits.size() - room;
        digits.resize(room);
        pointFromRight -= static_cast<int>(cut);
        if (r() % 2 && digits.back() < '9') ++digits.back();
      }
      if (pointFromRight < 0) {
        exponent.clear();
        exponent = "E" + std::to_string(-pointFromRight);
        pointFromRight = 0;
      } else if (!exponent.empty()) {
        exponent.clear();
      }
      break;
    }
    case 1: {  // runs of nines or zeros
      const std::size_t n = 1 + r() % room;
      digits = std::string(n, r() % 2 ? '9' : '0');
      digits[r() % n] = static_cast<char>('0' + r() % 10);
      pointFromRight = static_cast<int>(r() % (n + 1));
      break;
    }
    default: {  // random digits, few or many
      const std::size_t n = 1 + (r() % 2 ? r() % 20 : r() % room);
      for (std::size_t i = 0; i < n; ++i) digits += static_cast<char>('0' + r() % 10);
      pointFromRight = static_cast<int>(r() % (n + 1));
      break;
    }
  }
  const std::size_t split = digits.size() - static_cast<std::size_t>(pointFromRight);
  std::string number = digits.substr(0, split);
  if (pointFromRight > 0 || r() % 4 == 0) number += "." + digits.substr(split);
  if (number.size() + exponent.size() + text.size() > 80) exponent.clear();
  text += number + exponent;
  if (text.size() > 80) text.resize(80);
  return text;
}

// Decimal texts read by ExtendedFromDecimal against the C library's strtold.
inline Outcome RunDecimal(std::uint64_t count, std::uint64_t seed) {
  Operands in(seed);
  Outcome o{"decimal text", 0, 0, {}};
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string text = FieldText(in);
    const ExtendedBits want = x87::BitsOf(std::strtold(text.c_str(), nullptr));
    const ExtendedBits got = platform::ExtendedFromDecimal(text).Bits();
    Record(o, Same(got, want), "\"" + text + "\": strtold " + Hex(want) + ", ours " + Hex(got));
  }
  return o;
}

}  // namespace differential

#endif
