// Projectile with Air Drag: its form and what it reads from it, a bad field sending the student
// back, the flights against an integration of the test's own (the closed form in vacuum, a
// fine-step one through air), the results beside the menu and the animation's frames.
#include "drag/drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"

namespace {

using drag::Parameters;
using platform::Real;

Real Decimal(const char* text) {
  Real value;
  EXPECT_TRUE(forms::TextToReal(text, value)) << text;
  return value;
}

// A throw as the form gives it, its numbers as typed.
struct Throw {
  const char* what;
  const char *speed, *angle, *mass, *drag, *gravity, *dt;
};

Parameters ParametersOf(const Throw& t) {
  Parameters p;
  p.speed = Decimal(t.speed);
  p.angle = Decimal(t.angle);
  p.mass = Decimal(t.mass);
  p.drag = Decimal(t.drag);
  p.gravity = Decimal(t.gravity);
  p.dt = Decimal(t.dt);
  p.dragOn = true;
  p.animate = false;
  return p;
}

// The form's defaults.
const Throw kDefault{"the form's defaults", "30", "45", "0.5", "0.01", "9.81", "0.02"};

// Where the ball comes down, and when, by an integration of the test's own in double
// precision: Runge-Kutta steps of 10 microseconds, the landing between the last two.
struct Landing {
  double range, time;
  double vx, vy;  // the velocity there
};

Landing FineLanding(const Parameters& p, double dragPerMass) {
  const double g = p.gravity.value(), k = dragPerMass, h = 1e-5;
  const double angle = p.angle.value() * 3.14159265358979323846 / 180;
  struct S {
    double x, y, vx, vy;
  };
  const auto rate = [&](const S& s) {
    const double v = std::hypot(s.vx, s.vy);
    return S{s.vx, s.vy, -k * v * s.vx, -g - k * v * s.vy};
  };
  const auto along = [](const S& s, const S& d, double f) {
    return S{s.x + f * d.x, s.y + f * d.y, s.vx + f * d.vx, s.vy + f * d.vy};
  };
  S s{0, 0, p.speed.value() * std::cos(angle), p.speed.value() * std::sin(angle)};
  for (long step = 0;; ++step) {
    const S k1 = rate(s), k2 = rate(along(s, k1, h / 2)), k3 = rate(along(s, k2, h / 2)),
            k4 = rate(along(s, k3, h));
    const S next{s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x),
                 s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y),
                 s.vx + h / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx),
                 s.vy + h / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy)};
    if (next.y <= 0 && step > 0) {
      const double share = s.y / (s.y - next.y);
      return {s.x + share * (next.x - s.x), (step + share) * h, next.vx, next.vy};
    }
    s = next;
  }
}

// How far the program's landing, found on a straight line between its last two steps of dt,
// may lie from the true one: the chord of y(t) misses by at most |y''| dt^2 / 8, which is
// |y''| dt^2 / (8 |vy|) in time; x moves on by vx in that time and its own chord misses by
// |x''| dt^2 / 8. The accelerations near the ground: g + k v^2 up, k v^2 across, with some room
// for the speed's change within a step.
struct Bound {
  double time, range;
};

Bound ChordBound(const Landing& l, const Parameters& p, double dragPerMass) {
  const double dt = p.dt.value(), v2 = l.vx * l.vx + l.vy * l.vy;
  const double up = 1.5 * (p.gravity.value() + dragPerMass * v2), across = 1.5 * dragPerMass * v2;
  const double time = up * dt * dt / (8 * std::abs(l.vy));
  return {time + 1e-9, std::abs(l.vx) * time + across * dt * dt / 8 + 1e-9};
}

class DragTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetExtendedPrecision();
  }

  static void Fly(const Parameters& p) {
    drag::state.parameters = p;
    drag::FlyBoth();
  }
};

TEST_F(DragTest, TheFormHasEightInputItemsInReadingOrder) {
  plot::OpenGraphics();
  drag::BuildForm();
  const forms::InputScreen& form = drag::state.form;
  for (int item = 1; item <= drag::kAnimateSwitch; ++item) {
    const bool isSwitch = item == drag::kDragSwitch || item == drag::kAnimateSwitch;
    EXPECT_EQ(form[item].itemType, isSwitch ? forms::Switch : forms::NumericField) << item;
    if (item > 1) {
      EXPECT_TRUE(
          form[item].row > form[item - 1].row ||
          (form[item].row == form[item - 1].row && form[item].column > form[item - 1].column))
          << "item " << item << " follows item " << item - 1 << " in reading order";
    }
  }
  EXPECT_EQ(form[drag::kAnimateSwitch + 1].itemType, forms::Label) << "no further input item";
  EXPECT_EQ(form[drag::kDragSwitch].text.str(), "T") << "the drag starts on";
  EXPECT_EQ(form[drag::kAnimateSwitch].text.str(), "T") << "the animation starts on";
}

TEST_F(DragTest, TheFormIsReadFieldByFieldAndTheSwitchesByTheirText) {
  plot::OpenGraphics();
  drag::BuildForm();
  backend.QueueKey(9);  // past v0 to theta
  backend.QueueText("60");
  for (int i = 0; i < 5; ++i) backend.QueueKey(9);  // on past m, c, g and dt to the drag switch
  backend.QueueKey(' ');                            // drag off; on to the animation switch
  backend.QueueKey(' ');                            // animation off; round to v0
  backend.QueueKey(13);
  drag::ReadParameters();
  const Parameters& p = drag::state.parameters;
  EXPECT_FALSE(p.dragOn);
  EXPECT_FALSE(p.animate);
  EXPECT_EQ(p.speed, Real::FromInt(30));
  EXPECT_EQ(p.angle, Real::FromInt(60)) << "typed over the 45";
  EXPECT_EQ(p.mass, Decimal("0.5"));
  EXPECT_EQ(p.drag, Decimal("0.01"));
  EXPECT_EQ(p.gravity, Decimal("9.81"));
  EXPECT_EQ(p.dt, Decimal("0.02"));
  EXPECT_TRUE(backend.Log().empty()) << "no field was reported";
}

// A field that does not hold what a flight needs: the form comes back with the cursor on it and
// the reason on the top bar, without a beep; what is typed then goes into that field.
TEST_F(DragTest, ABadFieldSendsTheStudentBackToIt) {
  struct Case {
    const char* what;
    int tabs;            // Tabs from the speed field to the field typed into
    const char* typed;   // typed over the start of that field
    int back;            // the field the form comes back on
    const char* says;    // the message on the top bar
    const char* mended;  // typed there next
    const char* reads;   // what the field then reads
  };
  const Case cases[] = {
      {"letters in v0", 0, "x", drag::kSpeedField,
       "Speed, v0 is not a number: mend it, then <ENTER>", "2", "20"},
      {"a comma in c", 3, "0,1", drag::kDragField,
       "Drag coeff., c is not a number: mend it, then <ENTER>", "0.1", "0.11"},
      {"a speed of 0", 0, "0 ", drag::kSpeedField,
       "Speed, v0 must be above 0: mend it, then <ENTER>", "9", "9"},
      {"an angle of 0", 1, "0 ", drag::kAngleField,
       "Angle, theta must be above 0 and at most 90: mend it, then <ENTER>", "3", "3"},
      {"an angle past the vertical", 1, "91", drag::kAngleField,
       "Angle, theta must be above 0 and at most 90: mend it, then <ENTER>", "90", "90"},
      {"a mass of 0", 2, "0  ", drag::kMassField, "Mass, m must be above 0: mend it, then <ENTER>",
       "2", "2"},
      {"a negative drag", 3, "-1  ", drag::kDragField,
       "Drag coeff., c must not be below 0: mend it, then <ENTER>", "0 ", "0"},
      {"no gravity", 4, "0   ", drag::kGravityField,
       "Gravity, g must be above 0: mend it, then <ENTER>", "9", "9"},
      {"a time step of 0", 5, "0   ", drag::kStepField,
       "Time step, dt must be above 0: mend it, then <ENTER>", "1", "1"},
      // Flights whose time is beyond the numbers (about 1.7E38): twice the speed is, or the
      // speed over the gravity is.
      {"a speed whose flight is beyond the numbers", 0, "9E37", drag::kSpeedField,
       "Speed, v0 is too large for the flight: mend it, then <ENTER>", "30  ", "30"},
      {"a gravity so small that the flight's time is beyond the numbers", 4, "1E-38",
       drag::kGravityField, "Gravity, g is too small for Speed, v0: mend it, then <ENTER>", "9.81 ",
       "9.81"},
      // The flight in vacuum takes 4.32 s: 400 steps of 0.01 s are too few.
      {"too short a time step", 5, "0.01", drag::kStepField,
       "Time step, dt must be at least 0.0109: mend it, then <ENTER>", "0.02", "0.02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    plot::OpenGraphics();
    drag::BuildForm();
    ui::ShowMessage(c.says);
    const platform::Framebuffer expected = platform::Screen();
    for (int i = 0; i < c.tabs; ++i) backend.QueueKey(9);
    backend.QueueText(c.typed);
    backend.QueueKey(13);
    // The screen when the form comes back, before the mend.
    platform::Framebuffer shown;
    backend.QueueAction([&shown] { shown = platform::Screen(); });
    backend.QueueText(c.mended);
    backend.QueueKey(13);
    backend.ClearLog();
    drag::ReadParameters();
    EXPECT_FALSE(forms::EscapePressed(drag::state.form));
    EXPECT_EQ(drag::state.form.currentItem(), c.back) << "Enter was pressed on the mended field";
    for (int y = 0; y <= 20; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        ASSERT_EQ(shown.at(x, y), expected.at(x, y)) << "the top bar at " << x << ", " << y;
      }
    }
    Real mended;
    ASSERT_TRUE(forms::FieldNumber(drag::state.form, c.back, mended));
    EXPECT_EQ(mended, Decimal(c.reads)) << "the mend went into the field the form came back on";
    for (const std::string& line : backend.Log()) EXPECT_NE(line, "tone on 220") << "no beep";
    EXPECT_LE(static_cast<int>(std::string_view(c.says).size()), ui::MessageCapacity());
  }
}

// In vacuum the ball flies a parabola: range v0^2 sin(2 theta) / g, time 2 v0 sin(theta) / g.
// The Runge-Kutta steps follow a parabola exactly; only the landing, on a straight line between
// the last two steps, misses it, by less than the chord's bound.
TEST_F(DragTest, InVacuumTheFlightIsTheParabolaOfTheTextbook) {
  const Throw throws[] = {
      kDefault,
      {"a steep throw", "20", "80", "0.2", "0.005", "9.81", "0.02"},
      {"a flat fast throw", "60", "15", "1", "0.05", "9.81", "0.02"},
      {"on the Moon", "10", "45", "1", "0.01", "1.62", "0.05"},
      {"straight up", "15", "90", "1", "0.01", "9.81", "0.01"},
  };
  for (const Throw& t : throws) {
    SCOPED_TRACE(t.what);
    const Parameters p = ParametersOf(t);
    Fly(p);
    const drag::Flight& f = drag::state.vacuum;
    ASSERT_TRUE(f.landed);
    const double v0 = p.speed.value(), g = p.gravity.value();
    const double angle = p.angle.value() * 3.14159265358979323846 / 180;
    const Landing exact{v0 * v0 * std::sin(2 * angle) / g, 2 * v0 * std::sin(angle) / g,
                        v0 * std::cos(angle), -v0 * std::sin(angle)};
    const Bound bound = ChordBound(exact, p, 0);
    EXPECT_NEAR(f.x[f.points].value(), exact.range, bound.range);
    EXPECT_NEAR(f.t[f.points].value(), exact.time, bound.time);
    // Every point before the landing on the parabola, to the rounding of Real: about 1e-12 of
    // the flight's size at each of a step's dozen roundings, added up over the steps.
    const double size = 1 + v0 * v0 / g;
    for (int i = 1; i < f.points; ++i) {
      const double ti = f.t[i].value(), rounding = 2e-11 * i * size;
      EXPECT_NEAR(f.x[i].value(), v0 * std::cos(angle) * ti, rounding) << i;
      EXPECT_NEAR(f.y[i].value(), v0 * std::sin(angle) * ti - g * ti * ti / 2, rounding) << i;
      if (i > 1) {
        EXPECT_GT(f.y[i], Real()) << "in the air until the landing, point " << i;
      }
    }
  }
}

// Through air, against the test's fine-step integration of the same equation: the same range
// and time within the chord's bound, and always short of the flight in vacuum.
TEST_F(DragTest, ThroughAirTheFlightAgreesWithAFineIntegration) {
  const Throw throws[] = {
      kDefault,
      {"a steep throw", "20", "80", "0.2", "0.005", "9.81", "0.02"},
      {"a flat fast throw", "60", "15", "1", "0.05", "9.81", "0.02"},
      {"a light ball in thick air", "30", "45", "0.1", "0.05", "9.81", "0.01"},
      {"coarse steps", "30", "45", "0.5", "0.01", "9.81", "0.05"},
      {"on the Moon, with air", "10", "45", "1", "0.01", "1.62", "0.05"},
  };
  for (const Throw& t : throws) {
    SCOPED_TRACE(t.what);
    const Parameters p = ParametersOf(t);
    Fly(p);
    const drag::Flight& air = drag::state.air;
    ASSERT_TRUE(air.landed);
    const double k = (p.drag / p.mass).value();
    const Landing fine = FineLanding(p, k);
    const Bound bound = ChordBound(fine, p, k);
    const double range = air.x[air.points].value(), time = air.t[air.points].value();
    EXPECT_NEAR(range, fine.range, bound.range);
    EXPECT_NEAR(time, fine.time, bound.time);
    std::printf(
        "%-26s %.4f m in %.4f s; fine %.4f m in %.4f s; off by %.1e m (at most %.1e), "
        "%.1e s (%.1e)\n",
        t.what, range, time, fine.range, fine.time, std::abs(range - fine.range), bound.range,
        std::abs(time - fine.time), bound.time);
    const drag::Flight& vacuum = drag::state.vacuum;
    EXPECT_LT(air.x[air.points], vacuum.x[vacuum.points]) << "the drag shortens the range";
    EXPECT_LT(air.t[air.points], vacuum.t[vacuum.points]) << "and the time of flight";
  }
}

// The trial's throw (the form's defaults) against an integration made apart from both the
// program and this test, which gave 41.553 m in 3.365 s: the program and the test's own
// integration agree with it to its last digit.
TEST_F(DragTest, TheDefaultsThrowAgreesWithTheTrialsIntegration) {
  const Parameters p = ParametersOf(kDefault);
  Fly(p);
  const drag::Flight& air = drag::state.air;
  ASSERT_TRUE(air.landed);
  const Landing fine = FineLanding(p, (p.drag / p.mass).value());
  const struct {
    const char* what;
    double range, time;
  } results[] = {{"the program", air.x[air.points].value(), air.t[air.points].value()},
                 {"the test's integration", fine.range, fine.time}};
  for (const auto& result : results) {
    SCOPED_TRACE(result.what);
    EXPECT_NEAR(result.range, 41.553, 0.001);
    EXPECT_NEAR(result.time, 3.365, 0.001);
  }
}

// The results beside the menu: the figures of the fine integration for the form's defaults,
// 41.6 m in 3.37 s through air, clear of the menu's two buttons and before the date stamp.
TEST_F(DragTest, TheResultsBesideTheMenuAreTheFlightsRangesAndTimes) {
  plot::OpenGraphics();
  drag::BuildMenu();
  const Parameters p = ParametersOf(kDefault);
  Fly(p);
  const Landing fine = FineLanding(p, (p.drag / p.mass).value());
  const double v0 = p.speed.value(), g = p.gravity.value(), s = std::sqrt(0.5);
  const auto figure = [](double value) {
    return drag::Figure(Real::Round(platform::Extended(value))).str();
  };
  const std::string expected = std::string(ui::MessageIndent(drag::state.mainMenu), ' ') + "drag " +
                               figure(fine.range) + " m, " + figure(fine.time) + " s; vacuum " +
                               figure(v0 * v0 / g) + " m, " + figure(2 * v0 * s / g) + " s";
  const std::string shown = drag::ResultsMessage().str();
  EXPECT_EQ(shown, expected);
  EXPECT_NE(shown.find("drag 41.6 m, 3.37 s"), std::string::npos) << shown;
  EXPECT_LE(static_cast<int>(shown.size()), ui::MessageCapacity());

  // Without the drag, the flight in vacuum alone.
  Parameters off = p;
  off.dragOn = false;
  Fly(off);
  EXPECT_EQ(drag::ResultsMessage().str(),
            std::string(ui::MessageIndent(drag::state.mainMenu), ' ') + "vacuum " +
                figure(v0 * v0 / g) + " m, " + figure(2 * v0 * s / g) + " s");
}

TEST_F(DragTest, AFigureShowsAboutThreeDigits) {
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {{"3.3651", "3.37"}, {"9.994", "9.99"},    {"41.553", "41.6"}, {"99.94", "99.9"},
               {"917.43", "917"},  {"12487.3", "12487"}, {"0", "0.00"},      {"-2.5", "-2.50"}};
  for (const auto& c : cases) EXPECT_EQ(drag::Figure(Decimal(c.value)).str(), c.shown) << c.value;
}

// A drag of 0 is no drag: the flight through air is the flight in vacuum, point for point; the
// more drag, the shorter and the lower the flight.
TEST_F(DragTest, TheMoreDragTheShorterTheFlight) {
  Parameters p = ParametersOf(kDefault);
  p.drag = Real();
  Fly(p);
  ASSERT_EQ(drag::state.air.points, drag::state.vacuum.points);
  for (int i = 1; i <= drag::state.air.points; ++i) {
    ASSERT_EQ(drag::state.air.x[i], drag::state.vacuum.x[i]) << i;
    ASSERT_EQ(drag::state.air.y[i], drag::state.vacuum.y[i]) << i;
  }
  double range = 1e30, top = 1e30;
  for (const char* c : {"0.001", "0.01", "0.05", "0.2"}) {
    p.drag = Decimal(c);
    Fly(p);
    const drag::Flight& air = drag::state.air;
    double highest = 0;
    for (int i = 1; i <= air.points; ++i) highest = std::max(highest, air.y[i].value());
    EXPECT_LT(air.x[air.points].value(), range) << "c = " << c;
    EXPECT_LT(highest, top) << "c = " << c;
    range = air.x[air.points].value();
    top = highest;
  }
}

// A flight that leaves the range of Real keeps the points before it, and one that is still up
// when its table is full keeps all 401; the results say which.
TEST_F(DragTest, AFlightThatDoesNotLandSaysWhy) {
  struct Case {
    const char* what;
    const char *speed, *dt;
    bool full;          // the table is full: the flight is still up
    const char* shown;  // beside the menu
  };
  const Case cases[] = {
      {"a speed whose square is beyond the numbers", "2E19", "0.02", false,
       "drag overflow; vacuum overflow"},
      {"400 steps of a millisecond", "30", "0.001", true, "drag up at 0.40 s; vacuum up at 0.40 s"},
  };
  plot::OpenGraphics();
  drag::BuildMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parameters p = ParametersOf(kDefault);
    p.speed = Decimal(c.speed);
    p.dt = Decimal(c.dt);
    Fly(p);
    for (const drag::Flight* f : {&drag::state.air, &drag::state.vacuum}) {
      EXPECT_FALSE(f->landed);
      EXPECT_GE(f->points, 1) << "the start";
      EXPECT_EQ(f->points == platform::DataVector::kSize, c.full);
    }
    EXPECT_EQ(drag::ResultsMessage().str(),
              std::string(ui::MessageIndent(drag::state.mainMenu), ' ') + c.shown);
  }
}

// The animation: a frame every 40 ms of the flight, each drawn and shown for its 40 ms, until
// both flights are down; the frames then stop and the whole flight stands. A key in flight
// ends the animation at once, with the same picture as the one the animation ends on.
TEST_F(DragTest, TheAnimationShowsAFrameEvery40MillisecondsUntilBothAreDown) {
  plot::OpenGraphics();
  drag::BuildForm();
  drag::BuildMenu();
  drag::SetUpPlotArea();
  Parameters p = ParametersOf(kDefault);
  p.animate = true;
  Fly(p);
  const double longest = drag::state.vacuum.t[drag::state.vacuum.points].value();
  const int delays = static_cast<int>(std::ceil(longest / 0.04));
  std::vector<platform::Framebuffer> frames;
  for (int i = 0; i < delays; ++i) {
    backend.QueueAction([&] { frames.push_back(platform::Screen()); });
  }
  backend.ClearLog();
  drag::Animate();
  EXPECT_EQ(backend.Log(), std::vector<std::string>(delays, "delay 40"));
  ASSERT_EQ(static_cast<int>(frames.size()), delays) << "a look for a key before each delay";
  EXPECT_TRUE(backend.QueueEmpty());
  const platform::Framebuffer end = platform::Screen();
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_NE(frames[i].pixels, frames[i - 1].pixels) << "frame " << i << " moved on";
  EXPECT_NE(frames.back().pixels, end.pixels) << "the last frame still has a ball in the air";

  // Drawn at once, and after a key in flight: the same picture.
  drag::DrawWholeFlight();
  EXPECT_EQ(platform::Screen().pixels, end.pixels);
  backend.QueueIdle(5);
  backend.QueueExtendedKey(59);  // F1, an extended key: both of its codes taken
  backend.QueueKey('n');
  backend.ClearLog();
  drag::Animate();
  EXPECT_EQ(backend.Log(), std::vector<std::string>(5, "delay 40"));
  EXPECT_EQ(platform::Screen().pixels, end.pixels);
  EXPECT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'n') << "the key after the one that ended it waits";
}

}  // namespace
