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

forms::InputScreen form;
ui::MenuBar mainMenu;
Parameters parameters;
DataVector tData, xData, vData, eData;
DataVector keData, peData, energyRange;
int validPoints = 0;
bool phasePlot = false;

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

// Menu items.
constexpr std::int16_t kNewDataItem = 1;
constexpr std::int16_t kViewItem = 2;  // "Phase plot", or "Time plot" while the phase plot shows
constexpr std::int16_t kQuitItem = 3;

// Viewports, and the scales AutoScale makes for them.
constexpr std::int16_t kMotionPlot = 1;
constexpr std::int16_t kEnergyPlot = 2;

// Colours of the 16-colour palette.
constexpr std::int16_t kFrameColor = 10;      // light green: outlines, axes, tics, captions
constexpr std::int16_t kMotionColor = 14;     // yellow
constexpr std::int16_t kEnergyColor = 11;     // light cyan: the total energy
constexpr std::int16_t kKineticColor = 12;    // light red
constexpr std::int16_t kPotentialColor = 13;  // light magenta

// The range message starts this many blanks in, right of the menu's three buttons, which
// cover the bar's first 350 pixels while the menu waits.
constexpr int kMessageIndent = 43;

// The force on the mass divided by the mass, at time t, position x and velocity v.
Real Acceleration(Real t, Real x, Real v) {
  Real force = -(parameters.spring * x);
  if (parameters.dampingOn) force = force - parameters.damping * v;
  if (parameters.driveOn)
    force = force + parameters.force * platform::Cos(parameters.frequency * t);
  return force / parameters.mass;
}

void DrawMotion() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kMotionPlot);
  DataVector& across = phasePlot ? xData : tData;
  DataVector& up = phasePlot ? vData : xData;
  plot::AutoScale(kMotionPlot, across, up, static_cast<std::int16_t>(validPoints));
  plot::PutLabel(2, phasePlot ? "v (m/s) vs. x (m)" : "x (m) vs. t (s)");
  platform::SetColor(kMotionColor);
  plot::PlotLine(across, up, validPoints);
}

// [doc:plot]
void DrawEnergy() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kEnergyPlot);
  plot::AutoScale(kEnergyPlot, tData, energyRange, static_cast<std::int16_t>(validPoints));
  plot::PutLabel(2, "E, KE, PE (J) vs. t (s)");
  plot::PutLabel(3, "t (s)");
  platform::SetColor(kEnergyColor);
  plot::PlotLine(tData, eData, validPoints);
  platform::SetColor(kKineticColor);
  plot::PlotLine(tData, keData, validPoints);
  platform::SetColor(kPotentialColor);
  plot::PlotLine(tData, peData, validPoints);
}
// [/doc]

// The whole screen drawn again: the form as it was left, both plots, and the range message
// when the run left the range of numbers.
void DrawScreen() {
  plot::ClearGraphics();
  ui::ShowMessage("");
  forms::DrawInputScreen(form);
  DrawPlots();
}

// [doc:pass]
// The menu's middle item: the other plot, and the screen drawn again.
void SwitchPlot() {
  phasePlot = !phasePlot;
  mainMenu.captions[kViewItem] = phasePlot ? "Time plot" : "Phase plot";
  DrawScreen();
}

// One pass: the form, the run, the plots and the menu. False when the program is to end.
bool RunPass() {
  if (!shell::StartPass(form, &ReadParameters)) return false;
  Integrate();
  ui::ShowMessage("");
  DrawPlots();
  return shell::RunMenuUntilDone(mainMenu, kNewDataItem, kQuitItem, &SwitchPlot);
}
// [/doc]

}  // namespace

// [doc:build]
void BuildForm() { shell::BuildLeftHalfForm(form, kTemplate, kTemplateLines); }

void BuildMenu() { shell::SetMenu(mainMenu, {"New Data", "Phase plot", "QUIT"}); }

void SetUpPlotArea() {
  // A tenth of the height above, between and below the plots, or more where a tenth is too
  // few pixels for the captions: 32 above (the top bar, then a caption), 42 between (the
  // upper plot's tic labels, then the lower plot's caption), 26 below (tic labels, caption).
  const Real maxY = Real::FromInt(platform::GetMaxY()),
             tenth = Real::FromInt(1) / Real::FromInt(10);
  auto room = [&](int pixels) { return std::max(tenth, Real::FromInt(pixels) / maxY); };
  const Real top = Real::FromInt(1) - room(32), bottom = room(26), gap = room(42);
  const Real height = (top - bottom - gap) / Real::FromInt(2);
  const Real hundred = Real::FromInt(100);
  const Real left = Real::FromInt(60) / hundred, right = Real::FromInt(97) / hundred;
  plot::DefineViewport(kMotionPlot, left, right, bottom + height + gap, top);
  plot::DefineViewport(kEnergyPlot, left, right, bottom, bottom + height);
}
// [/doc]

// [doc:read]
void ReadParameters() { shell::ReadForm(form, kPrompt, kMassField, &ReadFields); }
// [/doc]

// [doc:check]
std::int16_t ReadFields(platform::Text80& problem) {
  struct Number {
    std::int16_t field;
    const char* name;
    Real* value;
  };
  const Number numbers[] = {
      {kMassField, "Mass, m", &parameters.mass},
      {kSpringField, "Spring constant, k", &parameters.spring},
      {kDampingField, "Damping, b", &parameters.damping},
      {kForceField, "Drive force, F", &parameters.force},
      {kFrequencyField, "Drive frequency, w", &parameters.frequency},
      {kStepField, "Time step, dt", &parameters.dt},
      {kPositionField, "Start position, x0", &parameters.x0},
      {kVelocityField, "Start velocity, v0", &parameters.v0},
  };
  for (const Number& number : numbers) {
    if (!forms::FieldNumber(form, number.field, *number.value)) {
      problem = number.name;
      problem += " is not a number: mend it, then <ENTER>";
      return number.field;
    }
  }
  if (!(parameters.mass > Real())) {
    problem = "Mass, m must be above 0: mend it, then <ENTER>";
    return kMassField;
  }
  if (!(parameters.dt > Real())) {
    problem = "Time step, dt must be above 0: mend it, then <ENTER>";
    return kStepField;
  }
  parameters.dampingOn = forms::SwitchOn(form, kDampingSwitch);
  parameters.driveOn = forms::SwitchOn(form, kDriveSwitch);
  return 0;
}
// [/doc]

Real Energy(Real x, Real v) {
  return (parameters.mass * v * v + parameters.spring * x * x) / Real::FromInt(2);
}

void SplitEnergy() {
  const Real two = Real::FromInt(2);
  energyRange = eData;
  int lowest = 1;
  for (int i = 1; i <= validPoints; ++i) {
    keData[i] = parameters.mass * vData[i] * vData[i] / two;
    peData[i] = parameters.spring * xData[i] * xData[i] / two;
    if (eData[i] < eData[lowest]) lowest = i;
  }
  // Energies are never below 0 here: the scale reaches down to 0 from the highest.
  if (validPoints >= 2 && !(eData[lowest] < Real())) energyRange[lowest] = Real();
}

// [doc:integrate]
int Integrate() {
  const Real h = parameters.dt, two = Real::FromInt(2), six = Real::FromInt(6);
  tData[1] = Real();
  xData[1] = parameters.x0;
  vData[1] = parameters.v0;
  validPoints = 0;
  try {
    eData[1] = Energy(xData[1], vData[1]);
    validPoints = 1;
    for (int i = 2; i <= kPoints; ++i) {
      const Real t = tData[i - 1], x = xData[i - 1], v = vData[i - 1];
      const Real k1x = h * v;
      const Real k1v = h * Acceleration(t, x, v);
      const Real k2x = h * (v + k1v / two);
      const Real k2v = h * Acceleration(t + h / two, x + k1x / two, v + k1v / two);
      const Real k3x = h * (v + k2v / two);
      const Real k3v = h * Acceleration(t + h / two, x + k2x / two, v + k2v / two);
      const Real k4x = h * (v + k3v);
      const Real k4v = h * Acceleration(t + h, x + k3x, v + k3v);
      xData[i] = x + (k1x + two * k2x + two * k3x + k4x) / six;
      vData[i] = v + (k1v + two * k2v + two * k3v + k4v) / six;
      tData[i] = t + h;
      eData[i] = Energy(xData[i], vData[i]);
      validPoints = i;
    }
  } catch (const platform::RealRangeError&) {
    // A result beyond the range of Real ends the run; the points before it are kept.
  }
  return validPoints;
}
// [/doc]

void DrawPlots() {
  SplitEnergy();
  DrawMotion();
  DrawEnergy();
  if (validPoints < kPoints) ui::ShowMessage(RangeMessage(validPoints + 1));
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
void ResetProgram() {
  form = forms::InputScreen{};
  mainMenu = ui::MenuBar{};
  parameters = Parameters{};
  tData = xData = vData = eData = DataVector{};
  keData = peData = energyRange = DataVector{};
  validPoints = 0;
  phasePlot = false;
}
// [/doc]

// [doc:descriptor]
const shell::Program kProgram{
    .name = "oscillator",
    .run = &RunProgram,
    .reset = &ResetProgram,
    .title = "Driven Oscillator",
    .menu = "n:New Data,p:Phase plot,t:Time plot,q:QUIT",
};
// [/doc]

}  // namespace oscillator
