// Scattering Analysis: its form on every adapter and where a bad field sends the student, the
// potentials against the scattering program's forces, and the measurement against what
// mechanics says: Rutherford's angle, no deflection off the field, the mirror symmetry of the
// central fields, the cross-section's total, the step cap and the order of the energy error.
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "scattering/simulation.h"
#include "scattering/state.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"

namespace {

using analysis::Parameters;
using analysis::Result;
using platform::Real;

Real Ratio(long long numerator, long long denominator) {
  return Real::FromInt(numerator) / Real::FromInt(denominator);
}

// Typed over the start of a field: the text, then blanks over the rest of the default (every
// default is at most 5 characters; a 6th character would move on to the next field).
std::string Blanked(const char* text) {
  std::string typed = text;
  typed.resize(std::max<std::size_t>(typed.size(), 5), ' ');
  return typed;
}

class AnalysisTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetExtendedPrecision();
  }

  // The form's defaults.
  static Parameters Defaults(int caseNumber = 2) {
    Parameters p;
    p.caseNumber = caseNumber;
    p.mass = Real::FromInt(1);
    p.speed = Real::FromInt(5);
    p.bMin = Ratio(1, 5);
    p.bMax = Real::FromInt(10);
    p.count = 50;
    p.dt = Ratio(1, 100);
    p.xStart = Real::FromInt(-15);
    p.stepCap = 20000;
    p.pathProjectile = 1;
    return p;
  }
};

TEST_F(AnalysisTest, TheFormHasTheNineItemsInOrderWithTheirDefaults) {
  plot::OpenGraphics();
  analysis::BuildForm();
  const forms::InputScreen& form = analysis::state.form;
  const char* const defaults[] = {"2", "1", "5", "0.2", "10", "50", "0.01", "-15", "20000", "1"};
  for (int item = 1; item <= analysis::kPathField; ++item) {
    SCOPED_TRACE(item);
    ASSERT_EQ(form[item].itemType, forms::NumericField);
    EXPECT_GE(form[item].text.size(), 6u) << "every field at least 6 characters wide";
    Real value, expected;
    ASSERT_TRUE(forms::FieldNumber(form, item, value));
    ASSERT_TRUE(forms::TextToReal(defaults[item - 1], expected));
    EXPECT_EQ(value, expected);
    if (item > 1) {
      EXPECT_TRUE(
          form[item].row > form[item - 1].row ||
          (form[item].row == form[item - 1].row && form[item].column > form[item - 1].column));
    }
  }
  EXPECT_EQ(form[analysis::kPathField + 1].itemType, forms::Label) << "no further input item";
  platform::Text80 problem;
  ASSERT_EQ(analysis::ReadFields(problem), 0) << problem.str();
  const Parameters& p = analysis::state.parameters;
  const Parameters d = Defaults();
  EXPECT_EQ(p.caseNumber, d.caseNumber);
  EXPECT_EQ(p.mass, d.mass);
  EXPECT_EQ(p.speed, d.speed);
  EXPECT_EQ(p.bMin, d.bMin);
  EXPECT_EQ(p.bMax, d.bMax);
  EXPECT_EQ(p.count, d.count);
  EXPECT_EQ(p.dt, d.dt);
  EXPECT_EQ(p.xStart, d.xStart);
  EXPECT_EQ(p.stepCap, d.stepCap);
  EXPECT_EQ(p.pathProjectile, d.pathProjectile);
}

// A field that does not hold what a measurement needs: the form comes back with the cursor
// on it and the reason on the top bar, without a beep; what is typed then goes into it.
TEST_F(AnalysisTest, ABadFieldSendsTheStudentBackToIt) {
  struct Case {
    const char* what;
    int field;           // the field typed into (Tabs from the case field)
    const char* typed;   // typed over the start of that field, the rest blanked
    int back;            // the field the form comes back on
    const char* says;    // the message on the top bar
    const char* mended;  // typed there next, over the start of the field
  };
  const Case cases[] = {
      {"letters in the speed", analysis::kSpeedField, "x", analysis::kSpeedField,
       "Speed, v is not a number: mend it, then <ENTER>", "5"},
      {"a case of 8", analysis::kCaseField, "8", analysis::kCaseField,
       "Case must be a whole number from 1 to 7: mend it, then <ENTER>", "5"},
      {"a case of 2.5", analysis::kCaseField, "2.5", analysis::kCaseField,
       "Case must be a whole number from 1 to 7: mend it, then <ENTER>", "3"},
      {"a mass of 0", analysis::kMassField, "0", analysis::kMassField,
       "Mass, m must be above 0: mend it, then <ENTER>", "2"},
      {"a speed of 0", analysis::kSpeedField, "0", analysis::kSpeedField,
       "Speed, v must be above 0: mend it, then <ENTER>", "4"},
      {"bMax below bMin", analysis::kBMaxField, "0.1", analysis::kBMaxField,
       "bMax must be above bMin: mend it, then <ENTER>", "3"},
      {"bMax equal to bMin", analysis::kBMaxField, "0.2", analysis::kBMaxField,
       "bMax must be above bMin: mend it, then <ENTER>", "3"},
      {"one projectile", analysis::kCountField, "1", analysis::kCountField,
       "Projectiles, n must be whole, 2 to 10000: mend it, then <ENTER>", "20"},
      {"10001 projectiles", analysis::kCountField, "10001", analysis::kCountField,
       "Projectiles, n must be whole, 2 to 10000: mend it, then <ENTER>", "10"},
      {"a time step of 0", analysis::kStepField, "0", analysis::kStepField,
       "Time step, dt must be above 0: mend it, then <ENTER>", "0.02"},
      {"a start inside the square", analysis::kStartField, "-14", analysis::kStartField,
       "Start x must be -14.15 or less: mend it, then <ENTER>", "-20"},
      {"a step cap of 0", analysis::kCapField, "0", analysis::kCapField,
       "Step cap must be whole, 1 to 1000000: mend it, then <ENTER>", "500"},
      {"a path beyond the beam", analysis::kPathField, "51", analysis::kPathField,
       "Path must be a projectile, 1 to 50: mend it, then <ENTER>", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    plot::OpenGraphics();
    analysis::BuildForm();
    ui::ShowMessage(c.says);
    const platform::Framebuffer expected = platform::Screen();
    for (int i = 1; i < c.field; ++i) backend.QueueKey(9);
    backend.QueueText(Blanked(c.typed));
    backend.QueueKey(13);
    platform::Framebuffer shown;
    backend.QueueAction([&shown] { shown = platform::Screen(); });
    backend.QueueText(Blanked(c.mended));
    backend.QueueKey(13);
    backend.ClearLog();
    analysis::ReadParameters();
    EXPECT_FALSE(forms::EscapePressed(analysis::state.form));
    EXPECT_EQ(analysis::state.form.currentItem(), c.back);
    for (int y = 0; y <= 20; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        ASSERT_EQ(shown.at(x, y), expected.at(x, y)) << "the top bar at " << x << ", " << y;
      }
    }
    Real mended, reads;
    ASSERT_TRUE(forms::FieldNumber(analysis::state.form, c.back, mended));
    ASSERT_TRUE(forms::TextToReal(c.mended, reads));
    EXPECT_EQ(mended, reads) << "the mend went into the field the form came back on";
    for (const std::string& line : backend.Log()) EXPECT_NE(line, "tone on 220") << "no beep";
  }
}

// The limits themselves are taken: case 7, 2 and 10000 projectiles, a start at -14.15, a step
// cap of 1000000, the path of the last projectile.
TEST_F(AnalysisTest, TheLimitsThemselvesAreTaken) {
  struct Case {
    const char* what;
    int field;
    const char* typed;
  };
  const Case cases[] = {
      {"case 7", analysis::kCaseField, "7"},
      {"2 projectiles", analysis::kCountField, "2"},
      {"10000 projectiles", analysis::kCountField, "10000"},
      {"a start at -14.15", analysis::kStartField, "-14.15"},
      {"a step cap of 1000000", analysis::kCapField, "1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    plot::OpenGraphics();
    analysis::BuildForm();
    for (int i = 1; i < c.field; ++i) backend.QueueKey(9);
    backend.QueueText(Blanked(c.typed));
    backend.QueueKey(13);
    analysis::ReadParameters();  // the form coming back would wait for keys that never come
    EXPECT_FALSE(forms::EscapePressed(analysis::state.form));
    platform::Text80 problem;
    EXPECT_EQ(analysis::ReadFields(problem), 0) << problem.str();
    Real typed, reads;
    ASSERT_TRUE(forms::TextToReal(c.typed, typed));
    ASSERT_TRUE(forms::FieldNumber(analysis::state.form, c.field, reads));
    EXPECT_EQ(reads, typed) << "the field reads '" << analysis::state.form[c.field].text.str()
                            << "'";
  }
}

// -grad V, by central differences of the potential, against the force the scattering program
// computes, at points all over the square (case 2 also inside its linear core).
TEST_F(AnalysisTest, EachPotentialsNegativeGradientIsTheForce) {
  struct Point {
    double x, y, h;
  };
  std::vector<Point> points;
  for (double x : {-13.0, -7.5, -3.0, -1.2, -0.3, 0.1, 0.45, 1.0, 2.0, 4.5, 9.0, 14.0}) {
    for (double y : {-12.0, -2.5, -0.7, 0.2, 0.9, 3.3, 13.5}) points.push_back({x, y, 1e-4});
  }
  for (int caseNumber : {1, 2, 3, 5, 6}) {
    SCOPED_TRACE(caseNumber);
    ASSERT_TRUE(analysis::HasPotential(caseNumber));
    std::vector<Point> at = points;
    if (caseNumber == 2) at.push_back({3e-5, -4e-5, 1e-7});  // r = 5e-5, in the core
    scattering::caseNumber = static_cast<std::int16_t>(caseNumber);
    for (const Point& q : at) {
      auto v = [&](double x, double y) {
        return analysis::Potential(caseNumber, Real::Round(platform::Extended(x)),
                                   Real::Round(platform::Extended(y)))
            .value();
      };
      const Real x = Real::Round(platform::Extended(q.x)), y = Real::Round(platform::Extended(q.y));
      const Real xl = Real::Round(platform::Extended(q.x - q.h)),
                 xh = Real::Round(platform::Extended(q.x + q.h));
      const Real yl = Real::Round(platform::Extended(q.y - q.h)),
                 yh = Real::Round(platform::Extended(q.y + q.h));
      const double gx =
          -(v(xh.value(), y.value()) - v(xl.value(), y.value())) / (xh.value() - xl.value());
      const double gy =
          -(v(x.value(), yh.value()) - v(x.value(), yl.value())) / (yh.value() - yl.value());
      Real fx, fy;
      scattering::ComputeForce(x.value(), y.value(), 0, 0, 0, fx, fy);
      // The difference quotient's own error: h^2 / 6 of the third derivative (below 1e-6 of
      // the force's scale here) and the potential's rounding to Real, 1e-12 of it, over 2h.
      const double scale = std::abs(fx.value()) + std::abs(fy.value()) + 1.0;
      const double tolerance = 1e-6 * scale + 1e-12 * (std::abs(v(x.value(), y.value())) + 1) / q.h;
      EXPECT_NEAR(gx, fx.value(), tolerance) << "at " << q.x << ", " << q.y;
      EXPECT_NEAR(gy, fy.value(), tolerance) << "at " << q.x << ", " << q.y;
    }
  }
  EXPECT_FALSE(analysis::HasPotential(4));
  EXPECT_FALSE(analysis::HasPotential(7));
}

// For cases 4 and 7 no potential exists: the force's curl is not 0 (d Fy/dx != d Fx/dy).
TEST_F(AnalysisTest, CasesFourAndSevenHaveNoPotential) {
  for (int caseNumber : {4, 7}) {
    scattering::caseNumber = static_cast<std::int16_t>(caseNumber);
    const double x = 1.5, y = 0.5, h = 1e-4;
    Real a, b, c, d, unused;
    scattering::ComputeForce(x + h, y, 0, 0, 0, unused, a);
    scattering::ComputeForce(x - h, y, 0, 0, 0, unused, b);
    scattering::ComputeForce(x, y + h, 0, 0, 0, c, unused);
    scattering::ComputeForce(x, y - h, 0, 0, 0, d, unused);
    const double curl = (a.value() - b.value()) / (2 * h) - (c.value() - d.value()) / (2 * h);
    EXPECT_GT(std::abs(curl), 0.1) << caseNumber;
    analysis::state.parameters = Defaults(caseNumber);
    analysis::state.parameters.count = 3;
    analysis::MeasureBeam(analysis::state.parameters);
    for (int j = 1; j <= 3; ++j)
      EXPECT_FALSE(analysis::state.results[static_cast<std::size_t>(j)].hasEnergy);
    EXPECT_NE(analysis::Summary().str().find("no potential"), std::string::npos);
  }
}

// Case 2 at high energy, b well inside the field: theta against Rutherford's
// 2 arctan(k / (m v^2 b)), k = 10. The field stops at the square's edge |x| = L = sqrt(200):
// a straight path at b then gathers the share L / sqrt(L^2 + b^2) of the whole field's
// impulse, so |theta| falls short of Rutherford's by about b^2 / (2 L^2) of it (1/400 at
// b = 1, 4 % at b = 4). With that share taken into account, what is left is of second order
// in the deflection (a few hundredths of a radian here) and the step: 0.1 % holds it.
TEST_F(AnalysisTest, CaseTwoAtHighEnergyFollowsRutherford) {
  Parameters p = Defaults(2);
  p.speed = Real::FromInt(50);
  p.dt = Ratio(1, 5000);
  for (int tenths : {3, 5, 10, 20, 40}) {
    const Real b = Ratio(tenths, 10);
    const Result r = analysis::MeasureProjectile(p, b);
    ASSERT_TRUE(r.left);
    const double bb = b.value(), mv2 = 2500, l2 = 200;
    const double rutherford = 2 * std::atan(10 / (mv2 * bb)) * 180 / std::numbers::pi;
    const double theta = -r.theta.value();  // the attractive field turns the path towards -y
    EXPECT_GT(theta, 0) << "b " << bb;
    EXPECT_NEAR(theta, rutherford, rutherford * (bb * bb / (2 * l2) + 1e-3)) << "b " << bb;
    const double share = std::sqrt(l2) / std::sqrt(l2 + bb * bb);
    EXPECT_NEAR(theta, rutherford * share, rutherford * 1e-3) << "b " << bb;
  }
}

TEST_F(AnalysisTest, NoDeflectionOffTheField) {
  for (int caseNumber = 1; caseNumber <= 7; ++caseNumber) {
    Parameters p = Defaults(caseNumber);
    for (const Real b :
         {Ratio(1415, 100), -Ratio(1415, 100), Real::FromInt(20), -Real::FromInt(30)}) {
      const Result r = analysis::MeasureProjectile(p, b);
      EXPECT_TRUE(r.left) << caseNumber << ", b " << b.value();
      EXPECT_EQ(r.theta, Real()) << caseNumber << ", b " << b.value();
    }
  }
}

TEST_F(AnalysisTest, TheCentralFieldsDeflectMirroredPathsExactlyOppositely) {
  for (int caseNumber : {1, 2, 3, 5, 6}) {
    Parameters p = Defaults(caseNumber);
    for (const Real b :
         {Ratio(1, 5), Ratio(7, 10), Real::FromInt(2), Ratio(33, 10), Real::FromInt(9)}) {
      const Result up = analysis::MeasureProjectile(p, b),
                   down = analysis::MeasureProjectile(p, -b);
      ASSERT_TRUE(up.left && down.left) << caseNumber << ", b " << b.value();
      EXPECT_NE(up.theta, Real()) << caseNumber << ", b " << b.value();
      EXPECT_EQ(down.theta, -up.theta) << caseNumber << ", b " << b.value();
      EXPECT_EQ(down.steps, up.steps);
      EXPECT_EQ(down.drift, up.drift);
    }
  }
}

// The cross-section's total, the sum of dsigma/dtheta times the bin width, is the b range of
// the projectiles that left: their number times the share of b each carries.
TEST_F(AnalysisTest, TheCrossSectionsTotalIsTheBRangeOfTheProjectilesThatLeft) {
  for (int caseNumber = 1; caseNumber <= 7; ++caseNumber) {
    Parameters p = Defaults(caseNumber);
    p.count = 40;
    p.bMin = -Real::FromInt(3);
    p.bMax = Real::FromInt(6);
    analysis::state.parameters = p;
    analysis::MeasureBeam(p);
    const int left = analysis::state.measured - analysis::NotLeft();
    double total = 0;
    for (const Real& value : analysis::state.crossSection)
      total += value.value() * analysis::BinWidth().value();
    const double range = left * (p.bMax.value() - p.bMin.value()) / (p.count - 1);
    EXPECT_NEAR(total, range, 1e-10 * range) << caseNumber;
    EXPECT_GT(left, 0) << caseNumber;
  }
}

// A cap too small for some paths: those projectiles have not left, are counted on the top
// bar, stay out of the cross-section and are not drawn.
TEST_F(AnalysisTest, AProjectileAtTheStepCapIsCountedAndNotDrawn) {
  Parameters p = Defaults(2);
  p.count = 20;
  analysis::state.parameters = p;
  analysis::MeasureBeam(p);
  std::vector<long> steps;
  for (int j = 1; j <= p.count; ++j)
    steps.push_back(analysis::state.results[static_cast<std::size_t>(j)].steps);
  std::vector<long> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_LT(sorted.front(), sorted.back()) << "paths of different lengths";
  p.stepCap = sorted[sorted.size() / 2];  // the longer half cannot leave
  int capped = 0;
  for (long s : steps) capped += s > p.stepCap;
  ASSERT_GT(capped, 0);
  ASSERT_LT(capped, p.count);

  plot::OpenGraphics();
  analysis::BuildForm();
  analysis::BuildMenu();
  analysis::SetUpPlotArea();
  analysis::state.parameters = p;
  analysis::MeasureBeam(p);
  EXPECT_EQ(analysis::NotLeft(), capped);
  for (int j = 1; j <= p.count; ++j) {
    const Result& r = analysis::state.results[static_cast<std::size_t>(j)];
    EXPECT_EQ(r.left, steps[static_cast<std::size_t>(j - 1)] <= p.stepCap) << j;
    if (!r.left) {
      EXPECT_EQ(r.steps, p.stepCap) << j;
    }
  }
  EXPECT_EQ(analysis::Summary().str().rfind("not left " + std::to_string(capped) + " of 20, ", 0),
            0u)
      << analysis::Summary().str();
  analysis::DrawScreen();
  const platform::Framebuffer withCapped = platform::Screen();
  // The same screen from the projectiles that left alone.
  int kept = 0;
  for (int j = 1; j <= p.count; ++j) {
    const Result r = analysis::state.results[static_cast<std::size_t>(j)];
    if (r.left) analysis::state.results[static_cast<std::size_t>(++kept)] = r;
  }
  analysis::state.measured = kept;
  analysis::DrawScreen();
  const platform::Framebuffer leftOnly = platform::Screen();
  int differing = 0;
  for (int y = 21; y < withCapped.height; ++y) {
    for (int x = 0; x < withCapped.width; ++x)
      differing += withCapped.at(x, y) != leftOnly.at(x, y);
  }
  EXPECT_EQ(differing, 0) << "the capped projectiles left no mark on the plot";
}

// RK4's energy error goes as dt^4: half the step, about a sixteenth of the drift.
TEST_F(AnalysisTest, CaseOnesEnergyDriftShrinksSixteenfoldWhenDtIsHalved) {
  Parameters p = Defaults(1);
  p.dt = Ratio(1, 20);
  for (const Real b : {Ratio(1, 2), Real::FromInt(1), Ratio(3, 2)}) {
    const Result coarse = analysis::MeasureProjectile(p, b);
    Parameters fine = p;
    fine.dt = p.dt / Real::FromInt(2);
    const Result halved = analysis::MeasureProjectile(fine, b);
    ASSERT_TRUE(coarse.hasEnergy && halved.hasEnergy);
    const double ratio = coarse.drift.value() / halved.drift.value();
    EXPECT_GT(ratio, 12) << "b " << b.value();
    EXPECT_LT(ratio, 20) << "b " << b.value();
  }
}

TEST_F(AnalysisTest, TheMeasurementPutsTheScatteringProgramsStateBack) {
  scattering::mass = Real::FromInt(3);
  scattering::caseNumber = 6;
  analysis::MeasureProjectile(Defaults(2), Real::FromInt(1));
  EXPECT_EQ(scattering::mass, Real::FromInt(3));
  EXPECT_EQ(scattering::caseNumber, 6);
}

TEST_F(AnalysisTest, TheImpactParametersRunFromBMinToBMaxBothIncluded) {
  const Real bMin = Ratio(1, 5), bMax = Real::FromInt(10);
  EXPECT_EQ(analysis::ImpactParameter(bMin, bMax, 1, 50), bMin);
  EXPECT_EQ(analysis::ImpactParameter(bMin, bMax, 50, 50), bMax);
  const double step = (10 - 0.2) / 49;
  for (int j = 1; j <= 50; ++j) {
    EXPECT_NEAR(analysis::ImpactParameter(bMin, bMax, j, 50).value(), 0.2 + (j - 1) * step, 1e-11);
  }
}

}  // namespace
