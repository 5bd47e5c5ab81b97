// DESCRIPTION: Projectile with Air Drag: its form, the Runge-Kutta integration of
// m dv/dt = m g - c |v| v in Real arithmetic, the plot of both flights on equal units, the
// animation and the menu.
#include "drag/drag.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/real_math.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/plot/axes.h"
#include "screen/plot/graphics.h"
#include "screen/plot/legend.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/topbar.h"

namespace drag {

using platform::operator""_ext;

State state;

// clang-format off
// [doc:drag-template]
const char* const kTemplate[kTemplateLines] = {
    R"t("Z.O.R.V.I.K.  University of Velmoran")t",
    R"t("Projectile with Air Drag")t",
    R"t(" m dv/dt = m g - c |v| v")t",
    "",
    R"t("Speed,          v0 =" 30++++ "m/s")t",
    R"t("Angle,       theta =" 45++++ "deg")t",
    R"t("Mass,            m =" 0.5+++ "kg")t",
    R"t("Drag coeff.,     c =" 0.01++ "kg/m")t",
    R"t("Gravity,         g =" 9.81++ "m/s2")t",
    R"t("Time step,      dt =" 0.02++ "s")t",
    R"t("Drag on"  #T   "Animate"  #T)t",
};
// [/doc]
// clang-format on

namespace {

constexpr const char* kPrompt = "Press <ENTER> to throw, <ESC> to quit";
constexpr const char* kBanner = "Projectile with Air Drag - press any key";
constexpr const char* kInFlight = "In flight: any key shows it landed";

constexpr const char* kMenuItems[] = {"New Data", "QUIT"};
constexpr std::int16_t kNewDataItem = 1;
constexpr std::int16_t kQuitItem = 2;

constexpr std::int16_t kPlot = 1;  // the viewport, and the scale AutoScaleEqual makes for it

// Colours of the 16-colour palette.
constexpr std::int16_t kFrameColor = 10;   // light green: outline, axes, tics, caption, legend
constexpr std::int16_t kAirColor = 14;     // yellow: the flight through air, a line
constexpr std::int16_t kVacuumColor = 11;  // light cyan: the flight in vacuum, dots
constexpr char kVacuumSymbol = '.';
constexpr char kBall = 'o';

// The state of a flight: where the ball is and how fast it goes.
struct Motion {
  Real x, y, vx, vy;
};

// s + h d, each coordinate.
Motion Along(const Motion& s, const Motion& d, Real h) {
  return {s.x + h * d.x, s.y + h * d.y, s.vx + h * d.vx, s.vy + h * d.vy};
}

// How the motion changes: the velocity, and the acceleration -g up and -k |v| v, k = c / m.
Motion Rate(const Motion& s, Real k) {
  const Real speed = platform::Sqrt(s.vx * s.vx + s.vy * s.vy);
  return {s.vx, s.vy, -(k * speed * s.vx), -state.parameters.gravity - k * speed * s.vy};
}

// [doc:drag-step]
// One Runge-Kutta step of h from s.
Motion Step(const Motion& s, Real k, Real h) {
  const Real half = h / Real::FromInt(2), two = Real::FromInt(2);
  const Motion k1 = Rate(s, k);
  const Motion k2 = Rate(Along(s, k1, half), k);
  const Motion k3 = Rate(Along(s, k2, half), k);
  const Motion k4 = Rate(Along(s, k3, h), k);
  const Motion sum{k1.x + two * k2.x + two * k3.x + k4.x, k1.y + two * k2.y + two * k3.y + k4.y,
                   k1.vx + two * k2.vx + two * k3.vx + k4.vx,
                   k1.vy + two * k2.vy + two * k3.vy + k4.vy};
  return Along(s, sum, h / Real::FromInt(6));
}
// [/doc]

// The ball of a flight at its point `points`, the head of what is drawn, unless it has
// landed there.
void DrawBall(const Flight& flight, int points) {
  if (points < 1 || (flight.landed && points == flight.points)) return;
  plot::PlotSymbol(flight.x[points], flight.y[points], kBall);
}

// One more key of the student's taken: both codes of an extended key.
void TakeKey() {
  if (platform::ReadKey() == 0) platform::ReadKey();
}

// The part of the results for one flight: its range and time, how long it was up where the
// tables ran out before it landed, or that its numbers ran out of the range of Real.
void AddResult(platform::Text80& text, const char* name, const Flight& flight) {
  text += name;
  if (flight.points < 1 || (!flight.landed && flight.points < DataVector::kSize)) {
    text += " overflow";
    return;
  }
  const Real t = flight.t[flight.points];
  if (flight.landed) {
    text += " ";
    text += Figure(flight.x[flight.points]).view();
    text += " m, ";
  } else {
    text += " up at ";
  }
  text += Figure(t).view();
  text += " s";
}

// One pass: the form, the flights, their plot and the menu. False when the program is to end.
bool RunPass() {
  if (!shell::StartPass(state.form, &ReadParameters)) return false;
  FlyBoth();
  if (state.parameters.animate) {
    Animate();
  } else {
    ui::ShowMessage("");
    DrawWholeFlight();
  }
  ui::ShowMessage(ResultsMessage());
  return shell::RunMenuUntilDone(state.mainMenu, kNewDataItem, kQuitItem, nullptr);
}

}  // namespace

void BuildForm() { shell::BuildLeftHalfForm(state.form, kTemplate, kTemplateLines); }

void BuildMenu() { shell::SetMenu(state.mainMenu, kMenuItems); }

void SetUpPlotArea() {
  // A tenth of the height above and below the plot, or more where a tenth is too few pixels
  // for the captions: 32 above (the top bar, then a caption), 26 below (the tic labels).
  const Real maxY = Real::FromInt(platform::GetMaxY()), tenth = Real::Round(0.1_ext);
  auto room = [&](int pixels) { return std::max(tenth, Real::FromInt(pixels) / maxY); };
  plot::DefineViewport(kPlot, Real::Round(0.55_ext), Real::Round(0.97_ext), room(26),
                       Real::FromInt(1) - room(32));
}

void ReadParameters() { shell::ReadForm(state.form, kPrompt, kSpeedField, &ReadFields); }

std::int16_t ReadFields(platform::Text80& problem) {
  Parameters& p = state.parameters;
  struct Number {
    std::int16_t field;
    const char* name;
    Real* value;
  };
  const Number numbers[] = {
      {kSpeedField, "Speed, v0", &p.speed},      {kAngleField, "Angle, theta", &p.angle},
      {kMassField, "Mass, m", &p.mass},          {kDragField, "Drag coeff., c", &p.drag},
      {kGravityField, "Gravity, g", &p.gravity}, {kStepField, "Time step, dt", &p.dt},
  };
  for (const Number& number : numbers) {
    if (!forms::FieldNumber(state.form, number.field, *number.value)) {
      problem = number.name;
      problem += " is not a number: mend it, then <ENTER>";
      return number.field;
    }
  }
  // What the flight needs of them, each with the field to mend.
  const struct {
    bool sound;
    std::int16_t field;
    const char* problem;
  } checks[] = {
      {p.speed > Real(), kSpeedField, "Speed, v0 must be above 0"},
      {p.angle > Real() && p.angle <= Real::FromInt(90), kAngleField,
       "Angle, theta must be above 0 and at most 90"},
      {p.mass > Real(), kMassField, "Mass, m must be above 0"},
      {p.drag >= Real(), kDragField, "Drag coeff., c must not be below 0"},
      {p.gravity > Real(), kGravityField, "Gravity, g must be above 0"},
      {p.dt > Real(), kStepField, "Time step, dt must be above 0"},
  };
  for (const auto& check : checks) {
    if (!check.sound) {
      problem = check.problem;
      problem += ": mend it, then <ENTER>";
      return check.field;
    }
  }
  // The flight in vacuum, 2 v0 sin(theta) / g, is the longer: it must land within the 400
  // steps a table holds (399, for the rounding of the last). A flight whose time is beyond the
  // numbers names the speed when its own share is (2 v0 sin(theta)), the gravity otherwise.
  const Real radians = p.angle * platform::Pi() / Real::FromInt(180);
  Real upward;
  try {
    upward = Real::FromInt(2) * p.speed * platform::Sin(radians);
  } catch (const platform::RealRangeError&) {
    problem = "Speed, v0 is too large for the flight: mend it, then <ENTER>";
    return kSpeedField;
  }
  try {
    const Real fewest = upward / p.gravity / Real::FromInt(DataVector::kSize - 2);
    if (p.dt < fewest) {
      const Real shown = platform::Ceil(fewest * Real::FromInt(10000)) / Real::FromInt(10000);
      problem = "Time step, dt must be at least ";
      problem += ui::RealToText(shown, 1, 4).view();
      problem += ": mend it, then <ENTER>";
      return kStepField;
    }
  } catch (const platform::RealRangeError&) {
    problem = "Gravity, g is too small for Speed, v0: mend it, then <ENTER>";
    return kGravityField;
  }
  p.dragOn = forms::SwitchOn(state.form, kDragSwitch);
  p.animate = forms::SwitchOn(state.form, kAnimateSwitch);
  return 0;
}

// [doc:drag-fly]
void Fly(Real dragPerMass, Flight& flight) {
  const Parameters& p = state.parameters;
  flight = Flight{};
  try {
    const Real radians = p.angle * platform::Pi() / Real::FromInt(180);
    Motion s{Real(), Real(), p.speed * platform::Cos(radians), p.speed * platform::Sin(radians)};
    flight.t[1] = Real();
    flight.x[1] = s.x;
    flight.y[1] = s.y;
    flight.points = 1;
    for (int i = 2; i <= DataVector::kSize; ++i) {
      const Motion next = Step(s, dragPerMass, p.dt);
      const Real t = flight.t[i - 1] + p.dt;
      if (next.y > Real()) {
        flight.t[i] = t;
        flight.x[i] = next.x;
        flight.y[i] = next.y;
        flight.points = i;
        s = next;
        continue;
      }
      // Down within this step: where the straight line between the two points meets the ground.
      const Real share = s.y / (s.y - next.y);
      flight.t[i] = flight.t[i - 1] + share * p.dt;
      flight.x[i] = s.x + share * (next.x - s.x);
      flight.y[i] = Real();
      flight.points = i;
      flight.landed = true;
      return;
    }
  } catch (const platform::RealRangeError&) {
    // A number beyond the range of Real ends the flight; the points before it are kept.
  }
}
// [/doc]

void FlyBoth() {
  const Parameters& p = state.parameters;
  Fly(Real(), state.vacuum);
  if (p.dragOn) {
    Fly(p.drag / p.mass, state.air);
  } else {
    state.air = Flight{};
  }
  // The rectangle both flights fill: its lower left and upper right corners.
  const Flight* flights[] = {&state.vacuum, &state.air};
  Real low[2], high[2];
  bool first = true;
  for (const Flight* flight : flights) {
    for (int i = 1; i <= flight->points; ++i) {
      const Real at[2] = {flight->x[i], flight->y[i]};
      for (int axis = 0; axis < 2; ++axis) {
        if (first || at[axis] < low[axis]) low[axis] = at[axis];
        if (first || at[axis] > high[axis]) high[axis] = at[axis];
      }
      first = false;
    }
  }
  state.extentX[1] = low[0];
  state.extentX[2] = high[0];
  // an eighth of the height above the highest point: room for the legend over the flight
  state.extentY[1] = low[1];
  state.extentY[2] = high[1] + (high[1] - low[1]) / Real::FromInt(8);
  // The flight in vacuum as dots a tenth of a second apart (every point where the steps are
  // longer), and where it came down.
  const Real steps = platform::Floor(Real::Round(0.1_ext) / p.dt + Real::Round(0.5_ext));
  const int every = steps < Real::FromInt(1) ? 1 : std::min(400, static_cast<int>(steps.value()));
  Flight& dots = state.dots;
  dots = Flight{};
  for (int i = 1; i <= state.vacuum.points; ++i) {
    if ((i - 1) % every != 0 && i != state.vacuum.points) continue;
    ++dots.points;
    dots.t[dots.points] = state.vacuum.t[i];
    dots.x[dots.points] = state.vacuum.x[i];
    dots.y[dots.points] = state.vacuum.y[i];
  }
  dots.landed = state.vacuum.landed;
  state.legendCorner = 0;
}

int PointsBy(const Flight& flight, Real t) {
  int points = 0;
  while (points < flight.points && flight.t[points + 1] <= t) ++points;
  return points;
}

// [doc:drag-plot]
void DrawFlight(Real t) {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::AutoScaleEqual(kPlot, state.extentX, state.extentY, 2);
  plot::PutLabel(2, "height y (m) vs. distance x (m)");
  const int dots = PointsBy(state.dots, t);
  platform::SetColor(kVacuumColor);
  plot::PlotData(state.dots.x, state.dots.y, dots, kVacuumSymbol);
  DrawBall(state.vacuum, PointsBy(state.vacuum, t));
  plot::Legend legend;
  plot::AddLegendItem(legend, "in vacuum", kVacuumColor, kVacuumSymbol);
  if (state.parameters.dragOn) {
    const int airPoints = PointsBy(state.air, t);
    platform::SetColor(kAirColor);
    plot::PlotLine(state.air.x, state.air.y, airPoints);
    DrawBall(state.air, airPoints);
    plot::AddLegendItem(legend, "with air drag", kAirColor, 0);
  }
  platform::SetColor(kFrameColor);
  state.legendCorner = plot::DrawLegend(legend, state.legendCorner);
}
// [/doc]

Real FlightTime() {
  const Flight& air = state.air;
  const Real vacuum = state.vacuum.points > 0 ? state.vacuum.t[state.vacuum.points] : Real();
  if (!state.parameters.dragOn || air.points < 1) return vacuum;
  return std::max(vacuum, air.t[air.points]);
}

void DrawWholeFlight() { DrawFlight(FlightTime()); }

// [doc:drag-animate]
// The flights in real time: each frame draws the plot as it stands kFrameMilliseconds later
// in the flight, and Delay shows it for that long. A key ends the animation: the plot is drawn
// as it stands at the end.
void Animate() {
  DrawWholeFlight();  // the legend's corner chosen on the whole flight, so that it stays put
  ui::ShowMessage(kInFlight);
  const Real frame = Real::FromInt(kFrameMilliseconds) / Real::FromInt(1000);
  for (int k = 0;; ++k) {
    const Real t = Real::FromInt(k) * frame;
    DrawFlight(t);
    if (t >= FlightTime()) return;
    if (platform::KeyPressed()) break;
    platform::Delay(kFrameMilliseconds);
  }
  TakeKey();
  DrawWholeFlight();
}
// [/doc]

// [doc:drag-results]
platform::Text80 ResultsMessage() {
  platform::Text80 text;
  for (int i = 0; i < ui::MessageIndent(state.mainMenu); ++i) text.push_back(' ');
  if (state.parameters.dragOn) {
    AddResult(text, "drag", state.air);
    text += "; ";
  }
  AddResult(text, "vacuum", state.vacuum);
  return text;
}
// [/doc]

platform::Text80 Figure(Real value) {
  const Real magnitude = platform::Abs(value);
  const std::int16_t decimals = magnitude < Real::FromInt(10)    ? 2
                                : magnitude < Real::FromInt(100) ? 1
                                                                 : 0;
  return ui::RealToText(value, 1, decimals);
}

void SetUp() {
  BuildForm();
  BuildMenu();
  SetUpPlotArea();
}

int RunProgram() { return shell::RunProgram(kBanner, &SetUp, &RunPass); }

void ResetProgram() { state = State{}; }

namespace {

// The form's input items by their names in the page's address (?v0=20&theta=60), in reading
// order.
constexpr const char* kParameterNames[] = {"v0", "theta", "m", "c", "g", "dt", "drag", "animate"};

constexpr const char* kHelp =
    "The form\n"
    "v0: the speed of the throw, m/s; theta: its angle above the ground, degrees (above 0, at "
    "most 90).\n"
    "m: the mass, kg; c: the drag coefficient, kg/m, of the force c |v| v against the motion; "
    "g: the gravity, m/s2.\n"
    "dt: the time step, s: the flight in vacuum must land within 400 steps.\n"
    "Drag on: the flight through air beside the one in vacuum; Animate: both drawn in real "
    "time. A click, or any printable key, switches each on and off.\n"
    "Enter throws; a field that cannot be taken is named on the top bar, with the cursor on it; "
    "Esc quits.\n"
    "\n"
    "The flight\n"
    "Both flights are drawn on one scale with equal units, the one through air as a line, the "
    "one in vacuum as dots, each named in the legend; while they fly, any key shows them "
    "landed. Beside the menu: the range and the time of flight of each.\n"
    "\n"
    "The menu\n"
    "New Data (N) shows the form again with the values kept; QUIT (Q) ends the program.\n";

}  // namespace

const shell::Program kProgram{
    .name = "drag",
    .run = &RunProgram,
    .reset = &ResetProgram,
    .title = "Projectile with Air Drag",
    .menu = kMenuItems,
    .params = kParameterNames,
    .help = kHelp,
};

}  // namespace drag
