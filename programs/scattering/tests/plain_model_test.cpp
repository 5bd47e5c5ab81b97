// The force fields and the integration against a plain model written straight from their
// formulas: every expression in extended precision from left to right, the library's expl and
// sqrtl, and a rounding to 40 significant bits done with frexpl and floorl. The program's own
// code is tuned for speed; it must give the same Reals, bit for bit. The model runs on the
// x87's own 80-bit type (x87::Hardware, only on an x87); with the software extended type
// forced it checks that type as well.
#include <cmath>
#include <random>
#include <stdexcept>

#include "scattering/simulation.h"
#include "sim_fixture.h"
#include "support/x87.h"

#if SCATTER2D_TEST_X87

namespace {

using x87::FromX87;
using x87::ToX87;

using platform::Real;
using sim_testing::SimTest;
using Ext = x87::Hardware;

// The nearest Real, halves away from zero, magnitudes below 2^-128 as 0.
Ext Store(Ext x) {
  // Tested first, because frexp gives no usable exponent for an infinity or a NaN. The exception
  // makes the test fail instead of letting a bad value be compared.
  if (!std::isfinite(x)) throw std::range_error("not a number");
  if (x == 0) return 0;
  int e = 0;
  // frexp yields a fraction in [0.5, 1), so after scaling by 2^40 the integer part is exactly the
  // 40 bits to keep. For x = 1 the exponent is 1, scaled is 2^39, and scaling back by 2^(1 - 40)
  // gives 1 again.
  const Ext scaled = std::ldexp(std::frexp(std::fabs(x), &e), 40);  // [2^39, 2^40)
  Ext kept = std::floor(scaled);
  // Working on the magnitude makes halves go away from zero for both signs. A carry to 2^40 needs
  // no special step, as scaling back then gives the next power of two.
  if (scaled - kept >= 0.5L) kept += 1;
  const Ext magnitude = std::ldexp(kept, e - 40);
  if (magnitude < std::ldexp(1.0L, -128)) return 0;
  // The largest Real is 2^127 - 2^87. The test follows the rounding because a carry can lift a
  // value over the limit.
  if (magnitude > std::ldexp(2.0L - std::ldexp(1.0L, -39), 126)) {
    throw std::range_error("beyond Real");
  }
  return x < 0 ? -magnitude : magnitude;
}

// exp(-(x * x + y * y) / (a * a)), with the quotients and the exponent in extended precision and
// one rounding at the end.
Ext Gauss(Ext x, Ext y, Ext a) {
  const Ext u = x / a;
  const Ext v = y / a;
  const Ext p = (-(u * u)) - (v * v);
  return Store(std::exp(p));
}

// The order of the factors is part of the model: regrouping a product can change its last bits,
// and the comparison is exact. Each component is rounded once, and case numbers outside 1 to 7
// give no force.
void PlainForce(int c, Ext x, Ext y, Ext& Fx, Ext& Fy) {
  Fx = Fy = 0;
  // Strict limits: the force ends at |x| or |y| = sqrt(200), about 14.14. The negated form also
  // returns for a NaN.
  if (!(x * x < 200 && y * y < 200)) return;
  const Ext two = 2, half = 0.5L;
  switch (c) {
    case 1: {
      const Ext e = Gauss(x, y, two);
      Fx = Store(x / (two * two) * (-10) * e);
      Fy = Store(y / (two * two) * (-10) * e);
      break;
    }
    case 2: {
      // r is rounded before it is used, so both the branch and the quotients see the 40-bit value.
      // At (3, 4), r = 5 and the force is (-0.24, -0.32).
      const Ext r = Store(std::sqrt(x * x + y * y));
      if (0.0001L < r) {
        Fx = Store(x / r * (-10) / (r * r));
        Fy = Store(y / r * (-10) / (r * r));
      } else {
        // Linear core, which also gives 0 at the origin, where x / r would divide by zero.
        Fx = Store(-10 * x * 1e9L);
        Fy = Store(-10 * y * 1e9L);
      }
      break;
    }
    case 3: {
      const Ext e = Gauss(x, y, two);
      const Ext f = Gauss(x, y, half);
      // A wide attracting well plus a narrow repelling core. Both terms are added in extended
      // precision and rounded as one sum.
      Fx = Store(x / (two * two) * (-10) * e + x / (half * half) * 100 * f);
      Fy = Store(y / (two * two) * (-10) * e + y / (half * half) * 100 * f);
      break;
    }
    case 4: {
      const Ext e = Gauss(x, y, two);
      // The square drops the sign of x, so this component is never positive on either side of the
      // axis.
      Fx = Store(x * x / (two * two) * (-10) * e);
      Fy = Store(y * y / (two * two) * (-10) * e);
      break;
    }
    case 5: {
      const Ext e = Gauss(x, y, two);
      Fx = Store(x / (two * two) * 10 * e);
      Fy = Store(y / (two * two) * 10 * e);
      break;
    }
    case 6:
      Fx = Store(-10 * x);
      Fy = Store(-10 * y);
      break;
    case 7: {
      const Ext e = Gauss(x, y, two);
      // Fx vanishes on both axes and changes sign at |x| = 1; Fy does the same with x and y
      // exchanged.
      Fx = Store(1 * x * (x * x - 1) * (y * y) * e);
      Fy = Store(1 * y * (y * y - 1) * (x * x) * e);
      break;
    }
    default:
      break;
  }
}

// The members have already been through Store, so they are exact Real values held in the wider
// type.
struct State {
  Ext x, y, vx, vy, t, ax, ay;
};

// One classical Runge-Kutta step, each stored quantity rounded once.
State PlainStep(int c, Ext mass, Ext h, const State& s) {
  // Fills k with the increments of x, vx, y and vy, in that order, with h already multiplied in.
  // The acceleration is rounded before it is multiplied by h and rounded again; joining the two
  // steps could change the last bit.
  auto rates = [&](Ext x, Ext vx, Ext y, Ext vy, Ext(&k)[4]) {
    Ext Fx, Fy;
    PlainForce(c, x, y, Fx, Fy);
    const Ext ax = Store(Fx / mass), ay = Store(Fy / mass);
    k[0] = Store(h * vx);
    k[1] = Store(h * ax);
    k[2] = Store(h * vy);
    k[3] = Store(h * ay);
  };
  Ext k1[4], k2[4], k3[4], k4[4];
  rates(s.x, s.vx, s.y, s.vy, k1);
  rates(Store(s.x + k1[0] / 2), Store(s.vx + k1[1] / 2), Store(s.y + k1[2] / 2),
        Store(s.vy + k1[3] / 2), k2);
  rates(Store(s.x + k2[0] / 2), Store(s.vx + k2[1] / 2), Store(s.y + k2[2] / 2),
        Store(s.vy + k2[3] / 2), k3);
  rates(Store(s.x + k3[0]), Store(s.vx + k3[1]), Store(s.y + k3[2]), Store(s.vy + k3[3]), k4);
  State n;
  // The weights 1/6, 1/3, 1/3, 1/6 are applied from left to right, starting with the old value,
  // and the sum is rounded once.
  n.x = Store(s.x + k1[0] / 6 + k2[0] / 3 + k3[0] / 3 + k4[0] / 6);
  n.vx = Store(s.vx + k1[1] / 6 + k2[1] / 3 + k3[1] / 3 + k4[1] / 6);
  n.y = Store(s.y + k1[2] / 6 + k2[2] / 3 + k3[2] / 3 + k4[2] / 6);
  n.vy = Store(s.vy + k1[3] / 6 + k2[3] / 3 + k3[3] / 3 + k4[3] / 6);
  n.t = Store(s.t + h);
  Ext Fx, Fy;
  // The accelerations stored with a point are those at its new position. The next step works the
  // force out again and does not read them.
  PlainForce(c, n.x, n.y, Fx, Fy);
  n.ax = Store(Fx / mass);
  n.ay = Store(Fy / mass);
  return n;
}

class PlainModelTest : public SimTest {};

TEST_F(PlainModelTest, EveryCaseGivesTheSameForceAtPointsAllOverTheSquare) {
  // The fixed seed repeats the same points on every run with the same library.
  std::mt19937_64 random(1957);
  // Slightly wider than sqrt(200), about 14.142, so that the edge of the force square can be
  // crossed too.
  std::uniform_real_distribution<double> coordinate(-14.2, 14.2);
  std::uniform_real_distribution<double> nearOrigin(-0.0002, 0.0002);
  int compared = 0;
  // Cases 0 and 8 lie just outside the defined ones and must give zero force.
  for (int c = 0; c <= 8; ++c) {
    scattering::caseNumber = static_cast<std::int16_t>(c);
    for (int i = 0; i < 4000; ++i) {
      // Every fourth point close to the origin, where case 2 changes to its core.
      const bool near = i % 4 == 0;
      // Rounded to 40 bits first, so the conversion to double in the call below loses nothing.
      const Ext x = Store(near ? nearOrigin(random) : coordinate(random));
      const Ext y = Store(near ? nearOrigin(random) : coordinate(random));
      Ext wantX, wantY;
      PlainForce(c, x, y, wantX, wantY);
      Real Fx, Fy;
      scattering::ComputeForce(static_cast<double>(x), static_cast<double>(y), 0, 0, 0, Fx, Fy);
      ASSERT_EQ(ToX87(Fx.wide()), wantX) << "case " << c << " at (" << static_cast<double>(x)
                                         << ", " << static_cast<double>(y) << ")";
      ASSERT_EQ(ToX87(Fy.wide()), wantY) << "case " << c << " at (" << static_cast<double>(x)
                                         << ", " << static_cast<double>(y) << ")";
      ++compared;
    }
  }
  EXPECT_EQ(compared, 9 * 4000);
}

TEST_F(PlainModelTest, EveryCaseGivesTheSameTrajectory) {
  struct Run {
    int caseNumber;
    Ext mass, dt, x0, y0, vx0, vy0;
  };
  const Run runs[] = {
      {1, 1, 0.15L, -10, 2, 2, 0},         {1, 2.5L, 0.05L, -10, -0.7L, 3, 0.1L},
      {2, 1, 0.15L, -10, 1, 2, 0},         {2, 0.3L, 0.01L, -3, 0.2L, 5, 0},
      {3, 1, 0.15L, -10, 0.4L, 2, 0},      {4, 1, 0.1L, -10, -1.3L, 2, 0.5L},
      {5, 1, 0.15L, -10, 1.1L, 2, 0},      {6, 1, 0.01L, 1, 0, 0, 0},
      {6, 3, 0.2L, -5, 4, 1, -1},          {7, 1, 0.15L, -10, 2, 2, 0},
      {7, 0.5L, 0.1L, -3, 1.5L, 1, 0.25L}, {1, 1, -0.15L, 3, 1, -2, 0},
  };
  for (const Run& run : runs) {
    scattering::caseNumber = static_cast<std::int16_t>(run.caseNumber);
    // The model reads mass and dt back from these globals. Both sides then use the 40-bit value of
    // 0.15, not 0.15L.
    scattering::mass = Real::Round(FromX87(run.mass));
    scattering::dt = Real::Round(FromX87(run.dt));
    State s{Store(run.x0), Store(run.y0), Store(run.vx0), Store(run.vy0), 0, 0, 0};
    Ext Fx, Fy;
    PlainForce(run.caseNumber, s.x, s.y, Fx, Fy);
    s.ax = Store(Fx / ToX87(scattering::mass.wide()));
    s.ay = Store(Fy / ToX87(scattering::mass.wide()));
    // Element 1 is written directly, without SetInitialState, so that both integrations start from
    // the same bits.
    scattering::tData[1] = Real::Round(FromX87(s.t));
    scattering::xData[1] = Real::Round(FromX87(s.x));
    scattering::yData[1] = Real::Round(FromX87(s.y));
    scattering::vxData[1] = Real::Round(FromX87(s.vx));
    scattering::vyData[1] = Real::Round(FromX87(s.vy));
    scattering::axData[1] = Real::Round(FromX87(s.ax));
    scattering::ayData[1] = Real::Round(FromX87(s.ay));
    ASSERT_EQ(scattering::IntegrateTrajectory(), scattering::kTimePoints)
        << "case " << run.caseNumber;
    for (int i = 2; i <= scattering::kTimePoints; ++i) {
      // The model carries its own state on. The exact comparison after every step stops at the
      // first element where the two part.
      s = PlainStep(run.caseNumber, ToX87(scattering::mass.wide()), ToX87(scattering::dt.wide()),
                    s);
      const Ext want[7] = {s.t, s.x, s.y, s.vx, s.vy, s.ax, s.ay};
      const Real got[7] = {scattering::tData[i],  scattering::xData[i],  scattering::yData[i],
                           scattering::vxData[i], scattering::vyData[i], scattering::axData[i],
                           scattering::ayData[i]};
      for (int k = 0; k < 7; ++k) {
        // The letter names the table: v and w are vx and vy, a and b are ax and ay.
        ASSERT_EQ(ToX87(got[k].wide()), want[k])
            << "case " << run.caseNumber << ", y0 " << static_cast<double>(run.y0) << ", element "
            << i << ", table "
            << "txyvwab"[k];
      }
    }
  }
}

}  // namespace

#endif  // SCATTER2D_TEST_X87
