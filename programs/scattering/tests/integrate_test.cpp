// The Runge-Kutta integration of one trajectory into the tables.
#include <cmath>

#include "scattering/simulation.h"
#include "sim_fixture.h"

using platform::operator""_ext;

namespace {

using platform::Real;
using scattering::kTimePoints;
using sim_testing::R;
using sim_testing::SimTest;

// Each test drives the integration through the globals of scattering: it sets the case, mass and
// dt first, then places element 1, then calls IntegrateTrajectory, which fills the tables from
// element 2 on. Start has to come after the mass is set, because SetInitialState also works out
// the accelerations of element 1.
class IntegrateTest : public SimTest {
 protected:
  // Element 1 at (x, y) with velocity (vx, vy) at t = 0.
  static void Start(double x, double y, double vx, double vy) {
    scattering::x0 = x;
    scattering::y0 = y;
    scattering::vx0 = vx;
    scattering::vy0 = vy;
    // ASSERT_TRUE leaves Start on a failure, not the test that called it.
    ASSERT_TRUE(scattering::SetInitialState());
  }
  static scattering::DataVector* const kTables[7];
};

// Order t, x, y, vx, vy, ax, ay. Tests loop over it so that a rule about untouched or repeated
// elements is checked on the seven tables alike.
scattering::DataVector* const IntegrateTest::kTables[7] = {
    &scattering::tData,  &scattering::xData,  &scattering::yData, &scattering::vxData,
    &scattering::vyData, &scattering::axData, &scattering::ayData};

TEST_F(IntegrateTest, DerivativesAreVelocityAndForceOverMass) {
  scattering::caseNumber = 6;
  scattering::mass = Real::FromInt(4);
  scattering::AxisPair dX, dY;
  // Each pair holds a position at index 1 and its velocity at index 2. The case 6 force at (1, -2)
  // is -10 * (1, -2) = (-10, 20), and over mass 4 that gives the accelerations -2.5 and 5.
  scattering::Derivatives({{Real::FromInt(1), Real::FromInt(3)}}, {{Real::FromInt(-2), R(0.5_ext)}},
                          Real(), dX, dY);
  EXPECT_EQ(dX[1], Real::FromInt(3));
  EXPECT_EQ(dX[2], R(-2.5_ext));
  EXPECT_EQ(dY[1], R(0.5_ext));
  EXPECT_EQ(dY[2], Real::FromInt(5));
}

TEST_F(IntegrateTest, OneStepWorkedByHand) {
  // Force -10 (x, y), mass 1, dt 0.1, from x = 1 at rest: x' = 2281/2400, vx' = -59/60.
  scattering::caseNumber = 6;
  scattering::mass = Real::FromInt(1);
  // The position increments of the four stages are 0, -0.05, -0.05 and -0.0975, the velocity
  // increments -1, -1, -0.975 and -0.95. Weighted 1/6, 1/3, 1/3, 1/6 they give x = 1 - 0.0495833
  // and vx = -0.983333.
  const Real dt = R(0.1_ext);
  Real x, y, vx, vy, t, ax, ay;
  scattering::RungeKuttaStep(Real::FromInt(1), Real(), Real(), Real(), Real(), dt, x, y, vx, vy, t,
                             ax, ay);
  EXPECT_NEAR(x.value(), 2281.0 / 2400, 1e-11);
  EXPECT_NEAR(vx.value(), -59.0 / 60, 1e-11);
  EXPECT_EQ(y.value(), 0.0);
  EXPECT_EQ(vy.value(), 0.0);
  EXPECT_EQ(t, dt);
  // The acceleration belongs to the new, already rounded x, not to the last stage, so it can be
  // compared exactly.
  EXPECT_EQ(ax, R(-10 * x.wide()));
  EXPECT_NEAR(ax.value(), -9.504167, 1e-6);
  EXPECT_EQ(ay.value(), 0.0);
}

TEST_F(IntegrateTest, FillsElementsTwoTo200AndNoFurther) {
  UseDefaults();
  Start(-10, 2, 2, 0);
  // The result is the index of the last valid element, with the start point counted as 1.
  EXPECT_EQ(scattering::IntegrateTrajectory(), kTimePoints);
  EXPECT_EQ(scattering::stepIndex, kTimePoints);
  EXPECT_NE(scattering::xData[200].value(), 0.0);
  EXPECT_NE(scattering::tData[200].value(), 0.0);
  for (scattering::DataVector* table : kTables) {
    for (int i = 201; i <= platform::DataVector::kSize; ++i) {
      ASSERT_EQ((*table)[i].value(), 0.0) << i;
    }
  }
  // Times are accumulated step by step.
  for (int i = 2; i <= kTimePoints; ++i) {
    // Each sum is rounded before the next step uses it, so (i - 1) * dt could differ in the last
    // bits.
    ASSERT_EQ(scattering::tData[i], R(scattering::tData[i - 1].wide() + scattering::dt.wide()))
        << i;
  }
}

TEST_F(IntegrateTest, ZeroStepRepeatsElementOne) {
  UseDefaults();
  scattering::dt = Real();
  Start(-1, 1, 2, 0.5);  // inside the well, where the force is not 0
  // With zero acceleration at the start, the comparison of the acceleration tables below would
  // prove nothing.
  ASSERT_NE(scattering::axData[1].value(), 0.0);
  EXPECT_EQ(scattering::IntegrateTrajectory(), kTimePoints);
  for (scattering::DataVector* table : kTables) {
    for (int i = 2; i <= kTimePoints; ++i) {
      ASSERT_EQ((*table)[i], (*table)[1]) << i;
    }
  }
}

TEST_F(IntegrateTest, NegativeStepRunsBackInTime) {
  UseDefaults();
  // Set after UseDefaults, which supplies its own dt of 0.15.
  scattering::dt = R(-0.15_ext);
  Start(-1, 1, 2, 0.5);
  EXPECT_EQ(scattering::IntegrateTrajectory(), kTimePoints);
  for (int i = 2; i <= kTimePoints; ++i) {
    ASSERT_LT(scattering::tData[i], scattering::tData[i - 1]) << i;
  }
  EXPECT_NEAR(scattering::tData[200].value(), -199 * 0.15, 1e-9);
}

TEST_F(IntegrateTest, StraightLineWhereThereIsNoForce) {
  UseDefaults();
  // The force acts where x * x and y * y are both below 200, and 20 * 20 = 400. Increments of
  // exactly 0 leave the velocities unchanged, hence the exact comparisons.
  Start(-10, 20, 2, 0.5);  // above the force square, moving away from it
  EXPECT_EQ(scattering::IntegrateTrajectory(), kTimePoints);
  for (int i = 1; i <= kTimePoints; ++i) {
    ASSERT_EQ(scattering::vxData[i], Real::FromInt(2)) << i;
    ASSERT_EQ(scattering::vyData[i], R(0.5_ext)) << i;
    ASSERT_EQ(scattering::axData[i].value(), 0.0) << i;
    ASSERT_EQ(scattering::ayData[i].value(), 0.0) << i;
    // Up to the rounding of each stored position, about 2^-40 of it per step.
    ASSERT_NEAR(scattering::xData[i].value(), -10 + (i - 1) * 2 * 0.15, 1e-8) << i;
    ASSERT_NEAR(scattering::yData[i].value(), 20 + (i - 1) * 0.5 * 0.15, 1e-8) << i;
  }
}

TEST_F(IntegrateTest, HarmonicOscillatorFollowsTheCosine) {
  scattering::caseNumber = 6;
  scattering::mass = Real::FromInt(1);
  // 199 steps of 0.01 reach t = 1.99, just over one period of 2 * pi / sqrt(10) = 1.987.
  scattering::dt = R(0.01_ext);
  Start(1, 0, 0, 0);
  EXPECT_EQ(scattering::IntegrateTrajectory(), kTimePoints);
  for (int i = 1; i <= kTimePoints; ++i) {
    ASSERT_NEAR(scattering::xData[i].value(),
                std::cos(std::sqrt(10.0) * scattering::tData[i].value()), 1e-7)
        << i;
    ASSERT_EQ(scattering::yData[i].value(), 0.0) << i;
  }
}

TEST_F(IntegrateTest, StopsBeforeTheStepThatLeavesTheRangeOfReal) {
  // Outside the square a step adds vx * dt = 1e37 m; the 19th point would be 1.8e38 m.
  scattering::caseNumber = 1;
  scattering::mass = Real::FromInt(1);
  scattering::dt = R(1e18_ext);
  // Point n lies at about (n - 1) * 1e37. Point 18 at 1.7e38 still fits below the largest Real,
  // near 1.7014e38.
  Start(20, 0, 1e19, 0);
  EXPECT_EQ(scattering::IntegrateTrajectory(), 18);
  EXPECT_NEAR(scattering::xData[18].value(), 1.7e38, 1e27);
  for (scattering::DataVector* table : kTables) {
    for (int i = 1; i <= 18; ++i) ASSERT_TRUE(std::isfinite((*table)[i].value())) << i;
    // The failed step must leave no partial result, not even its time, which would still fit.
    for (int i = 19; i <= platform::DataVector::kSize; ++i) ASSERT_EQ((*table)[i].value(), 0.0);
  }
}

TEST_F(IntegrateTest, MassZeroGivesOnlyTheStartPoint) {
  UseDefaults();
  scattering::mass = Real();
  // Start cannot be used here, since it asserts success.
  EXPECT_FALSE(scattering::SetInitialState());  // element 1 is there, without accelerations
  EXPECT_EQ(scattering::IntegrateTrajectory(), 1);
  EXPECT_EQ(scattering::xData[1], Real::FromInt(-10));
  EXPECT_EQ(scattering::xData[2].value(), 0.0);
}

}  // namespace
