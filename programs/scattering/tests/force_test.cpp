// The seven force fields: their values at points worked by hand, the cut-off square, and the
// origin.
#include <cmath>

#include "scattering/simulation.h"
#include "sim_fixture.h"

using platform::operator""_ext;

namespace {

using platform::Real;
using sim_testing::SimTest;

class ForceTest : public SimTest {
 protected:
  static void Force(int caseNumber, double x, double y, Real& Fx, Real& Fy) {
    scattering::caseNumber = static_cast<std::int16_t>(caseNumber);
    scattering::ComputeForce(x, y, 0.5, -0.5, 1.0, Fx, Fy);
  }
};

// Agreement to the precision of Real (40 significant bits), relative to the expected value.
void ExpectNear(Real got, double want, const char* what) {
  EXPECT_NEAR(got.value(), want, std::fabs(want) * 0x1p-38) << what;
  EXPECT_FALSE(std::signbit(got.value()) && want == 0) << what << ": negative zero";
}

TEST_F(ForceTest, ValuesAtPointsWorkedByHand) {
  const double e1 = std::exp(-1.0);
  struct Case {
    const char* what;
    int caseNumber;
    double x, y;
    double Fx, Fy;
  };
  const Case cases[] = {
      {"case 1 at (2,0)", 1, 2, 0, -5 * e1, 0},
      {"case 1 at (0,-2)", 1, 0, -2, 0, 5 * e1},
      {"case 5 at (2,0)", 5, 2, 0, 5 * e1, 0},
      {"case 4 at (-2,0): same sign as at (2,0)", 4, -2, 0, -10 * e1, 0},
      {"case 4 at (2,0)", 4, 2, 0, -10 * e1, 0},
      {"case 2 at (3,4)", 2, 3, 4, -0.24, -0.32},
      {"case 2 in the core", 2, 0.00005, 0, -5e5, 0},
      {"case 3 at (0.5,0)", 3, 0.5, 0, -1.25 * std::exp(-0.0625) + 200 * e1, 0},
      {"case 6 at (1,-2)", 6, 1, -2, -10, 20},
      {"case 6 just inside the square", 6, 14.14, 0, -141.4, 0},
      {"case 7 on the x axis", 7, 3, 0, 0, 0},
      {"case 7 on the y axis", 7, 0, -3, 0, 0},
      {"case 7 at (1,1)", 7, 1, 1, 0, 0},
      {"case 7 at (2,1)", 7, 2, 1, 6 * std::exp(-1.25), 0},
      {"case 7 at (1,2): x and y exchanged", 7, 1, 2, 0, 6 * std::exp(-1.25)},
  };
  for (const Case& c : cases) {
    Real Fx, Fy;
    Force(c.caseNumber, c.x, c.y, Fx, Fy);
    ExpectNear(Fx, c.Fx, c.what);
    ExpectNear(Fy, c.Fy, c.what);
  }
}

TEST_F(ForceTest, ExactValues) {
  Real Fx, Fy;
  Force(6, 1, -2, Fx, Fy);
  EXPECT_EQ(Fx, Real::FromInt(-10));
  EXPECT_EQ(Fy, Real::FromInt(20));
  // The Gaussian factor is rounded to Real before it takes part in the formula.
  Force(1, 2, 0, Fx, Fy);
  EXPECT_EQ(Fx, Real::Round(-5 * Real::Round(physics::ExpExtended(-1)).wide()));
  // r is rounded to Real: at (3,4) it is exactly 5.
  Force(2, 3, 4, Fx, Fy);
  EXPECT_EQ(Fx, Real::Round(-6.0_ext / 25));
  EXPECT_EQ(Fy, Real::Round(-8.0_ext / 25));
}

TEST_F(ForceTest, NoForceOutsideTheSquareAtTheOriginOrForAnUnknownCase) {
  struct Point {
    double x, y;
  };
  const Point zeroEverywhere[] = {{15, 0},     {-15, 0}, {0, 14.15}, {0, -14.15}, {3, 14.15},
                                  {-14.15, 3}, {20, 20}, {0, 0},     {1e300, 0},  {0, -1e300}};
  for (int c = 1; c <= 7; ++c) {
    for (const Point& p : zeroEverywhere) {
      Real Fx = Real::FromInt(99), Fy = Real::FromInt(99);
      Force(c, p.x, p.y, Fx, Fy);
      EXPECT_EQ(Fx.value(), 0.0) << "case " << c << " at (" << p.x << "," << p.y << ")";
      EXPECT_EQ(Fy.value(), 0.0) << "case " << c << " at (" << p.x << "," << p.y << ")";
    }
  }
  // A case outside 1 to 7 selects no field, inside the square too.
  for (int c : {0, 8, -1, 32767}) {
    Real Fx = Real::FromInt(99), Fy = Real::FromInt(99);
    Force(c, 1, 1, Fx, Fy);
    EXPECT_EQ(Fx.value(), 0.0) << "case " << c;
    EXPECT_EQ(Fy.value(), 0.0) << "case " << c;
  }
}

}  // namespace
