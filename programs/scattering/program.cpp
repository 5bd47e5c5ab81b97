// DESCRIPTION: the program entry and its main loop: start-up once, then passes of parameter
// screen, beam and menu until Esc or QUIT.
#include "scattering/program.h"

#include "platform/graph.h"
#include "platform/real.h"
#include "platform/services.h"
#include "scattering/parameter_screen.h"
#include "scattering/simulation.h"
#include "scattering/state.h"
#include "screen/forms/field_values.h"
#include "screen/plot/axes.h"
#include "screen/plot/graphics.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"

namespace scattering {

using platform::operator""_ext;

ui::MenuBar mainMenu;

namespace {

constexpr std::int16_t kFrameColor = 10;       // light green: outline, axes, tics, title
constexpr std::int16_t kTrajectoryColor = 14;  // yellow dots
constexpr std::int16_t kQuitItem = 2;

// The banner on F1 in the menu, after the product name.
constexpr const char* kBanner = "2D Scattering Program - press any key";

int passNumber = 0;

using platform::formula::R;

// One pass: parameter screen, beam, menu. False when the program is to end.
bool RunPass() {
  ++passNumber;
  if (!shell::StartPass(paramScreen, &ReadParameters)) {
    plot::CloseGraphics();
    platform::Halt(0);
  }
  DrawPlotFrame();
  const int fault = RunBeam();
  ObserveBeamEnd(passNumber);
  if (fault != 0) ui::ShowMessage(OverflowMessage(fault));
  ui::RunMenu(mainMenu);
  return mainMenu.chosen != kQuitItem;
}

// The projectile in the tables, observed and drawn up to its last valid time point; then the
// machine may show the beam as it grows and see to its window (or end the program, closed).
// In the page that is where the program gives the browser its turn: the sleep is reached only
// through RunBeam -> ShowProjectile -> platform::DuringWork -> WebBackend::DuringWork, never
// from the arithmetic (IntegrateTrajectory and below) or the raster (PlotData and below).
void ShowProjectile(int valid) {
  ObserveProjectile(passNumber, projectileIndex, valid);
  platform::SetColor(kTrajectoryColor);
  plot::PlotData(yData, xData, static_cast<std::int16_t>(valid), '.');
  ObserveBeamProgress(projectileIndex, numProjectiles);
  platform::DuringWork();
}

// Start-up, once: the parameter screen, the menu, the plot area and the beam's workers.
void SetUp() {
  BuildParameterScreen();
  BuildMenu();
  SetUpPlotArea();
  StartBeamWorkers();
}

}  // namespace

int RunBeam() {
  bool startValid = SetInitialState();
  if (numProjectiles < 1) return 0;
  if (BeamTakesWorkers(numProjectiles)) return RunBeamOnWorkers(startValid, &ShowProjectile);
  int firstFault = 0;
  for (projectileIndex = 1; projectileIndex <= numProjectiles; ++projectileIndex) {
    // An invalid start state still has a valid position: its point is drawn alone.
    const int valid = startValid ? IntegrateTrajectory() : 1;
    ShowProjectile(valid);
    if (valid < kTimePoints && firstFault == 0) firstFault = projectileIndex;
    // The start point moves on after every projectile, the last one included, though the point
    // after the last is never shown (a fault there has nothing to stop). A beam of one has no
    // spacing, which would divide by 0: its start point stays.
    const bool moved = numProjectiles >= 2 && AdvanceStartPoint();
    if (!AnotherProjectileFollows()) break;
    if (!moved) {
      if (firstFault == 0) firstFault = projectileIndex + 1;
      break;
    }
    startValid = true;
  }
  return firstFault;
}

void BuildMenu() { shell::SetMenu(mainMenu, kMenuItems); }

void SetUpPlotArea() {
  plot::DefineViewport(1, R(0.55_ext), R(0.95_ext), R(0.1_ext), R(0.9_ext));
  plot::DefineScale(1, R(-10), R(10), R(-10), R(10));
  plot::SelectScale(1);
}

void DrawPlotFrame() {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(1);
  plot::DrawAxes(R(0), R(0), R(2), R(2));
  plot::PutLabel(4, "y vs. x");
  ui::ShowMessage("");
}

platform::Text80 OverflowMessage(int projectile) {
  // Clear of the menu's buttons, which stay on the bar while the menu waits beside the report.
  platform::Text80 message;
  for (int i = 0; i < ui::MessageIndent(mainMenu); ++i) message.push_back(' ');
  message += "Overflow in projectile ";
  message += ui::RealToText(Real::FromInt(projectile), 2, 0).view();
  message += ": check mass and dt";
  return message;
}

int RunProgram() { return shell::RunProgram(kBanner, &SetUp, &RunPass); }

void ResetProgram() {
  mainMenu = ui::MenuBar{};
  ResetObservers();
  passNumber = 0;
}

}  // namespace scattering
