// DESCRIPTION: the Driven Oscillator: its form, the Runge-Kutta integration of
// m x'' = -k x - b v + F cos(w t) in Real arithmetic, the two plots and the menu.
#include "oscillator/oscillator.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/real_math.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/axes.h"
#include "screen/plot/graphics.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/topbar.h"

namespace oscillator {

using platform::operator""_ext;

State state;

// clang-format off
// [doc:template]
const char* const kTemplate[kTemplateLines] = {
    R"t("Z.O.R.V.I.K.  University of Velmoran")t",
    R"t("Driven Oscillator")t",
    R"t(" m x'' = -k x - b v + F cos(w t)")t",
    "",
    R"t("Mass,            m =" 1+++++ "kg")t",
    R"t("Spring constant, k =" 4+++++ "N/m")t",
    R"t("Damping,         b =" 0.4+++ "kg/s")t",
    R"t("Drive force,     F =" 1+++++ "N")t",
    R"t("Drive frequency, w =" 1.5+++ "rad/s")t",
    R"t("Time step,      dt =" 0.05++ "s")t",
    R"t("Start position, x0 =" 1+++++ "m")t",
    R"t("Start velocity, v0 =" 0+++++ "m/s")t",
    R"t("Damping on"  #T   "Drive on"  #F)t",
};
// [/doc]
// clang-format on

namespace {

constexpr const char* kPrompt = "Press <ENTER> to plot, <ESC> to quit";
constexpr const char* kBanner = "Driven Oscillator - press any key";

// [doc:menu]
// The menu's captions, once: the program's menu and its descriptor are made of them. The
// middle item names the plot it switches to: "Phase plot", or "Time plot" while the phase
// plot shows.
constexpr const char* kMenuItems[] = {"New Data", "Phase plot", "Time plot", "QUIT"};
enum Caption { kNewDataCaption, kPhaseCaption, kTimeCaption, kQuitCaption };

// The menu's items as the bar shows them.
constexpr std::int16_t kNewDataItem = 1;
constexpr std::int16_t kViewItem = 2;
constexpr std::int16_t kQuitItem = 3;
// [/doc]

// Viewports, and the scales AutoScale makes for them.
constexpr std::int16_t kMotionPlot = 1;
constexpr std::int16_t kEnergyPlot = 2;

// Colours of the 16-colour palette.
constexpr std::int16_t kFrameColor = 10;      // light green: outlines, axes, tics, captions
constexpr std::int16_t kMotionColor = 14;     // yellow
constexpr std::int16_t kEnergyColor = 11;     // light cyan: the total energy
constexpr std::int16_t kKineticColor = 12;    // light red
constexpr std::int16_t kPotentialColor = 13;  // light magenta

// The range message starts this many blanks in, well right of the menu's three buttons, which
// a message clears from ui::MessageIndent (32 blanks) on; its golden picture has it here.
constexpr int kMessageIndent = 43;

// The force on the mass divided by the mass, at time t, position x and velocity v.
Real Acceleration(Real t, Real x, Real v) {
  Real force = -(state.parameters.spring * x);
  if (state.parameters.dampingOn) force = force - state.parameters.damping * v;
  if (state.parameters.driveOn)
    force = force + state.parameters.force * platform::Cos(state.parameters.frequency * t);
  return force / state.parameters.mass;
}

void DrawMotion() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kMotionPlot);
  const DataVector& across = state.phasePlot ? state.xData : state.tData;
  const DataVector& up = state.phasePlot ? state.vData : state.xData;
  plot::AutoScale(kMotionPlot, across, up, state.validPoints);
  plot::PutLabel(2, state.phasePlot ? "v (m/s) vs. x (m)" : "x (m) vs. t (s)");
  platform::SetColor(kMotionColor);
  plot::PlotLine(across, up, state.validPoints);
}

// [doc:plot]
void DrawEnergy() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kEnergyPlot);
  plot::AutoScale(kEnergyPlot, state.tData, state.energyRange, state.validPoints);
  plot::PutLabel(2, "E, KE, PE (J) vs. t (s)");
  plot::PutLabel(3, "t (s)");
  platform::SetColor(kEnergyColor);
  plot::PlotLine(state.tData, state.eData, state.validPoints);
  platform::SetColor(kKineticColor);
  plot::PlotLine(state.tData, state.keData, state.validPoints);
  platform::SetColor(kPotentialColor);
  plot::PlotLine(state.tData, state.peData, state.validPoints);
}
// [/doc]

// The whole screen drawn again: the form as it was left, both plots, and the range message
// when the run left the range of numbers.
void DrawScreen() {
  plot::ClearGraphics();
  ui::ShowMessage("");
  forms::DrawInputScreen(state.form);
  DrawPlots();
}

// [doc:pass]
// The menu's middle item: the other plot, and the screen drawn again.
void SwitchPlot() {
  state.phasePlot = !state.phasePlot;
  state.mainMenu.captions[kViewItem] = kMenuItems[state.phasePlot ? kTimeCaption : kPhaseCaption];
  DrawScreen();
}

// One pass: the form, the run, the plots and the menu. False when the program is to end.
bool RunPass() {
  if (!shell::StartPass(state.form, &ReadParameters)) return false;
  Integrate();
  ui::ShowMessage("");
  DrawPlots();
  return shell::RunMenuUntilDone(state.mainMenu, kNewDataItem, kQuitItem, &SwitchPlot);
}
// [/doc]

}  // namespace

// [doc:build]
void BuildForm() { shell::BuildLeftHalfForm(state.form, kTemplate, kTemplateLines); }

void BuildMenu() {
  shell::SetMenu(state.mainMenu, {kMenuItems[kNewDataCaption], kMenuItems[kPhaseCaption],
                                  kMenuItems[kQuitCaption]});
}

void SetUpPlotArea() {
  // A tenth of the height above, between and below the plots, or more where a tenth is too
  // few pixels for the captions: 32 above (the top bar, then a caption), 42 between (the
  // upper plot's tic labels, then the lower plot's caption), 26 below (tic labels, caption).
  const Real maxY = Real::FromInt(platform::GetMaxY()), tenth = Real::Round(0.1_ext);
  auto room = [&](int pixels) { return std::max(tenth, Real::FromInt(pixels) / maxY); };
  const Real top = Real::FromInt(1) - room(32), bottom = room(26), gap = room(42);
  const Real height = (top - bottom - gap) / Real::FromInt(2);
  const Real left = Real::Round(0.6_ext), right = Real::Round(0.97_ext);
  plot::DefineViewport(kMotionPlot, left, right, bottom + height + gap, top);
  plot::DefineViewport(kEnergyPlot, left, right, bottom, bottom + height);
}
// [/doc]

// [doc:read]
void ReadParameters() { shell::ReadForm(state.form, kPrompt, kMassField, &ReadFields); }
// [/doc]

// [doc:check]
std::int16_t ReadFields(platform::Text80& problem) {
  struct Number {
    std::int16_t field;
    const char* name;
    Real* value;
  };
  const Number numbers[] = {
      {kMassField, "Mass, m", &state.parameters.mass},
      {kSpringField, "Spring constant, k", &state.parameters.spring},
      {kDampingField, "Damping, b", &state.parameters.damping},
      {kForceField, "Drive force, F", &state.parameters.force},
      {kFrequencyField, "Drive frequency, w", &state.parameters.frequency},
      {kStepField, "Time step, dt", &state.parameters.dt},
      {kPositionField, "Start position, x0", &state.parameters.x0},
      {kVelocityField, "Start velocity, v0", &state.parameters.v0},
  };
  for (const Number& number : numbers) {
    if (!forms::FieldNumber(state.form, number.field, *number.value)) {
      problem = number.name;
      problem += " is not a number: mend it, then <ENTER>";
      return number.field;
    }
  }
  if (!(state.parameters.mass > Real())) {
    problem = "Mass, m must be above 0: mend it, then <ENTER>";
    return kMassField;
  }
  if (!(state.parameters.dt > Real())) {
    problem = "Time step, dt must be above 0: mend it, then <ENTER>";
    return kStepField;
  }
  state.parameters.dampingOn = forms::SwitchOn(state.form, kDampingSwitch);
  state.parameters.driveOn = forms::SwitchOn(state.form, kDriveSwitch);
  return 0;
}
// [/doc]

Real Energy(Real x, Real v) {
  return (state.parameters.mass * v * v + state.parameters.spring * x * x) / Real::FromInt(2);
}

void SplitEnergy() {
  const Real two = Real::FromInt(2);
  state.energyRange = state.eData;
  int lowest = 1;
  for (int i = 1; i <= state.validPoints; ++i) {
    state.keData[i] = state.parameters.mass * state.vData[i] * state.vData[i] / two;
    state.peData[i] = state.parameters.spring * state.xData[i] * state.xData[i] / two;
    if (state.eData[i] < state.eData[lowest]) lowest = i;
  }
  // Energies are never below 0 here: the scale reaches down to 0 from the highest.
  if (state.validPoints >= 2 && !(state.eData[lowest] < Real())) state.energyRange[lowest] = Real();
}

// [doc:integrate]
int Integrate() {
  const Real h = state.parameters.dt, two = Real::FromInt(2), six = Real::FromInt(6);
  state.tData[1] = Real();
  state.xData[1] = state.parameters.x0;
  state.vData[1] = state.parameters.v0;
  state.validPoints = 0;
  try {
    state.eData[1] = Energy(state.xData[1], state.vData[1]);
    state.validPoints = 1;
    for (int i = 2; i <= kPoints; ++i) {
      const Real t = state.tData[i - 1], x = state.xData[i - 1], v = state.vData[i - 1];
      const Real k1x = h * v;
      const Real k1v = h * Acceleration(t, x, v);
      const Real k2x = h * (v + k1v / two);
      const Real k2v = h * Acceleration(t + h / two, x + k1x / two, v + k1v / two);
      const Real k3x = h * (v + k2v / two);
      const Real k3v = h * Acceleration(t + h / two, x + k2x / two, v + k2v / two);
      const Real k4x = h * (v + k3v);
      const Real k4v = h * Acceleration(t + h, x + k3x, v + k3v);
      state.xData[i] = x + (k1x + two * k2x + two * k3x + k4x) / six;
      state.vData[i] = v + (k1v + two * k2v + two * k3v + k4v) / six;
      state.tData[i] = t + h;
      state.eData[i] = Energy(state.xData[i], state.vData[i]);
      state.validPoints = i;
    }
  } catch (const platform::RealRangeError&) {
    // A result beyond the range of Real ends the run; the points before it are kept.
  }
  return state.validPoints;
}
// [/doc]

void DrawPlots() {
  SplitEnergy();
  DrawMotion();
  DrawEnergy();
  if (state.validPoints < kPoints) ui::ShowMessage(RangeMessage(state.validPoints + 1));
}

platform::Text80 RangeMessage(int point) {
  platform::Text80 message;
  for (int i = 0; i < kMessageIndent; ++i) message.push_back(' ');
  message += "Overflow at point ";
  message += ui::RealToText(Real::FromInt(point), 1, 0).view();
  return message;
}

// [doc:main]
void SetUp() {
  BuildForm();
  BuildMenu();
  SetUpPlotArea();
}

int RunProgram() { return shell::RunProgram(kBanner, &SetUp, &RunPass); }
// [/doc]

// [doc:reset]
void ResetProgram() { state = State{}; }
// [/doc]

// [doc:descriptor]
namespace {

// The form's input items by their names in the page's address (?m=2&k=9), in reading order.
constexpr const char* kParameterNames[] = {"m",  "k",  "b",  "f",       "w",
                                           "dt", "x0", "v0", "damping", "drive"};

constexpr const char* kHelp =
    "The form\n"
    "m: the mass, kg; k: the spring constant, N/m; b: the damping, kg/s.\n"
    "F: the drive force, N; w: its frequency, rad/s; dt: the time step, s.\n"
    "x0 and v0: the start position, m, and velocity, m/s.\n"
    "Damping on and Drive on: a click, or any printable key, switches each on and off.\n"
    "Enter plots the motion and the energy; a field that cannot be taken is named on the top "
    "bar, with the cursor on it; Esc quits.\n"
    "\n"
    "The menu\n"
    "New Data (N) shows the form again with the values kept; QUIT (Q) ends the program.\n"
    "Phase plot (P) shows v against x in the upper plot, Time plot (T) x against t again.\n";

}  // namespace

const shell::Program kProgram{
    .name = "oscillator",
    .run = &RunProgram,
    .reset = &ResetProgram,
    .title = "Driven Oscillator",
    .menu = kMenuItems,
    .params = kParameterNames,
    .help = kHelp,
};
// [/doc]

}  // namespace oscillator
