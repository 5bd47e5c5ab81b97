// The start point of each projectile of the beam, and the beam as a whole.
#include <cmath>
#include <vector>

#include "scattering/simulation.h"
#include "sim_fixture.h"

namespace {

using platform::Real;
using sim_testing::R;
using sim_testing::SimTest;

class BeamTest : public SimTest {
 protected:
  // Runs the beam as the program does and returns each projectile's start height; the
  // positions of the first projectile are copied to firstX, firstY when given.
  static std::vector<double> StartHeights(scattering::DataVector* firstX = nullptr,
                                          scattering::DataVector* firstY = nullptr) {
    std::vector<double> heights;
    EXPECT_TRUE(scattering::SetInitialState());
    for (scattering::projectileIndex = 1; scattering::projectileIndex <= scattering::numProjectiles;
         ++scattering::projectileIndex) {
      heights.push_back(scattering::yData[1].value());
      EXPECT_EQ(scattering::IntegrateTrajectory(), scattering::kTimePoints);
      if (scattering::projectileIndex == 1 && firstX) {
        *firstX = scattering::xData;
        *firstY = scattering::yData;
      }
      if (scattering::AnotherProjectileFollows()) {
        EXPECT_TRUE(scattering::AdvanceStartPoint());
      }
    }
    return heights;
  }
};

TEST_F(BeamTest, InitialStateWithTheDefaults) {
  UseDefaults();
  ASSERT_TRUE(scattering::SetInitialState());
  EXPECT_EQ(scattering::tData[1].value(), 0.0);
  EXPECT_EQ(scattering::xData[1].value(), -10.0);
  EXPECT_EQ(scattering::yData[1].value(), 2.0);
  EXPECT_EQ(scattering::vxData[1].value(), 2.0);
  EXPECT_EQ(scattering::vyData[1].value(), 0.0);
  // E(2) = exp(-(25 + 1)) rounded; ax = (-10/4)(-10) E, ay = (2/4)(-10) E.
  const platform::Extended e = R(physics::ExpExtended(-26)).wide();
  EXPECT_EQ(scattering::fx, R(25 * e));
  EXPECT_EQ(scattering::fy, R(-5 * e));
  EXPECT_EQ(scattering::axData[1], R(25 * e));
  EXPECT_EQ(scattering::ayData[1], R(-5 * e));
  EXPECT_NEAR(scattering::axData[1].value(), 1.277e-10, 1e-13);
  EXPECT_NEAR(scattering::ayData[1].value(), -2.554e-11, 1e-14);
}

TEST_F(BeamTest, StartOutsideTheSquareHasNoAcceleration) {
  UseDefaults();
  scattering::x0 = 15;
  ASSERT_TRUE(scattering::SetInitialState());
  EXPECT_EQ(scattering::axData[1].value(), 0.0);
  EXPECT_EQ(scattering::ayData[1].value(), 0.0);
}

TEST_F(BeamTest, DefaultBeamStartsAtEvenlySpacedHeights) {
  UseDefaults();
  EXPECT_EQ(StartHeights(), (std::vector<double>{2, 1, 0, -1, -2}));
  scattering::numProjectiles = 2;
  EXPECT_EQ(StartHeights(), (std::vector<double>{2, -2}));
  scattering::numProjectiles = 1;
  EXPECT_EQ(StartHeights(), (std::vector<double>{2}));
  scattering::numProjectiles = 0;
  EXPECT_EQ(StartHeights(), (std::vector<double>{}));
  // A beam of width 0: every projectile starts where the first did.
  scattering::numProjectiles = 4;
  scattering::y0 = 0;
  EXPECT_EQ(StartHeights(), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(BeamTest, DefaultFirstProjectileMatchesTheIndependentModels) {
  UseDefaults();
  scattering::DataVector x, y;
  StartHeights(&x, &y);
  EXPECT_EQ(x[200].value(), 20.16578377620317);
  EXPECT_EQ(y[200].value(), -45.720408922061324);
}

TEST_F(BeamTest, NewStartPointGetsItsOwnForce) {
  UseDefaults();
  scattering::x0 = 0;
  scattering::numProjectiles = 3;  // heights 2, 0, -2
  ASSERT_TRUE(scattering::SetInitialState());
  ASSERT_TRUE(scattering::AdvanceStartPoint());
  EXPECT_EQ(scattering::yData[1].value(), 0.0);
  EXPECT_EQ(scattering::fx.value(), 0.0);  // the origin
  EXPECT_EQ(scattering::axData[1].value(), 0.0);
  ASSERT_TRUE(scattering::AdvanceStartPoint());
  EXPECT_EQ(scattering::yData[1].value(), -2.0);
  EXPECT_NEAR(scattering::fy.value(), 5 * std::exp(-1.0), 1e-11);
  EXPECT_EQ(scattering::ayData[1], scattering::fy);
}

TEST_F(BeamTest, FaultsAreReportedAndStoreNothing) {
  UseDefaults();
  scattering::mass = Real();
  EXPECT_FALSE(scattering::SetInitialState());
  EXPECT_EQ(scattering::xData[1].value(), -10.0);  // the start state is there
  EXPECT_EQ(scattering::axData[1].value(), 0.0);   // but no acceleration

  // One projectile: no spacing exists, so the start point does not move.
  UseDefaults();
  scattering::numProjectiles = 1;
  ASSERT_TRUE(scattering::SetInitialState());
  scattering::projectileIndex = 1;
  EXPECT_FALSE(scattering::AnotherProjectileFollows());
  const Real ax = scattering::axData[1];
  EXPECT_FALSE(scattering::AdvanceStartPoint());
  EXPECT_EQ(scattering::yData[1].value(), 2.0);
  EXPECT_EQ(scattering::axData[1], ax);
}

}  // namespace
