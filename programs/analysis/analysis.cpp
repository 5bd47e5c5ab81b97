// DESCRIPTION: Scattering Analysis: its form, the checks of what is typed, the three views
// (theta against b, the cross-section beside Rutherford's, the path of one projectile), the
// summary on the top bar and the menu.
#include "analysis/analysis.h"

#include <algorithm>

#include "analysis/data_csv.h"
#include "platform/extended.h"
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

namespace analysis {

State state;

void SetPassObserver(void (*observer)(void* context, int pass), void* context) {
  state.passObserver = observer;
  state.passContext = context;
}

// clang-format off
const char* const kTemplate[kTemplateLines] = {
    R"t("Z.O.R.V.I.K.  University of Velmoran")t",
    R"t("Scattering Analysis")t",
    R"t(" theta(b), dsigma/dtheta, energy")t",
    R"t("Case (1-7)            =" 2++++++)t",
    R"t("Mass,               m =" 1++++++ "kg")t",
    R"t("Speed,              v =" 5++++++ "m/s")t",
    R"t("Smallest b,      bMin =" 0.2++++ "m")t",
    R"t("Largest b,       bMax =" 10+++++ "m")t",
    R"t("Projectiles,        n =" 50+++++)t",
    R"t("Time step,         dt =" 0.01+++ "s")t",
    R"t("Start x,           x0 =" -15++++ "m")t",
    R"t("Step cap              =" 20000++)t",
    R"t("Path of projectile    =" 1++++++)t",
};
// clang-format on

namespace {

using Ext = platform::Extended;

constexpr const char* kPrompt = "Press <ENTER> to measure, <ESC> to quit";
constexpr const char* kBanner = "Scattering Analysis - press any key";
constexpr const char* kMend = ": mend it, then <ENTER>";

// Menu items.
constexpr std::int16_t kNewDataItem = 1;
constexpr std::int16_t kViewItem = 2;  // names the view that comes next
constexpr std::int16_t kQuitItem = 3;

// The one viewport, and the scales of the three views.
constexpr std::int16_t kPlot = 1;
constexpr std::int16_t kThetaScale = 1;
constexpr std::int16_t kCrossScale = 2;
constexpr std::int16_t kPathScale = 3;

// Colours of the 16-colour palette.
constexpr std::int16_t kFrameColor = 10;       // light green: outlines, axes, tics, captions
constexpr std::int16_t kDataColor = 14;        // yellow: the measurement
constexpr std::int16_t kRutherfordColor = 12;  // light red: Rutherford's curve
constexpr std::int16_t kSquareColor = 7;       // grey: the edge of the force square

// The menu's middle caption while this view shows: the view that comes next.
const char* NextViewCaption(View shown) { return kMenuItems[1 + shown]; }

bool IsWhole(Real value) { return Real::Round(platform::Trunc(value.wide())) == value; }

void DrawTheta() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::PutLabel(2, "theta (deg) vs. b (m)");
  plot::PutLabel(3, "b (m)");
  // The scale holds every projectile that left; the table takes 401 at a time.
  DataVector bs, thetas;
  int shown = 0;
  for (int j = 1; j <= state.measured; ++j) {
    const Result& r = state.results[static_cast<std::size_t>(j)];
    if (!r.left) continue;
    if (shown == 0) {
      bs[1] = bs[2] = r.b;
      thetas[1] = thetas[2] = r.theta;
    }
    bs[1] = std::min(bs[1], r.b);
    bs[2] = std::max(bs[2], r.b);
    thetas[1] = std::min(thetas[1], r.theta);
    thetas[2] = std::max(thetas[2], r.theta);
    ++shown;
  }
  if (shown == 0) return;
  // [doc:analysis_chunks]
  // One scale from the extremes, then the points 401 at a time on it.
  plot::AutoScale(kThetaScale, bs, thetas, 2);
  platform::SetColor(kDataColor);
  int n = 0;
  for (int j = 1; j <= state.measured; ++j) {
    const Result& r = state.results[static_cast<std::size_t>(j)];
    if (!r.left) continue;
    ++n;
    bs[n] = r.b;
    thetas[n] = r.theta;
    if (n == DataVector::kSize) {
      plot::PlotData(bs, thetas, n, '+');
      n = 0;
    }
  }
  if (n > 0) plot::PlotData(bs, thetas, n, '+');
  // [/doc]
}

// The top of a scale from 0 holding `high`, and its tic: a power of ten, 1 to 10 of them.
void RoundUp(Real high, Real& top, Real& tic) {
  const Real ten = Real::FromInt(10), one = Real::FromInt(1);
  tic = one;
  if (!(high > Real())) {
    top = one;
    return;
  }
  Real d = high;
  while (d > ten) {
    d = d / ten;
    tic = tic * ten;
  }
  while (d < one) {
    d = d * ten;
    tic = tic / ten;
  }
  const Real q = high / tic;
  Real whole = Real::Round(platform::Trunc(q.wide()));
  if (whole != q) whole = whole + one;
  top = whole * tic;
}

void DrawCrossSection() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  Real high;
  for (const Real& value : state.crossSection) high = std::max(high, value);
  Real top, tic;
  RoundUp(high, top, tic);
  plot::DefineScale(kCrossScale, Real(), Real::FromInt(180), Real(), top);
  plot::DrawAxes(Real(), Real(), Real::FromInt(30), tic);
  plot::PutLabel(2, "dsigma/dtheta (m/rad)");
  plot::PutLabel(3, "|theta| (deg)");
  const bool rutherford = state.parameters.caseNumber == 2;
  plot::PutLabel(4, rutherford ? "steps measured, curve Rutherford" : "steps measured");
  // The histogram as steps: each bin's value across its 5 degrees.
  DataVector xs, ys;
  for (int k = 0; k < kBins; ++k) {
    xs[2 * k + 1] = Real::FromInt(kBinDegrees * k);
    xs[2 * k + 2] = Real::FromInt(kBinDegrees * (k + 1));
    ys[2 * k + 1] = ys[2 * k + 2] = state.crossSection[static_cast<std::size_t>(k)];
  }
  platform::SetColor(kDataColor);
  plot::PlotLine(xs, ys, 2 * kBins);
  if (!rutherford) return;
  // Rutherford's curve every degree, clipped at the top of the scale.
  int n = 0;
  for (int degrees = 1; degrees <= 180; ++degrees) {
    try {
      const Real value =
          Rutherford(state.parameters.mass, state.parameters.speed, Real::FromInt(degrees));
      ++n;
      xs[n] = Real::FromInt(degrees);
      ys[n] = value;
    } catch (const platform::RealRangeError&) {
      // beyond the range of Real at this angle: left out
    }
  }
  platform::SetColor(kRutherfordColor);
  plot::PlotLine(xs, ys, n);
}

void DrawPath() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  const Real twenty = Real::FromInt(20), ten = Real::FromInt(10);
  plot::DefineScale(kPathScale, -twenty, twenty, -twenty, twenty);
  plot::DrawAxes(Real(), Real(), ten, ten);
  platform::Text80 caption = "path of projectile ";
  caption += ui::RealToText(Real::FromInt(state.parameters.pathProjectile), 1, 0).view();
  plot::PutLabel(2, caption);
  plot::PutLabel(3, "x (m), y (m)");
  platform::SetColor(kSquareColor);
  const Real edge = platform::Sqrt(Real::FromInt(200));
  plot::WorldLine(-edge, -edge, edge, -edge);
  plot::WorldLine(edge, -edge, edge, edge);
  plot::WorldLine(edge, edge, -edge, edge);
  plot::WorldLine(-edge, edge, -edge, -edge);
  platform::SetColor(kDataColor);
  plot::PlotLine(state.pathX, state.pathY, state.pathPoints);
}

void DrawView() {
  switch (state.view) {
    case kThetaView:
      DrawTheta();
      break;
    case kCrossSectionView:
      DrawCrossSection();
      break;
    case kPathView:
      DrawPath();
      break;
  }
}

// The menu's middle item: the next view, and the screen drawn again.
void NextView() {
  state.view = static_cast<View>((state.view + 1) % 3);
  state.mainMenu.captions[kViewItem] = NextViewCaption(state.view);
  DrawScreen();
}

// One pass: the form, the measurement, the view and the menu. False when the program is to end.
bool RunPass() {
  if (!shell::StartPass(state.form, &ReadParameters)) return false;
  ui::ShowMessage("Measuring ...");
  MeasureBeam(state.parameters);
  TracePath();
  ++state.pass;
  if (state.passObserver != nullptr) state.passObserver(state.passContext, state.pass);
  DrawScreen();
  return shell::RunMenuUntilDone(state.mainMenu, kNewDataItem, kQuitItem, &NextView);
}

void SetUp() {
  BuildForm();
  BuildMenu();
  SetUpPlotArea();
}

}  // namespace

void BuildForm() { shell::BuildLeftHalfForm(state.form, kTemplate, kTemplateLines); }

void BuildMenu() {
  shell::SetMenu(state.mainMenu, {kMenuItems[0], NextViewCaption(state.view), kMenuItems[4]});
}

void SetUpPlotArea() {
  // Room above (the top bar, then a caption) and below (tic labels, then a caption).
  const Real maxY = Real::FromInt(platform::GetMaxY()),
             tenth = Real::FromInt(1) / Real::FromInt(10);
  auto room = [&](int pixels) { return std::max(tenth, Real::FromInt(pixels) / maxY); };
  const Real hundred = Real::FromInt(100);
  plot::DefineViewport(kPlot, Real::FromInt(56) / hundred, Real::FromInt(97) / hundred, room(26),
                       Real::FromInt(1) - room(32));
}

void ReadParameters() { shell::ReadForm(state.form, kPrompt, kCaseField, &ReadFields); }

std::int16_t ReadFields(platform::Text80& problem) {
  struct Number {
    std::int16_t field;
    const char* name;
    Real value;
  };
  Number numbers[] = {
      {kCaseField, "Case", {}},
      {kMassField, "Mass, m", {}},
      {kSpeedField, "Speed, v", {}},
      {kBMinField, "Smallest b, bMin", {}},
      {kBMaxField, "Largest b, bMax", {}},
      {kCountField, "Projectiles, n", {}},
      {kStepField, "Time step, dt", {}},
      {kStartField, "Start x, x0", {}},
      {kCapField, "Step cap", {}},
      {kPathField, "Path of projectile", {}},
  };
  for (Number& number : numbers) {
    if (!forms::FieldNumber(state.form, number.field, number.value)) {
      problem = number.name;
      problem += " is not a number";
      problem += kMend;
      return number.field;
    }
  }
  auto value = [&](std::int16_t field) { return numbers[field - 1].value; };
  auto fail = [&](const char* text, std::int16_t field) {
    problem = text;
    problem += kMend;
    return field;
  };
  auto within = [&](std::int16_t field, long low, long high) {
    const Real v = value(field);
    return IsWhole(v) && !(v < Real::FromInt(low)) && !(v > Real::FromInt(high));
  };
  if (!within(kCaseField, 1, 7)) return fail("Case must be a whole number from 1 to 7", kCaseField);
  if (!(value(kMassField) > Real())) return fail("Mass, m must be above 0", kMassField);
  if (!(value(kSpeedField) > Real())) return fail("Speed, v must be above 0", kSpeedField);
  if (!(value(kBMaxField) > value(kBMinField))) return fail("bMax must be above bMin", kBMaxField);
  if (!within(kCountField, kMinProjectiles, kMaxProjectiles))
    return fail("Projectiles, n must be whole, 2 to 10000", kCountField);
  if (!(value(kStepField) > Real())) return fail("Time step, dt must be above 0", kStepField);
  // The limit as the form reads it, so that -14.15 typed is taken.
  Real startLimit;
  forms::TextToReal("-14.15", startLimit);
  if (value(kStartField) > startLimit) return fail("Start x must be -14.15 or less", kStartField);
  if (!within(kCapField, 1, kMaxStepCap))
    return fail("Step cap must be whole, 1 to 1000000", kCapField);
  const int count = static_cast<int>(value(kCountField).value());
  if (!within(kPathField, 1, count)) {
    problem = "Path must be a projectile, 1 to ";
    problem += ui::RealToText(Real::FromInt(count), 1, 0).view();
    problem += kMend;
    return kPathField;
  }
  state.parameters.caseNumber = static_cast<int>(value(kCaseField).value());
  state.parameters.mass = value(kMassField);
  state.parameters.speed = value(kSpeedField);
  state.parameters.bMin = value(kBMinField);
  state.parameters.bMax = value(kBMaxField);
  state.parameters.count = count;
  state.parameters.dt = value(kStepField);
  state.parameters.xStart = value(kStartField);
  state.parameters.stepCap = static_cast<long>(value(kCapField).value());
  state.parameters.pathProjectile = static_cast<int>(value(kPathField).value());
  return 0;
}

void DrawScreen() {
  plot::ClearGraphics();
  ui::ShowMessage("");
  forms::DrawInputScreen(state.form);
  DrawView();
  platform::Text80 message;
  for (int i = 0; i < ui::MessageIndent(state.mainMenu); ++i) message.push_back(' ');
  message += Summary().view();
  ui::ShowMessage(message);
}

int RunProgram() { return shell::RunProgram(kBanner, &SetUp, &RunPass); }

void ResetProgram() {
  state = State{};
  SetProjectileObserver(nullptr);
}

}  // namespace analysis
