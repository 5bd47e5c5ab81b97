// The Driven Oscillator: its form on every adapter and what it reads from it, a bad field
// sending the student back, and the integration against the motion a physics book gives for
// each case.
#include "oscillator/oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"

namespace {

using oscillator::Parameters;
using platform::Real;

Real Ratio(long long numerator, long long denominator) {
  return Real::FromInt(numerator) / Real::FromInt(denominator);
}

class OscillatorTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetExtendedPrecision();
  }

  // Runs the integration with these parameters.
  static int Run(const Parameters& p) {
    oscillator::state.parameters = p;
    return oscillator::Integrate();
  }

  // m 1 kg, k 4 N/m (w0 = 2 rad/s), released at x0 1 m, 400 steps of 0.05 s; no damping and
  // no drive unless a test switches them on.
  static Parameters Free() {
    Parameters p;
    p.mass = Real::FromInt(1);
    p.spring = Real::FromInt(4);
    p.damping = Ratio(2, 5);
    p.force = Real::FromInt(1);
    p.frequency = Ratio(3, 2);
    p.x0 = Real::FromInt(1);
    p.v0 = Real();
    p.dt = Ratio(1, 20);
    return p;
  }
};

TEST_F(OscillatorTest, TheFormHasTenInputItemsInReadingOrderAndFitsItsPort) {
  plot::OpenGraphics();
  oscillator::BuildForm();
  const forms::InputScreen& form = oscillator::state.form;
  ASSERT_GE(form.itemCount(), oscillator::kDriveSwitch);
  for (int item = 1; item <= oscillator::kDriveSwitch; ++item) {
    const bool isSwitch = item == oscillator::kDampingSwitch || item == oscillator::kDriveSwitch;
    EXPECT_EQ(form[item].itemType, isSwitch ? forms::Switch : forms::NumericField) << item;
    if (item > 1) {
      EXPECT_TRUE(
          form[item].row > form[item - 1].row ||
          (form[item].row == form[item - 1].row && form[item].column > form[item - 1].column))
          << "item " << item << " follows item " << item - 1 << " in reading order";
    }
  }
  EXPECT_EQ(form[oscillator::kDriveSwitch + 1].itemType, forms::Label) << "no further input item";
  EXPECT_EQ(form[oscillator::kDampingSwitch].text.str(), "T") << "damping starts on";
  EXPECT_EQ(form[oscillator::kDriveSwitch].text.str(), "F") << "the drive starts off";

  // Every item's last cell lies inside the InputPort (cells are CharWidth by RowHeight).
  const int columns = (forms::InputPort.x2 - forms::InputPort.x1) / ui::Display.CharWidth;
  const int rows = (forms::InputPort.y2 - forms::InputPort.y1) / ui::Display.RowHeight;
  for (int item = 1; item <= form.itemCount(); ++item) {
    const int width = std::max<int>(1, static_cast<int>(form[item].text.size()));
    EXPECT_LE(form[item].column + width - 1, columns) << "item " << item << " is cut on the right";
    EXPECT_LE(form[item].row, rows) << "item " << item << " lies below the port";
  }
}

TEST_F(OscillatorTest, TheFormIsReadFieldByFieldAndTheSwitchesByTheirText) {
  plot::OpenGraphics();
  oscillator::BuildForm();
  for (int i = 0; i < 6; ++i) backend.QueueKey(9);  // Tab past m, k, b, F, w and dt to x0
  backend.QueueText("-2");
  backend.QueueKey(9);    // on to v0
  backend.QueueKey(9);    // on to the damping switch
  backend.QueueKey(' ');  // damping off; on to the drive switch
  backend.QueueKey(' ');  // drive on; round to the mass
  backend.QueueKey(13);
  oscillator::ReadParameters();
  const Parameters& p = oscillator::state.parameters;
  EXPECT_FALSE(p.dampingOn);
  EXPECT_TRUE(p.driveOn);
  EXPECT_EQ(p.x0, Real::FromInt(-2));
  EXPECT_EQ(p.mass, Real::FromInt(1));
  EXPECT_EQ(p.spring, Real::FromInt(4));
  EXPECT_EQ(p.damping, Ratio(2, 5));
  EXPECT_EQ(p.force, Real::FromInt(1));
  EXPECT_EQ(p.frequency, Ratio(3, 2));
  EXPECT_EQ(p.dt, Ratio(1, 20));
  EXPECT_EQ(p.v0, Real());
  EXPECT_TRUE(backend.Log().empty()) << "no field was reported";
}

// A field that does not hold what a run needs: the form comes back with the cursor on it and
// the reason on the top bar, without a beep; what is typed then goes into that field.
TEST_F(OscillatorTest, ABadFieldSendsTheStudentBackToIt) {
  struct Case {
    const char* what;
    int tabs;            // Tabs from the mass field to the field typed into
    const char* typed;   // typed over the start of that field
    int back;            // the field the form comes back on
    const char* says;    // the message on the top bar
    const char* mended;  // typed there next
    const char* reads;   // what the field then reads
  };
  const Case cases[] = {
      {"letters in k", 1, "x", oscillator::kSpringField,
       "Spring constant, k is not a number: mend it, then <ENTER>", "5", "5"},
      {"a comma in dt", 5, "0,1", oscillator::kStepField,
       "Time step, dt is not a number: mend it, then <ENTER>", "0.1", "0.15"},
      {"a lone sign in v0", 7, "-", oscillator::kVelocityField,
       "Start velocity, v0 is not a number: mend it, then <ENTER>", "2", "2"},
      {"a mass of 0", 0, "0", oscillator::kMassField,
       "Mass, m must be above 0: mend it, then <ENTER>", "2", "2"},
      {"a negative mass", 0, "-1", oscillator::kMassField,
       "Mass, m must be above 0: mend it, then <ENTER>", "3 ", "3"},
      {"a time step of 0", 5, "0    ", oscillator::kStepField,
       "Time step, dt must be above 0: mend it, then <ENTER>", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    plot::OpenGraphics();
    oscillator::BuildForm();
    ui::ShowMessage(c.says);
    const platform::Framebuffer expected = platform::Screen();
    for (int i = 0; i < c.tabs; ++i) backend.QueueKey(9);
    backend.QueueText(c.typed);
    backend.QueueKey(13);
    // The snapshot of the screen when the form comes back, before the mend.
    platform::Framebuffer shown;
    backend.QueueAction([&shown] { shown = platform::Screen(); });
    backend.QueueText(c.mended);
    backend.QueueKey(13);
    backend.ClearLog();
    oscillator::ReadParameters();
    EXPECT_FALSE(forms::EscapePressed(oscillator::state.form));
    EXPECT_EQ(oscillator::state.form.currentItem(), c.back)
        << "Enter was pressed on the mended field";
    for (int y = 0; y <= 20; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        ASSERT_EQ(shown.at(x, y), expected.at(x, y)) << "the top bar at " << x << ", " << y;
      }
    }
    Real mended;
    ASSERT_TRUE(forms::FieldNumber(oscillator::state.form, c.back, mended));
    Real reads;
    ASSERT_TRUE(forms::TextToReal(c.reads, reads));
    EXPECT_EQ(mended, reads) << "the mend went into the field the form came back on";
    for (const std::string& line : backend.Log()) EXPECT_NE(line, "tone on 220") << "no beep";
  }
}

TEST_F(OscillatorTest, WithoutDampingOrDriveTheMassSwingsAsCosW0tAndKeepsItsEnergy) {
  ASSERT_EQ(Run(Free()), oscillator::kPoints);
  const double e0 = oscillator::state.eData[1].value();
  EXPECT_DOUBLE_EQ(e0, 2.0) << "k x0^2 / 2";
  for (int i = 1; i <= oscillator::kPoints; ++i) {
    const double t = oscillator::state.tData[i].value();
    // The Runge-Kutta phase error, (w0 dt)^5 / 120 a step, adds up to 3.3e-5 over 400 steps.
    EXPECT_NEAR(oscillator::state.xData[i].value(), std::cos(2 * t), 5e-5) << "t = " << t;
    EXPECT_NEAR(oscillator::state.vData[i].value(), -2 * std::sin(2 * t), 1e-4) << "t = " << t;
    EXPECT_NEAR(oscillator::state.eData[i].value(), e0, 1e-5 * e0) << "t = " << t;
  }
  EXPECT_NEAR(oscillator::state.tData[oscillator::kPoints].value(), 20.0, 1e-9)
      << "400 steps of dt";
}

TEST_F(OscillatorTest, DampingOnlyEverTakesEnergyAway) {
  Parameters p = Free();
  p.dampingOn = true;
  ASSERT_EQ(Run(p), oscillator::kPoints);
  for (int i = 2; i <= oscillator::kPoints; ++i) {
    EXPECT_LE(oscillator::state.eData[i], oscillator::state.eData[i - 1]) << "step " << i;
  }
  // The energy's envelope falls as exp(-b t / m): by a factor e^8 over 20 s.
  EXPECT_LT(oscillator::state.eData[oscillator::kPoints].value(),
            oscillator::state.eData[1].value() * std::exp(-8.0) * 2);
}

TEST_F(OscillatorTest, ADrivenDampedMassSettlesAtTheSteadyStateAmplitude) {
  Parameters p = Free();
  p.dampingOn = true;
  p.driveOn = true;
  p.x0 = Real();
  p.dt = Ratio(1, 10);  // 40 s: the transient has fallen by e^-8
  ASSERT_EQ(Run(p), oscillator::kPoints);
  double amplitude = 0;
  for (int i = 301; i <= oscillator::kPoints; ++i) {
    amplitude = std::max(amplitude, std::abs(oscillator::state.xData[i].value()));
  }
  // (F / m) / sqrt((w0^2 - w^2)^2 + (b w / m)^2)
  const double w0 = 2, w = 1.5, b = 0.4;
  const double expected = 1 / std::sqrt((w0 * w0 - w * w) * (w0 * w0 - w * w) + b * w * b * w);
  EXPECT_NEAR(amplitude, expected, 0.01 * expected);
}

// A switch that is off leaves its term out, whatever its field says.
TEST_F(OscillatorTest, ASwitchedOffTermIsTheSameAsAZeroInItsField) {
  struct Pair {
    const char* what;
    void (*off)(Parameters&);   // the switch off, the field as written
    void (*zero)(Parameters&);  // the switch on, the field 0
  };
  const Pair pairs[] = {
      {"damping", [](Parameters& p) { p.driveOn = true; },
       [](Parameters& p) { p.driveOn = p.dampingOn = true, p.damping = Real(); }},
      {"drive", [](Parameters& p) { p.dampingOn = true; },
       [](Parameters& p) { p.dampingOn = p.driveOn = true, p.force = Real(); }},
  };
  for (const Pair& pair : pairs) {
    Parameters off = Free(), zero = Free();
    pair.off(off);
    pair.zero(zero);
    ASSERT_EQ(Run(off), oscillator::kPoints);
    const platform::DataVector x = oscillator::state.xData, e = oscillator::state.eData;
    ASSERT_EQ(Run(zero), oscillator::kPoints);
    for (int i = 1; i <= oscillator::kPoints; ++i) {
      ASSERT_EQ(oscillator::state.xData[i], x[i]) << pair.what << ", step " << i;
      ASSERT_EQ(oscillator::state.eData[i], e[i]) << pair.what << ", step " << i;
    }
    // And on, with the field as written, it does change the motion.
    Parameters on = zero;
    on.damping = Free().damping;
    on.force = Free().force;
    ASSERT_EQ(Run(on), oscillator::kPoints);
    EXPECT_NE(oscillator::state.xData[oscillator::kPoints], x[oscillator::kPoints]) << pair.what;
  }
}

TEST_F(OscillatorTest, ARunThatLeavesTheRangeOfNumbersKeepsThePointsBeforeIt) {
  struct Case {
    const char* what;
    Real mass, spring, x0;
    bool startKept;  // the start point itself is within the range
  };
  const Case cases[] = {
      {"a mass of 0 divides by 0 at the first step", Real(), Real::FromInt(4), Real::FromInt(1),
       true},
      {"a negative spring constant grows as exp(10 t)", Real::FromInt(1), Real::FromInt(-100),
       Real::FromInt(1), true},
      {"a start 1e20 m out has an energy beyond the range", Real::FromInt(1), Real::FromInt(4),
       Real::FromInt(100000) * Real::FromInt(100000) * Real::FromInt(100000) *
           Real::FromInt(100000),
       false},
  };
  for (const Case& c : cases) {
    Parameters p = Free();
    p.mass = c.mass;
    p.spring = c.spring;
    p.x0 = c.x0;
    const int points = Run(p);
    EXPECT_EQ(points >= 1, c.startKept) << c.what;
    EXPECT_LT(points, oscillator::kPoints) << c.what;
    EXPECT_EQ(points, oscillator::state.validPoints) << c.what;
    for (int i = 1; i <= points; ++i) {
      EXPECT_TRUE(std::isfinite(oscillator::state.xData[i].value())) << c.what << ", point " << i;
      EXPECT_EQ(oscillator::state.eData[i],
                oscillator::Energy(oscillator::state.xData[i], oscillator::state.vData[i]))
          << c.what << ", point " << i << " keeps its own energy";
    }
  }
  EXPECT_EQ(oscillator::RangeMessage(2).str(), std::string(43, ' ') + "Overflow at point 2")
      << "the report stands right of the menu's three buttons";
  EXPECT_EQ(oscillator::RangeMessage(401).str(), std::string(43, ' ') + "Overflow at point 401");

  // x = cosh(10 t) and v = 10 sinh(10 t) grow until m v^2, about 25 exp(20 t), passes the
  // largest Real: the last point kept lies within a step of that time.
  Parameters p = Free();
  p.spring = Real::FromInt(-100);
  const int points = Run(p);
  const double limit = std::log(platform::RealMax().value() / 25) / 20;
  EXPECT_LE(oscillator::state.tData[points].value(), limit);
  EXPECT_GT(oscillator::state.tData[points].value(), limit - 0.05);
}

// The range report, beside the menu as the program shows it, stands clear of the menu's
// buttons and fits before the date stamp.
TEST_F(OscillatorTest, TheRangeReportFitsBesideTheMenu) {
  plot::OpenGraphics();
  oscillator::BuildMenu();
  const std::string report = oscillator::RangeMessage(401).str();
  EXPECT_GE(static_cast<int>(report.find_first_not_of(' ')),
            ui::MessageIndent(oscillator::state.mainMenu));
  EXPECT_LE(static_cast<int>(report.size()), ui::MessageCapacity());
}

}  // namespace
