// The start point of each projectile of the beam, and the beam as a whole.
#include "physics/beam.h"

#include <cmath>
#include <vector>

#include "physics/integrate.h"
#include "sim_fixture.h"

namespace {

using platform::Real;
using sim_testing::R;
using sim_testing::SimTest;

class BeamTest : public SimTest {
 protected:
  // Runs the beam as the program does and returns each projectile's start height; the
  // positions of the first projectile are copied to firstX, firstY when given.
  static std::vector<double> StartHeights(sim::DataVector* firstX = nullptr,
                                          sim::DataVector* firstY = nullptr) {
    std::vector<double> heights;
    EXPECT_TRUE(sim::SetInitialState());
    for (sim::projectileIndex = 1; sim::projectileIndex <= sim::numProjectiles;
         ++sim::projectileIndex) {
      heights.push_back(sim::yData[1].value());
      EXPECT_EQ(sim::IntegrateTrajectory(), sim::kTimePoints);
      if (sim::projectileIndex == 1 && firstX) {
        *firstX = sim::xData;
        *firstY = sim::yData;
      }
      if (sim::AnotherProjectileFollows()) {
        EXPECT_TRUE(sim::AdvanceStartPoint());
      }
    }
    return heights;
  }
};

TEST_F(BeamTest, InitialStateWithTheDefaults) {
  UseDefaults();
  ASSERT_TRUE(sim::SetInitialState());
  EXPECT_EQ(sim::tData[1].value(), 0.0);
  EXPECT_EQ(sim::xData[1].value(), -10.0);
  EXPECT_EQ(sim::yData[1].value(), 2.0);
  EXPECT_EQ(sim::vxData[1].value(), 2.0);
  EXPECT_EQ(sim::vyData[1].value(), 0.0);
  // E(2) = exp(-(25 + 1)) rounded; ax = (-10/4)(-10) E, ay = (2/4)(-10) E.
  const platform::Extended e = R(sim::ExpExtended(-26)).wide();
  EXPECT_EQ(sim::fx, R(25 * e));
  EXPECT_EQ(sim::fy, R(-5 * e));
  EXPECT_EQ(sim::axData[1], R(25 * e));
  EXPECT_EQ(sim::ayData[1], R(-5 * e));
  EXPECT_NEAR(sim::axData[1].value(), 1.277e-10, 1e-13);
  EXPECT_NEAR(sim::ayData[1].value(), -2.554e-11, 1e-14);
}

TEST_F(BeamTest, StartOutsideTheSquareHasNoAcceleration) {
  UseDefaults();
  sim::x0 = 15;
  ASSERT_TRUE(sim::SetInitialState());
  EXPECT_EQ(sim::axData[1].value(), 0.0);
  EXPECT_EQ(sim::ayData[1].value(), 0.0);
}

TEST_F(BeamTest, DefaultBeamStartsAtEvenlySpacedHeights) {
  UseDefaults();
  EXPECT_EQ(StartHeights(), (std::vector<double>{2, 1, 0, -1, -2}));
  sim::numProjectiles = 2;
  EXPECT_EQ(StartHeights(), (std::vector<double>{2, -2}));
  sim::numProjectiles = 1;
  EXPECT_EQ(StartHeights(), (std::vector<double>{2}));
  sim::numProjectiles = 0;
  EXPECT_EQ(StartHeights(), (std::vector<double>{}));
  // A beam of width 0: every projectile starts where the first did.
  sim::numProjectiles = 4;
  sim::y0 = 0;
  EXPECT_EQ(StartHeights(), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(BeamTest, DefaultFirstProjectileMatchesTheIndependentModels) {
  UseDefaults();
  sim::DataVector x, y;
  StartHeights(&x, &y);
  EXPECT_EQ(x[200].value(), 20.16578377620317);
  EXPECT_EQ(y[200].value(), -45.720408922061324);
}

TEST_F(BeamTest, NewStartPointGetsItsOwnForce) {
  UseDefaults();
  sim::x0 = 0;
  sim::numProjectiles = 3;  // heights 2, 0, -2
  ASSERT_TRUE(sim::SetInitialState());
  ASSERT_TRUE(sim::AdvanceStartPoint());
  EXPECT_EQ(sim::yData[1].value(), 0.0);
  EXPECT_EQ(sim::fx.value(), 0.0);  // the origin
  EXPECT_EQ(sim::axData[1].value(), 0.0);
  ASSERT_TRUE(sim::AdvanceStartPoint());
  EXPECT_EQ(sim::yData[1].value(), -2.0);
  EXPECT_NEAR(sim::fy.value(), 5 * std::exp(-1.0), 1e-11);
  EXPECT_EQ(sim::ayData[1], sim::fy);
}

TEST_F(BeamTest, FaultsAreReportedAndStoreNothing) {
  UseDefaults();
  sim::mass = Real();
  EXPECT_FALSE(sim::SetInitialState());
  EXPECT_EQ(sim::xData[1].value(), -10.0);  // the start state is there
  EXPECT_EQ(sim::axData[1].value(), 0.0);   // but no acceleration

  // One projectile: no spacing exists, so the start point does not move.
  UseDefaults();
  sim::numProjectiles = 1;
  ASSERT_TRUE(sim::SetInitialState());
  sim::projectileIndex = 1;
  EXPECT_FALSE(sim::AnotherProjectileFollows());
  const Real ax = sim::axData[1];
  EXPECT_FALSE(sim::AdvanceStartPoint());
  EXPECT_EQ(sim::yData[1].value(), 2.0);
  EXPECT_EQ(sim::axData[1], ax);
}

}  // namespace
