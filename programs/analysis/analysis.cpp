// DESCRIPTION: Scattering Analysis: its form, the checks of what is typed, a pass (the
// measurement as it builds up, with its progress and Esc; the pass kept in grey), the summary
// on the top bar and the menu that turns the views.
#include "analysis/analysis.h"

#include <algorithm>
#include <cstdio>

#include "analysis/data_csv.h"
#include "analysis/views.h"
#include "platform/extended.h"
#include "platform/graph.h"
#include "platform/real_math.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/topbar.h"

namespace analysis {

State state;
Pass current;
Pass kept;

// clang-format off
const char* const kTemplate[kTemplateLines] = {
    R"t("Z.O.R.V.I.K.  University of Velmoran")t",
    R"t("Scattering Analysis")t",
    R"t("Case (1-7) =" 2+++ "m (kg) =" 1+++++++)t",
    R"t("Speed,              v =" 5+++++++ "m/s")t",
    R"t("bMin (m) =" 0.5+++++ "bMax =" 10++++++)t",
    R"t("Projectiles,        n =" 50+++++)t",
    R"t("Time step,         dt =" 0.005+++ "s")t",
    R"t("Start x,           x0 =" -15+++++ "m")t",
    R"t("Step cap =" 20000++ "Path no. =" 1++++)t",
    R"t("tol (deg)=" 0.1+++  "bin (deg)=" 5+++)t",
    R"t("Check dt/2 =" Y@ "Unwrapped Theta=" N@)t",
    R"t("Narrow axes=" N@ "Log dsigma axis=" N@)t",
    R"t("Keep last pass in grey =" N@)t",
};
// clang-format on

namespace {

using Ext = platform::Extended;
using platform::formula::R;
using platform::formula::W;

constexpr const char* kPrompt = "Press <ENTER> to measure, <ESC> to quit";
constexpr const char* kBanner = "Scattering Analysis - press any key";
constexpr const char* kMend = ": mend it, then <ENTER>";

// Menu items.
constexpr std::int16_t kNewDataItem = 1;
constexpr std::int16_t kViewItem = 2;  // names the view that comes next
constexpr std::int16_t kQuitItem = 3;

// The observers of the CSV files (data_csv.h).
void (*rowObserver)(void* context, const Pass& pass, int j) = nullptr;
void* rowContext = nullptr;
void (*passObserver)(void* context, const Pass& pass, const Bins& bins) = nullptr;
void* passContext = nullptr;

// Told of each projectile once it is drawn (the page's words for the screen); nullptr: none.
void (*beamWatcher)(int projectile, int count) = nullptr;

// A view that met a value beyond the range of Real: what it was (shown on the top bar).
const char* viewError = nullptr;

// The menu's middle caption while this view shows: the view that comes next.
const char* NextViewCaption(View shown) { return kMenuItems[1 + shown]; }

bool IsWhole(Real value) { return Real::Round(platform::Trunc(value.wide())) == value; }

Real Power(int exponent) { return platform::Pow(Real::FromInt(10), Real::FromInt(exponent)); }

// ---- the measurement as it builds up ----

// The top bar during a measurement: how far it is.
void ShowProgress(int measured) {
  char text[81];
  std::snprintf(text, sizeof text, "Measuring %d of %d (Esc stops)", measured,
                current.parameters.count);
  ui::ShowMessage(platform::Text80(text));
}

// After each projectile: its row, its point, now and then the progress; the machine's turn;
// Esc stops the measurement.
bool AfterProjectile(int j) {
  if (rowObserver != nullptr) rowObserver(rowContext, current, j);
  PlotMeasured(j);
  const int every = std::max(1, current.parameters.count / 200);
  if (j % every == 0) ShowProgress(j);
  if (beamWatcher != nullptr) beamWatcher(j, current.parameters.count);
  platform::DuringWork();
  return !platform::EscapeTyped();
}

// A pass's end, however it ends: its bins to the observer, the chosen path traced.
void FinishPass() {
  if (passObserver != nullptr) {
    Bins bins;
    FillBins(current, bins);
    passObserver(passContext, current, bins);
  }
  TracePath();
}

void Measure() {
  current.number = ++state.pass;
  current.parameters = state.parameters;
  current.rangeError = false;
  current.rangeText = "";
  current.measured = 0;
  plot::ClearGraphics();
  ui::ShowMessage("");
  forms::DrawInputScreen(state.form);
  DrawMeasuringFrame();
  ShowProgress(0);
  try {
    BeamMeasurement beam(current);
    for (int j; (j = beam.Next()) != 0;) {
      if (!AfterProjectile(j)) break;
    }
  } catch (const platform::RealRangeError& error) {
    // Kept as far as it went.
    current.rangeError = true;
    current.rangeText = error.what();
  } catch (const platform::ProgramEnd&) {
    // The window closed, or the program was asked to end: what was measured is written.
    FinishPass();
    throw;
  }
  current.stopped = current.measured < current.parameters.count;
  FinishPass();
}

// The menu's middle item: the next view, and the screen drawn again.
void NextView() {
  state.view = static_cast<View>((state.view + 1) % kViews);
  state.mainMenu.captions[kViewItem] = NextViewCaption(state.view);
  DrawScreen();
}

// One pass: the form, the measurement, the view and the menu. False when the program is to end.
bool RunPass() {
  if (!shell::StartPass(state.form, &ReadParameters)) return false;
  if (!state.parameters.keep) {
    kept.number = 0;
  } else if (current.number != 0) {
    kept = current;
  }
  Measure();
  DrawScreen();
  return shell::RunMenuUntilDone(state.mainMenu, kNewDataItem, kQuitItem, &NextView);
}

void SetUp() {
  BuildForm();
  BuildMenu();
  SetUpPlotArea();
  StartWorkers();
}

// ---- the summary ----

// What the summary counts of the current pass.
struct Counted {
  int measured = 0, left = 0, counted = 0, untrusted = 0, overflowed = 0;
  bool anyDrift = false;
  Real drift;  // the largest of the counted points
};

Counted Count() {
  Counted c;
  c.measured = current.measured;
  for (int j = 1; j <= current.measured; ++j) {
    const Result& r = current.results[static_cast<std::size_t>(j)];
    if (r.overflow) ++c.overflowed;
    if (!r.left) continue;
    ++c.left;
    if (!Counts(r)) {
      ++c.untrusted;
      continue;
    }
    ++c.counted;
    if (r.hasDrift && (!c.anyDrift || r.drift > c.drift)) {
      c.drift = r.drift;
      c.anyDrift = true;
    }
  }
  return c;
}

}  // namespace

void WatchBeam(void (*watcher)(int projectile, int count)) { beamWatcher = watcher; }

void SetRowObserver(void (*observer)(void* context, const Pass& pass, int j), void* context) {
  rowObserver = observer;
  rowContext = context;
}

void SetPassObserver(void (*observer)(void* context, const Pass& pass, const Bins& bins),
                     void* context) {
  passObserver = observer;
  passContext = context;
}

platform::Text80 Summary(int room) {
  const Counted c = Count();
  const Parameters& p = current.parameters;
  const int n = p.count;
  char drift[40];
  if (!HasPotential(p.caseNumber)) {
    std::snprintf(drift, sizeof drift, "no potential");
  } else if (c.anyDrift) {
    std::snprintf(drift, sizeof drift, "drift %.1E", c.drift.value());
  } else {
    std::snprintf(drift, sizeof drift, "drift none");
  }
  // The pieces, each long and short, most important first; the summary is the longest
  // joining of them that fits the room.
  struct Piece {
    char longText[81];
    char shortText[81];
  };
  Piece pieces[4];
  int count = 0;
  auto add = [&](const char* longText, const char* shortText) {
    std::snprintf(pieces[count].longText, sizeof pieces[count].longText, "%s", longText);
    std::snprintf(pieces[count].shortText, sizeof pieces[count].shortText, "%s", shortText);
    ++count;
  };
  char a[81], b[81];
  if (viewError != nullptr) {
    add("the view met a number beyond Real's range", "view: beyond Real's range");
  }
  if (current.rangeError) {
    std::snprintf(a, sizeof a, "beyond Real's range after %d: pass kept", c.measured);
    std::snprintf(b, sizeof b, "beyond Real after %d", c.measured);
    add(a, b);
  } else if (current.stopped) {
    std::snprintf(a, sizeof a, "Stopped after %d of %d", c.measured, n);
    std::snprintf(b, sizeof b, "Stopped at %d/%d", c.measured, n);
    add(a, b);
  }
  if (c.measured > 0 && c.left == 0) {
    if (c.overflowed == c.measured) {
      add("no projectile left, overflow: make dt smaller", "none left: smaller dt");
    } else {
      add("no projectile left: raise the step cap", "none left: raise cap");
    }
  } else {
    if (c.untrusted > 0) {
      std::snprintf(a, sizeof a, "%d of %d points not trusted: make dt smaller", c.untrusted,
                    c.left);
      std::snprintf(b, sizeof b, "%d/%d not trusted: smaller dt", c.untrusted, c.left);
      add(a, b);
    }
    const int notLeft = c.measured - c.left;
    if (notLeft > 0) {
      const bool overflow = c.overflowed > 0;
      std::snprintf(a, sizeof a, "%d of %d did not leave: %s", notLeft, c.measured,
                    overflow ? "make dt smaller" : "raise the step cap");
      std::snprintf(b, sizeof b, "%d not left: %s", notLeft, overflow ? "smaller dt" : "raise cap");
      add(a, b);
    }
    if (c.untrusted == 0 && notLeft == 0 && c.measured > 0) {
      if (p.check) {
        std::snprintf(a, sizeof a, "all %d trusted, %s", c.counted, drift);
      } else {
        std::snprintf(a, sizeof a, "check off, %s", drift);
      }
      add(a, a);
    } else {
      add(drift, drift);
    }
  }
  // Longest first: every piece long; then short; then dropping pieces from the end.
  platform::Text80 best;
  for (int used = count; used >= 1; --used) {
    for (const bool shortForm : {false, true}) {
      platform::Text80 text;
      for (int i = 0; i < used; ++i) {
        if (i > 0) text += ", ";
        text += shortForm ? pieces[i].shortText : pieces[i].longText;
      }
      if (static_cast<int>(text.size()) <= room) return text;
      if (used == 1 && shortForm) best = text;
    }
  }
  return best;
}

void BuildForm() { shell::BuildLeftHalfForm(state.form, kTemplate, kTemplateLines); }

void BuildMenu() {
  shell::SetMenu(state.mainMenu,
                 {kMenuItems[0], NextViewCaption(state.view), kMenuItems[kQuitCaption]});
}

void SetUpPlotArea() { DefineViewports(); }

void ReadParameters() { shell::ReadForm(state.form, kPrompt, kCaseField, &ReadFields); }

std::int16_t ReadFields(platform::Text80& problem) {
  struct Number {
    std::int16_t field;
    const char* name;
  };
  constexpr Number kNumbers[] = {
      {kCaseField, "Case"},
      {kMassField, "Mass, m"},
      {kSpeedField, "Speed, v"},
      {kBMinField, "Smallest b, bMin"},
      {kBMaxField, "Largest b, bMax"},
      {kCountField, "Projectiles, n"},
      {kStepField, "Time step, dt"},
      {kStartField, "Start x, x0"},
      {kCapField, "Step cap"},
      {kPathField, "Path of projectile"},
      {kToleranceField, "Tolerance, tol"},
      {kBinField, "Bin width"},
  };
  std::array<Real, kInputItems + 1> values{};
  for (const Number& number : kNumbers) {
    if (!forms::FieldNumber(state.form, number.field, values[number.field])) {
      problem = number.name;
      problem += " is not a number";
      problem += kMend;
      return number.field;
    }
  }
  auto value = [&](std::int16_t field) { return values[field]; };
  auto fail = [&](const char* text, std::int16_t field) {
    problem = text;
    problem += kMend;
    return field;
  };
  // Within [low, high], each bound as the form reads it (so that a limit typed is taken).
  auto between = [&](std::int16_t field, const char* low, const char* high) {
    Real lowValue, highValue;
    forms::TextToReal(low, lowValue);
    forms::TextToReal(high, highValue);
    const Real v = value(field);
    return !(v < lowValue) && !(v > highValue);
  };
  auto whole = [&](std::int16_t field, long low, long high) {
    const Real v = value(field);
    return IsWhole(v) && !(v < Real::FromInt(low)) && !(v > Real::FromInt(high));
  };
  if (!whole(kCaseField, 1, 7)) return fail("Case must be a whole number from 1 to 7", kCaseField);
  if (!between(kMassField, "1E-30", "1E30")) {
    return fail("Mass, m must be from 1E-30 to 1E30 kg", kMassField);
  }
  // The incoming kinetic energy is what the energy drift is measured against.
  if (!(value(kSpeedField) > Real())) return fail("Speed, v must be above 0", kSpeedField);
  const Ext kinetic = W(value(kMassField)) * W(value(kSpeedField)) * W(value(kSpeedField)) / 2;
  if (kinetic < W(Power(-30)) || kinetic > W(Power(35))) {
    return fail("Speed, v: m v^2 / 2 must be 1E-30 to 1E35 J", kSpeedField);
  }
  if (!between(kBMinField, "-1E15", "1E15")) {
    return fail("Smallest b, bMin must be from -1E15 to 1E15", kBMinField);
  }
  if (!between(kBMaxField, "-1E15", "1E15")) {
    return fail("Largest b, bMax must be from -1E15 to 1E15", kBMaxField);
  }
  if (!(value(kBMaxField) > value(kBMinField))) return fail("bMax must be above bMin", kBMaxField);
  if (!whole(kCountField, kMinProjectiles, kMaxProjectiles))
    return fail("Projectiles, n must be whole, 2 to 10000", kCountField);
  if (!between(kStepField, "1E-9", "1E9")) {
    return fail("Time step, dt must be from 1E-9 to 1E9 s", kStepField);
  }
  if (!between(kStartField, "-1E15", "-14.15")) {
    return fail("Start x must be from -1E15 to -14.15", kStartField);
  }
  if (!whole(kCapField, 1, kMaxStepCap))
    return fail("Step cap must be whole, 1 to 1000000", kCapField);
  const int count = static_cast<int>(value(kCountField).value());
  if (!whole(kPathField, 1, count)) {
    problem = "Path must be a projectile, 1 to ";
    problem += ui::RealToText(Real::FromInt(count), 1, 0).view();
    problem += kMend;
    return kPathField;
  }
  if (!between(kToleranceField, "0.001", "10")) {
    return fail("Tolerance, tol must be from 0.001 to 10 deg", kToleranceField);
  }
  if (!between(kBinField, "1", "30")) return fail("Bin width must be from 1 to 30 deg", kBinField);
  // The choices, Y or N (either case).
  struct Choice {
    std::int16_t field;
    const char* message;
    bool* on;
  };
  Parameters& p = state.parameters;
  bool check = true, unwrapped = false, narrow = false, logScale = false, keep = false;
  const Choice kChoices[] = {
      {kCheckField, "Check dt/2 must be Y or N", &check},
      {kUnwrappedField, "Unwrapped Theta must be Y or N", &unwrapped},
      {kNarrowField, "Narrow axes must be Y or N", &narrow},
      {kLogField, "Log dsigma axis must be Y or N", &logScale},
      {kKeepField, "Keep last pass must be Y or N", &keep},
  };
  for (const Choice& choice : kChoices) {
    const std::string_view text = state.form[choice.field].text.view();
    const char c = text.empty() ? ' ' : text.front();
    if (c != 'Y' && c != 'y' && c != 'N' && c != 'n') return fail(choice.message, choice.field);
    *choice.on = c == 'Y' || c == 'y';
  }
  p.caseNumber = static_cast<int>(value(kCaseField).value());
  p.mass = value(kMassField);
  p.speed = value(kSpeedField);
  p.bMin = value(kBMinField);
  p.bMax = value(kBMaxField);
  p.count = count;
  p.dt = value(kStepField);
  p.xStart = value(kStartField);
  p.stepCap = static_cast<long>(value(kCapField).value());
  p.pathProjectile = static_cast<int>(value(kPathField).value());
  p.tolerance = value(kToleranceField);
  p.check = check;
  p.binWidth = value(kBinField);
  p.unwrapped = unwrapped;
  p.narrow = narrow;
  p.logScale = logScale;
  p.keep = keep;
  return 0;
}

void DrawScreen() {
  plot::ClearGraphics();
  ui::ShowMessage("");
  forms::DrawInputScreen(state.form);
  viewError = nullptr;
  try {
    DrawView();
  } catch (const platform::RealRangeError& error) {
    viewError = error.what();
  }
  platform::Text80 message;
  for (int i = 0; i < ui::MessageIndent(state.mainMenu); ++i) message.push_back(' ');
  message += Summary(ui::MessageRoom(state.mainMenu)).view();
  ui::ShowMessage(message);
}

int RunProgram() { return shell::RunProgram(kBanner, &SetUp, &RunPass); }

void ResetProgram() {
  state = State{};
  for (Pass* pass : {&current, &kept}) {
    pass->number = 0;
    pass->parameters = Parameters{};
    pass->measured = 0;
    pass->stopped = false;
    pass->rangeError = false;
    pass->rangeText = "";
  }
  SetProjectileObserver(nullptr);
  SetRowObserver(nullptr, nullptr);
  SetPassObserver(nullptr, nullptr);
  WatchBeam(nullptr);
  viewError = nullptr;
  ResetWorkers();
}

}  // namespace analysis
