// DESCRIPTION: the Driven Oscillator: its form, the Runge-Kutta integration of
// m x'' = -k x - b v + F cos(w t) in Real arithmetic, the two plots and the menu.
#include "oscillator/oscillator.h"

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
#include "screen/ui/topbar.h"

namespace oscillator {

forms::InputScreen form;
ui::MenuBar mainMenu;
Parameters parameters;
DataVector tData, xData, vData, eData;
int validPoints = 0;
bool phasePlot = false;

// [doc:template]
const char* const kTemplate[kTemplateLines] = {
    R"t("Z.O.R.V.I.K.")t",
    R"t("University of Velmoran")t",
    "",
    R"t("Driven Oscillator")t",
    R"t(" m x'' = -k x - b v + F cos(w t)")t",
    R"t("PARAMETERS")t",
    R"t("Mass,            m =" 1+++++ "kg")t",
    R"t("Spring constant, k =" 4+++++ "N/m")t",
    R"t("Damping,         b =" 0.4+++ "kg/s")t",
    R"t("Drive force,     F =" 1+++++ "N")t",
    R"t("Drive frequency, w =" 1.5+++ "rad/s")t",
    R"t("Time step,      dt =" 0.05++ "s")t",
    R"t("Damping on" #T   "Drive on" #F)t",
    "",
    R"t("INITIAL CONDITIONS")t",
    R"t("Position: x0 =" 1+++++ "m")t",
    R"t("Velocity: v0 =" 0+++++ "m/s")t",
};
// [/doc]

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
constexpr std::int16_t kFrameColor = 10;   // light green: outlines, axes, tics, captions
constexpr std::int16_t kMotionColor = 14;  // yellow
constexpr std::int16_t kEnergyColor = 11;  // light cyan

// The range message starts this many blanks in, right of the menu's three buttons, which
// cover the bar's first 350 pixels while the menu waits.
constexpr int kMessageIndent = 43;

Real Int(long long n) { return Real::FromInt(n); }

// A constant as the quotient of two whole numbers, rounded once.
Real Ratio(long long numerator, long long denominator) {
  return Real::FromInt(numerator) / Real::FromInt(denominator);
}

bool SwitchOn(const forms::InputScreen& screen, std::int16_t item) {
  return screen[item].text.view() == "T";
}

// The force on the mass divided by the mass, at time t, position x and velocity v.
Real Acceleration(Real t, Real x, Real v) {
  Real force = -(parameters.spring * x);
  if (parameters.dampingOn) force = force - parameters.damping * v;
  if (parameters.driveOn) force = force + parameters.force * platform::Cos(parameters.frequency * t);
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
  plot::PlotData(across, up, static_cast<std::int16_t>(validPoints), '+');
}

// [doc:plot]
void DrawEnergy() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kEnergyPlot);
  plot::AutoScale(kEnergyPlot, tData, eData, static_cast<std::int16_t>(validPoints));
  plot::PutLabel(2, "E (J) vs. t (s)");
  plot::PutLabel(3, "t (s)");
  platform::SetColor(kEnergyColor);
  plot::PlotData(tData, eData, static_cast<std::int16_t>(validPoints), '*');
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
// One pass: the form, the run, the plots and the menu. False when the program is to end.
bool RunPass() {
  plot::ClearGraphics();
  ui::DrawDateStamp();
  ReadParameters();
  if (forms::EscapePressed(form)) return false;
  Integrate();
  ui::ShowMessage("");
  DrawPlots();
  for (;;) {
    ui::RunMenu(mainMenu);
    if (mainMenu.chosen == kNewDataItem) return true;
    if (mainMenu.chosen == kQuitItem) return false;
    phasePlot = !phasePlot;
    mainMenu.captions[kViewItem] = phasePlot ? "Time plot" : "Phase plot";
    DrawScreen();
  }
}
// [/doc]

}  // namespace

// [doc:build]
void BuildForm() {
  forms::DefineInputPort(Int(0), Ratio(1, 2), Ratio(1, 10), Ratio(9, 10));
  for (int i = 1; i <= kTemplateLines; ++i) forms::ScreenTemplate[i] = kTemplate[i - 1];
  forms::ParseInputScreen(form, kTemplateLines);
}

void BuildMenu() {
  mainMenu.itemCount = 3;
  mainMenu.captions[kNewDataItem] = "New Data";
  mainMenu.captions[kViewItem] = "Phase plot";
  mainMenu.captions[kQuitItem] = "QUIT";
  mainMenu.chosen = kNewDataItem;
}

void SetUpPlotArea() {
  plot::DefineViewport(kMotionPlot, Ratio(3, 5), Ratio(97, 100), Ratio(11, 20), Ratio(9, 10));
  plot::DefineViewport(kEnergyPlot, Ratio(3, 5), Ratio(97, 100), Ratio(1, 10), Ratio(9, 20));
}
// [/doc]

// [doc:read]
void ReadParameters() {
  ui::ShowMessage(kPrompt);
  forms::RunInputScreen(form);
  parameters.mass = forms::FieldValue(form, kMassField);
  parameters.spring = forms::FieldValue(form, kSpringField);
  parameters.damping = forms::FieldValue(form, kDampingField);
  parameters.force = forms::FieldValue(form, kForceField);
  parameters.frequency = forms::FieldValue(form, kFrequencyField);
  parameters.dt = forms::FieldValue(form, kStepField);
  parameters.dampingOn = SwitchOn(form, kDampingSwitch);
  parameters.driveOn = SwitchOn(form, kDriveSwitch);
  parameters.x0 = forms::FieldValue(form, kPositionField);
  parameters.v0 = forms::FieldValue(form, kVelocityField);
}
// [/doc]

Real Energy(Real x, Real v) {
  return (parameters.mass * v * v + parameters.spring * x * x) / Int(2);
}

// [doc:integrate]
int Integrate() {
  const Real h = parameters.dt, two = Int(2), six = Int(6);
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
  DrawMotion();
  DrawEnergy();
  if (validPoints < kPoints) ui::ShowMessage(RangeMessage(validPoints + 1));
}

platform::Text80 RangeMessage(int point) {
  platform::Text80 message;
  for (int i = 0; i < kMessageIndent; ++i) message.push_back(' ');
  message += "Overflow at point ";
  message += ui::RealToText(Int(point), 1, 0).view();
  return message;
}

// [doc:main]
int RunProgram() {
  try {
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    ui::SetBanner(kBanner);
    BuildForm();
    BuildMenu();
    SetUpPlotArea();
    while (RunPass()) {
    }
    plot::ClearGraphics();
    plot::CloseGraphics();
    platform::Halt(0);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
}
// [/doc]

// [doc:reset]
void ResetProgram() {
  form = forms::InputScreen{};
  mainMenu = ui::MenuBar{};
  parameters = Parameters{};
  tData = xData = vData = eData = DataVector{};
  validPoints = 0;
  phasePlot = false;
}
// [/doc]

}  // namespace oscillator
