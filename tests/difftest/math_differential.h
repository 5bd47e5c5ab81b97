// The maths for Real on the x87 against the same on the software type, function by function,
// on random Real arguments weighted towards the hard cases: the whole range of Real, arguments
// next to multiples of pi/2 (results near 0), Exp at the ends of its range, roots next to
// halves of the last place, points on and near the axes, logarithms next to 1 and outside
// their domain, whole and quarter powers, negative bases. Shared by the short form in the unit
// tests and the long form (extended_difftest COUNT).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "difftest/math_form.h"
#include "platform/real.h"
#include "support/differential_outcome.h"

namespace math_differential {

using Outcome = testing_support::DifferentialOutcome;

class Arguments {
 public:
  explicit Arguments(std::uint64_t seed) : random_(seed) {}

  // A Real of either sign with its binary exponent in [low, high].
  double Real(int low, int high) {
    const std::uint64_t m = (random_() >> 24) | (std::uint64_t{1} << 39);  // 40 bits
    const int e = low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
    const double v = std::ldexp(static_cast<double>(m), e - 39);
    return random_() % 2 ? -v : v;
  }

  // The Real nearest to k pi/2 for a k up to 2^bits: sines and cosines next to 0.
  double NearQuarterTurn(int bits) {
    const double k = static_cast<double>(random_() >> (64 - bits));
    return platform::Real::Round(platform::Extended(k) * platform::Extended(1.5707963267948966))
        .value();
  }

  // A Real whose root lies next to a half of the last place: the square of a 41-bit number.
  double NearHalfSquare() {
    const double h = static_cast<double>((random_() >> 23) | 1 | (std::uint64_t{1} << 40));
    return platform::Real::Round(platform::Extended(h) * platform::Extended(h)).value() *
           std::ldexp(1.0, 2 * (static_cast<int>(random_() % 100) - 50) - 82);
  }

  std::uint64_t Next() { return random_(); }

 private:
  std::mt19937_64 random_;
};

inline std::string Text(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

// Runs count cases of each function; one outcome per function.
inline std::vector<Outcome> RunMath(std::uint64_t count, std::uint64_t seed) {
  platform::SetExtendedPrecision();
  using math_form::Function;
  Arguments in(seed);
  const struct {
    Function f;
    const char* name;
  } functions[] = {{Function::kSqrt, "Sqrt"},   {Function::kExp, "Exp"}, {Function::kLog, "Log"},
                   {Function::kLog10, "Log10"}, {Function::kPow, "Pow"}, {Function::kSin, "Sin"},
                   {Function::kCos, "Cos"},     {Function::kTan, "Tan"}, {Function::kAtan, "Atan"},
                   {Function::kAtan2, "Atan2"}};
  std::vector<Outcome> out;
  for (const auto& fn : functions) {
    Outcome o{fn.name, 0, 0, {}};
    for (std::uint64_t i = 0; i < count; ++i) {
      double a = 0, b = 0;
      const unsigned shape = static_cast<unsigned>(in.Next() % 8);
      switch (fn.f) {
        case Function::kSqrt:
          a = shape < 3 ? std::fabs(in.NearHalfSquare()) : in.Real(-128, 126);
          if (shape < 6) a = std::fabs(a);
          break;
        case Function::kExp:
          a = shape < 2 ? in.Real(-128, 126) : in.Real(-20, 6);
          if (shape == 7) a = std::copysign(88 + in.Real(-10, -1), a);  // the ends of the range
          break;
        case Function::kLog:
        case Function::kLog10:
          a = std::fabs(shape < 3 ? in.Real(-128, 126) : in.Real(-4, 4));
          if (shape == 6) a = 1 + std::ldexp(static_cast<double>(in.Next() % 1024), -39);  // near 1
          if (shape == 7) a = -a;  // outside the domain
          break;
        case Function::kPow:
          a = std::fabs(in.Real(-10, 10));
          b = in.Real(-5, 4);
          if (shape == 0) b = static_cast<double>(static_cast<int>(in.Next() % 41) - 20);
          if (shape == 1) a = -a, b = static_cast<double>(static_cast<int>(in.Next() % 21) - 10);
          if (shape == 2) b = std::ldexp(static_cast<double>(in.Next() % 16), -2);  // quarters
          if (shape == 3) a = std::fabs(in.Real(-128, 126)), b = in.Real(-8, 1);
          if (shape == 4) a = std::ldexp(static_cast<double>(in.Next() % 4096), 0);  // whole
          break;
        case Function::kSin:
        case Function::kCos:
        case Function::kTan:
          a = shape < 3 ? in.Real(-128, 126) : in.Real(-20, 40);
          if (shape == 6) a = in.NearQuarterTurn(20);
          if (shape == 7) a = in.NearQuarterTurn(60);
          break;
        case Function::kAtan:
          a = shape < 3 ? in.Real(-128, 126) : in.Real(-20, 20);
          break;
        case Function::kAtan2:
          a = in.Real(-40, 40);
          b = in.Real(-40, 40);
          if (shape == 0) a = 0;
          if (shape == 1) b = 0;
          if (shape == 2) b = a * (1 + std::ldexp(static_cast<double>(in.Next() % 64), -39));
          if (shape == 3) a = in.Real(-128, 126), b = in.Real(-128, 126);
          break;
      }
      double x87 = 0, soft = 0;
      const bool x87Fits = math_form::x87::Apply(fn.f, a, b, x87);
      const bool softFits = math_form::soft::Apply(fn.f, a, b, soft);
      const bool same = x87Fits == softFits && (!x87Fits || std::memcmp(&x87, &soft, 8) == 0);
      ++o.compared;
      if (!same && o.differing++ == 0) {
        o.firstDifference =
            std::string(fn.name) + "(" + Text(a) +
            (fn.f == Function::kAtan2 || fn.f == Function::kPow ? ", " + Text(b) : std::string()) +
            "): x87 " + (x87Fits ? Text(x87) : "beyond") + ", soft " +
            (softFits ? Text(soft) : "beyond");
      }
    }
    out.push_back(o);
  }
  return out;
}

}  // namespace math_differential
