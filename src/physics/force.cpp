// DESCRIPTION: the seven force fields, evaluated in 80-bit extended precision from left to
// right as the formulas are written, each component rounded to Real when it is stored.
#include "physics/force.h"

#include "physics/extended_exp.h"

namespace physics {

namespace {

using platform::Extended;
using platform::Real;
using Ext = Extended;
using platform::operator""_ext;

// The Gaussian factor exp(-(x/a)^2 - (y/a)^2), rounded to Real before it takes part in a
// formula. The exponent is never positive, so the factor lies in [0, 1].
[[gnu::always_inline]] inline Ext Gaussian(Ext x, Ext y, Ext a) {
  const Ext u = x / a;
  const Ext v = y / a;
  const Ext p = (-(u * u)) - (v * v);
  return Real::Round(ExpExtended(p)).wide();
}

// The radius of the central force's linear core: 0.0001 to 64 bits.
constexpr Ext kCoreRadius = 0.0001_ext;

}  // namespace

void ComputeForce(std::int16_t caseNumber, double x, double y, double /*vx*/, double /*vy*/,
                  double /*t*/, Real& Fx, Real& Fy) {
  const Ext X = x;
  const Ext Y = y;
  if (!(X * X < 200 && Y * Y < 200)) {
    Fx = Real();
    Fy = Real();
    return;
  }
  switch (caseNumber) {
    case 1: {
      const Ext e2 = Gaussian(X, Y, 2);
      Fx = Real::Round((X / (Ext{2} * 2)) * (-10) * e2);
      Fy = Real::Round((Y / (Ext{2} * 2)) * (-10) * e2);
      return;
    }
    case 2: {
      const Ext r = Real::Round(platform::Sqrt(X * X + Y * Y)).wide();
      if (kCoreRadius < r) {
        Fx = Real::Round(((X / r) * (-10)) / (r * r));
        Fy = Real::Round(((Y / r) * (-10)) / (r * r));
      } else {
        // A linear core, -1e10 (x, y), which is 0 at the origin.
        Fx = Real::Round((Ext{-10} * X) * Ext(1e9));
        Fy = Real::Round((Ext{-10} * Y) * Ext(1e9));
      }
      return;
    }
    case 3: {
      // Both factors first, then the components.
      const Ext e2 = Gaussian(X, Y, 2);
      const Ext e05 = Gaussian(X, Y, 0.5);
      Fx = Real::Round((X / (Ext{2} * 2)) * (-10) * e2 + (X / (Ext(0.5) * 0.5)) * 100 * e05);
      Fy = Real::Round((Y / (Ext{2} * 2)) * (-10) * e2 + (Y / (Ext(0.5) * 0.5)) * 100 * e05);
      return;
    }
    case 4: {
      const Ext e2 = Gaussian(X, Y, 2);
      Fx = Real::Round(((X * X) / (Ext{2} * 2)) * (-10) * e2);
      Fy = Real::Round(((Y * Y) / (Ext{2} * 2)) * (-10) * e2);
      return;
    }
    case 5: {
      const Ext e2 = Gaussian(X, Y, 2);
      Fx = Real::Round((X / (Ext{2} * 2)) * 10 * e2);
      Fy = Real::Round((Y / (Ext{2} * 2)) * 10 * e2);
      return;
    }
    case 6:
      Fx = Real::Round(Ext{-10} * X);
      Fy = Real::Round(Ext{-10} * Y);
      return;
    case 7: {
      const Ext e2 = Gaussian(X, Y, 2);
      Fx = Real::Round((1 * X) * (X * X - 1) * (Y * Y) * e2);
      Fy = Real::Round((1 * Y) * (Y * Y - 1) * (X * X) * e2);
      return;
    }
    default:
      // A case number outside 1 to 7 selects no field: no force, as outside the square.
      Fx = Real();
      Fy = Real();
      return;
  }
}

}  // namespace physics
