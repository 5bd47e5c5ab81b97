// Scattering Analysis's measurement as a teacher checks it: which points it trusts, how close a
// trusted point lies to an independent fine-step integration, the deflection unwrapped past a
// whole turn, the energy drift where there is none, the cross-sections' totals for a beam on
// one side and across b = 0, Rutherford's histogram of the same beam, and the same bits over
// the workers as on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "form_defaults.h"
#include "platform/real.h"
#include "screen/forms/field_values.h"
#include "support/fixture.h"

namespace {

using analysis::Parameters;
using analysis::Result;
using analysis::Trust;
using platform::Real;

using analysis_testing::Defaults;
using analysis_testing::Read;

class MeasurementTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetExtendedPrecision();
  }
  const analysis::Pass& Measure(const Parameters& p) {
    analysis::current.number = 1;
    analysis::current.parameters = p;
    analysis::MeasureBeam(analysis::current);
    return analysis::current;
  }
};

// ---- an independent integration, in double precision with a fine step ----

// Case 2's force as its field defines it: -10 (x, y) / r^3, a linear core within r = 1e-4,
// nothing outside the square |x|, |y| < sqrt(200).
void Coulomb(double x, double y, double& fx, double& fy) {
  fx = fy = 0;
  if (!(x * x < 200 && y * y < 200)) return;
  const double r = std::sqrt(x * x + y * y);
  if (r > 1e-4) {
    fx = -10 * x / (r * r * r);
    fy = -10 * y / (r * r * r);
  } else {
    fx = -1e10 * x;
    fy = -1e10 * y;
  }
}

bool InsideTheSquare(double x, double y, double margin = 0) {
  const double edge = std::sqrt(200.0) - margin;
  return std::abs(x) < edge && std::abs(y) < edge;
}

// One step of the classical Runge-Kutta method of length h.
void Step(double mass, double h, double s[4], double out[4]) {
  auto rates = [&](const double* q, double* d) {
    double fx, fy;
    Coulomb(q[0], q[1], fx, fy);
    d[0] = q[2];
    d[1] = q[3];
    d[2] = fx / mass;
    d[3] = fy / mass;
  };
  double k1[4], k2[4], k3[4], k4[4], q[4];
  rates(s, k1);
  for (int i = 0; i < 4; ++i) q[i] = s[i] + h * k1[i] / 2;
  rates(q, k2);
  for (int i = 0; i < 4; ++i) q[i] = s[i] + h * k2[i] / 2;
  rates(q, k3);
  for (int i = 0; i < 4; ++i) q[i] = s[i] + h * k3[i];
  rates(q, k4);
  for (int i = 0; i < 4; ++i) out[i] = s[i] + h * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) / 6;
}

// The angle the velocity turns through, degrees, from (x0, b) with (v, 0) (|b| within the
// square), by the classical Runge-Kutta method with step h: straight to the square's edge,
// where the force begins, then step by step inside, the last step shortened (by bisection) to
// end a hair inside the edge, beyond which the path is straight.
double FineDeflection(double mass, double v, double b, double h) {
  double s[4] = {-std::sqrt(200.0) * (1 - 1e-15), b, v, 0}, next[4];
  double turned = 0;
  auto turn = [&](const double* n) {
    turned += std::atan2(s[2] * n[3] - s[3] * n[2], s[2] * n[2] + s[3] * n[3]);
  };
  for (long step = 0; step < 100000000; ++step) {
    Step(mass, h, s, next);
    if (InsideTheSquare(next[0], next[1])) {
      turn(next);
      std::copy(next, next + 4, s);
      continue;
    }
    double in = 0, out = h, last[4];
    std::copy(s, s + 4, last);
    for (int i = 0; i < 60; ++i) {
      const double mid = (in + out) / 2;
      Step(mass, mid, s, next);
      if (InsideTheSquare(next[0], next[1], 1e-9 * v * h)) {
        in = mid;
        std::copy(next, next + 4, last);
      } else {
        out = mid;
      }
    }
    turn(last);
    break;
  }
  return turned * 180 / std::numbers::pi;
}

TEST_F(MeasurementTest, TheDefaultSetUpHasEveryPointTrusted) {
  const analysis::Pass& pass = Measure(Defaults());
  ASSERT_EQ(pass.measured, 50);
  for (int j = 1; j <= 50; ++j) {
    const Result& r = pass.results[static_cast<std::size_t>(j)];
    EXPECT_EQ(r.trust, Trust::kTrusted) << "projectile " << j << ", error " << r.error.value();
    EXPECT_TRUE(r.hasDrift);
  }
}

// Case 2, bMin 0.2, dt 0.01 (the set-up the program once opened with): the b = 0.2 projectile
// comes out tens of degrees away from the deflection of -128 degrees; its estimate says so, and
// it stays out of dsigma/dtheta while the rest count.
TEST_F(MeasurementTest, APointWithAStepTooLargeIsNotTrustedAndLeftOut) {
  Parameters p = Defaults();
  p.bMin = Read("0.2");
  p.dt = Read("0.01");
  const analysis::Pass& pass = Measure(p);
  const Result& first = pass.results[1];
  ASSERT_TRUE(first.left);
  const double fine = FineDeflection(1, 5, first.b.value(), 1e-5);
  EXPECT_NEAR(fine, -128.17, 0.01) << "the deflection the point should have shown";
  EXPECT_GT(std::abs(first.deflection.value() - fine), 10);
  EXPECT_EQ(first.trust, Trust::kUntrusted);
  EXPECT_GT(first.error.value(), 1) << "the estimate is far beyond the tolerance";
  analysis::Bins bins;
  analysis::FillBins(pass, bins);
  int counted = 0;
  for (int k = 0; k < bins.count; ++k) counted += bins.counts[static_cast<std::size_t>(k)];
  int trusted = 0;
  for (int j = 1; j <= 50; ++j)
    trusted += pass.results[static_cast<std::size_t>(j)].trust == Trust::kTrusted;
  EXPECT_EQ(counted, trusted);
  EXPECT_LT(trusted, 50);
  EXPECT_GT(trusted, 40);
  const int bin = analysis::BinOf(bins, Real::FromInt(63));
  const double share = analysis::Share(p, 1).value();
  EXPECT_LT(bins.dsigmaDtheta[static_cast<std::size_t>(bin)].value() * 5 * std::numbers::pi / 180,
            share)
      << "the b = 0.2 point's share is not in the bin of its angle";
}

// A mass of 1E-30 in case 2: the force at the square's edge throws the projectile out in any
// step (even a 2^-32 part of one), so however well the two runs agree, no point is trusted.
TEST_F(MeasurementTest, AForceNoStepResolvesIsNotTrusted) {
  Parameters p = Defaults();
  p.mass = Read("1E-30");
  p.count = 6;
  const analysis::Pass& pass = Measure(p);
  for (int j = 1; j <= p.count; ++j) {
    const Result& r = pass.results[static_cast<std::size_t>(j)];
    EXPECT_TRUE(r.left);
    EXPECT_EQ(r.trust, Trust::kUntrusted) << j;
    EXPECT_FALSE(r.hasError) << j;
  }
}

// Every trusted point of case 2, at three speeds, lies within its own error estimate of the
// deflection an independent integration in double precision gives with a step a hundred times
// finer, but for what the estimate cannot see: Real's own rounding (2^-40 of the angle a step,
// under 1e-6 degrees over a path of the default beam).
TEST_F(MeasurementTest, EveryTrustedPointIsWithinItsEstimateOfAFineIntegration) {
  for (const char* speed : {"3", "5", "10"}) {
    SCOPED_TRACE(testing::Message() << "v = " << speed);
    Parameters p = Defaults();
    p.speed = Read(speed);
    p.count = 25;
    const analysis::Pass& pass = Measure(p);
    int trusted = 0;
    for (int j = 1; j <= p.count; ++j) {
      const Result& r = pass.results[static_cast<std::size_t>(j)];
      if (r.trust != Trust::kTrusted) continue;
      ++trusted;
      const double fine = FineDeflection(1, p.speed.value(), r.b.value(), p.dt.value() / 100);
      const double rounding = static_cast<double>(r.steps) * 360 * std::ldexp(1.0, -40);
      EXPECT_LE(std::abs(r.deflection.value() - fine), r.error.value() + rounding)
          << "b " << r.b.value() << ": " << r.deflection.value() << " against " << fine
          << ", estimate " << r.error.value();
    }
    EXPECT_GT(trusted, p.count / 2);
  }
}

// Case 1 at low speed: a projectile near the well's edge goes round the centre before it
// leaves; its deflection, the angle its velocity turned through, passes -360 degrees, while
// theta is that angle brought into -180 to 180.
TEST_F(MeasurementTest, TheDeflectionUnwrapsPastAWholeTurnWhileOrbiting) {
  Parameters p = Defaults();
  p.caseNumber = 1;
  p.speed = Read("1");
  p.bMin = Read("4.1");
  p.bMax = Read("4.4");
  p.count = 31;
  const analysis::Pass& pass = Measure(p);
  int orbiting = 0;
  for (int j = 1; j <= p.count; ++j) {
    const Result& r = pass.results[static_cast<std::size_t>(j)];
    if (!r.left) continue;
    const double turns = (r.deflection.value() - r.theta.value()) / 360;
    EXPECT_NEAR(turns, std::round(turns), 1e-9) << "Theta is theta and whole turns";
    EXPECT_GT(r.theta.value(), -180);
    EXPECT_LE(r.theta.value(), 180);
    if (r.trust == Trust::kTrusted && r.deflection.value() < -360) ++orbiting;
  }
  EXPECT_GT(orbiting, 0) << "a trusted projectile went round once at least";
}

// The energy drift is measured at the points inside the square against the first of them,
// over the incoming kinetic energy: with fewer than two such points, or in a field with no
// potential, there is none (never 0); and where E0 happens to be near 0 it stays what it is
// for the speeds nearby.
TEST_F(MeasurementTest, TheDriftIsNoneWithoutTwoPointsInsideOrAPotential) {
  struct Case {
    const char* what;
    int caseNumber;
    const char* dt;
    const char* b;
    bool energy, drift;
  };
  const Case cases[] = {
      {"case 2 with a path that misses the square", 2, "0.005", "20", false, false},
      {"case 2 with a step that crosses the square at once", 2, "30", "1", true, false},
      {"case 4: no potential", 4, "0.005", "1", false, false},
      {"case 7: no potential", 7, "0.005", "1", false, false},
      {"case 6 with the default step", 6, "0.005", "1", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parameters p = Defaults();
    p.caseNumber = c.caseNumber;
    p.dt = Read(c.dt);
    const Result r = analysis::MeasureProjectile(p, Read(c.b));
    EXPECT_TRUE(r.left);
    EXPECT_EQ(r.hasEnergy, c.energy);
    EXPECT_EQ(r.hasDrift, c.drift);
    if (!c.drift) {
      EXPECT_EQ(r.drift, Real()) << "no drift is no number, not a drift of 0";
    }
  }
  // Case 2 at b = 8: the potential near the square's edge is about -10 / 16.2, so at v = 1.109
  // the energy E0 lies near 0 (a drift over |E0| would be thousands of times larger than it
  // is); over 1/2 m v^2 it is of the size it has at v = 1.2.
  Parameters p = Defaults();
  p.speed = Read("1.109");
  const Result nearZero = analysis::MeasureProjectile(p, Read("8"));
  p.speed = Read("1.2");
  const Result nearby = analysis::MeasureProjectile(p, Read("8"));
  ASSERT_TRUE(nearZero.hasDrift && nearby.hasDrift);
  EXPECT_LT(std::abs(nearZero.energy.value()), 1e-3);
  EXPECT_LT(nearZero.drift.value(), 10 * nearby.drift.value());
  EXPECT_GT(nearZero.drift.value(), nearby.drift.value() / 10);
}

// Each projectile carries its share of the b range, the two ends half a share: for a beam in
// which every point is trusted the sum of dsigma/dtheta over the bins' widths is bMax - bMin,
// for a beam on one side of the target and for one across b = 0.
TEST_F(MeasurementTest, TheTotalIsTheBRangeForABeamOnOneSideAndAcrossZero) {
  struct Case {
    const char* what;
    int caseNumber;
    const char *bMin, *bMax;
    int count;
  };
  const Case cases[] = {
      {"case 2 with the defaults", 2, "0.5", "10", 50},
      {"case 5 from -6 to 6", 5, "-6", "6", 41},
      {"case 1 from -3 to 9", 1, "-3", "9", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parameters p = Defaults();
    p.caseNumber = c.caseNumber;
    p.bMin = Read(c.bMin);
    p.bMax = Read(c.bMax);
    p.count = c.count;
    const analysis::Pass& pass = Measure(p);
    for (int j = 1; j <= p.count; ++j) {
      ASSERT_EQ(pass.results[static_cast<std::size_t>(j)].trust, Trust::kTrusted) << j;
    }
    analysis::Bins bins;
    analysis::FillBins(pass, bins);
    const double range = p.bMax.value() - p.bMin.value();
    EXPECT_NEAR(bins.total.value(), range, 1e-10 * range);
  }
}

// Case 2 with a beam across b = 0: both sides scatter into the same |theta|. Rutherford's
// deflection of the same b values, binned the same way, equals the measured histogram within
// the bins' statistics (a sqrt N error twice, and one point's share that the square's edge
// may move to the next bin); the smooth curve's mean over each bin, counted on both sides,
// equals Rutherford's histogram so; for the half of the beam above b = 0 it is half as large.
TEST_F(MeasurementTest, RutherfordsHistogramOfABeamAcrossZeroIsTheMeasuredOne) {
  for (const char* speed : {"5", "10"}) {
    SCOPED_TRACE(testing::Message() << "v = " << speed);
    Parameters p = Defaults();
    p.speed = Read(speed);
    p.bMin = Read("-5");
    p.bMax = Read("5");
    p.count = 200;
    const analysis::Pass& pass = Measure(p);
    analysis::Bins both;
    analysis::FillBins(pass, both);
    ASSERT_TRUE(both.rutherford);
    const double width = 5 * std::numbers::pi / 180, point = analysis::Share(p, 2).value() / width;
    int compared = 0;
    for (int k = 0; k < both.count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const int n = both.counts[i];
      if (n < 4) continue;
      ++compared;
      const double measured = both.dsigmaDtheta[i].value(), ruth = both.rutherfordBins[i].value();
      const double sigma = measured / std::sqrt(n);
      EXPECT_NEAR(ruth, measured, 2 * sigma + point) << "bin " << k << ", " << n << " points";
      ASSERT_TRUE(both.curveReached[i]);
      EXPECT_NEAR(both.rutherfordCurve[i].value(), ruth, 2 * sigma + point) << "bin " << k;
    }
    EXPECT_GE(compared, 5);
    Parameters half = p;
    half.bMin = Read("0");
    half.count = 100;
    const analysis::Pass& upper = Measure(half);
    analysis::Bins one;
    analysis::FillBins(upper, one);
    for (int k = 0; k < both.count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (!both.curveReached[i]) continue;
      EXPECT_NEAR(both.rutherfordCurve[i].value(), 2 * one.rutherfordCurve[i].value(),
                  1e-9 * both.rutherfordCurve[i].value())
          << "bin " << k;
    }
  }
}

// The measurement on the workers gives what it gives on one thread, bit for bit, for every
// field of every result.
TEST_F(MeasurementTest, TheWorkersGiveTheSameBitsAsOneThread) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build has no threads";
#endif
  Parameters p = Defaults();
  p.bMin = Read("-3");
  p.count = 120;
  std::vector<std::vector<double>> runs;
  for (const int workers : {0, 3, 8}) {
    analysis::ResetWorkers();
    analysis::SetWorkerCount(workers);
    analysis::StartWorkers();
    EXPECT_EQ(analysis::WorkersRunning(), workers);
    const analysis::Pass& pass = Measure(p);
    std::vector<double> fields;
    for (int j = 1; j <= pass.measured; ++j) {
      const Result& r = pass.results[static_cast<std::size_t>(j)];
      for (const Real v : {r.b, r.theta, r.deflection, r.error, r.energy, r.drift}) {
        fields.push_back(v.value());
      }
      fields.insert(fields.end(), {double(r.left), double(r.overflow), double(r.hasError),
                                   double(r.trust), double(r.steps), double(r.checkSteps),
                                   double(r.hasEnergy), double(r.hasDrift)});
    }
    EXPECT_EQ(pass.measured, p.count);
    runs.push_back(fields);
  }
  EXPECT_EQ(runs[1], runs[0]);
  EXPECT_EQ(runs[2], runs[0]);
  analysis::ResetWorkers();
}

}  // namespace
