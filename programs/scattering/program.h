// The program entry: start-up once, then passes of the main loop until Esc or QUIT.
#pragma once

#include "platform/text.h"
#include "scattering/observers.h"
#include "screen/shell/program.h"
#include "screen/ui/menu.h"

namespace scattering {

// Runs the 2D Scattering Program on the installed backend and returns its exit status (0 on
// every way out; the program end is caught here).
int RunProgram();

// The menu shown at the end of each pass: "New Data" and "QUIT".
extern ui::MenuBar mainMenu;

// The menu's captions, items 1 and 2.
inline constexpr const char* kMenuItems[] = {"New Data", "QUIT"};

// The two items of kMenuItems, the first selected.
void BuildMenu();

// Viewport 1 (55 % to 95 % of the width, 10 % to 90 % of the height) and scale 1 (-10 to 10 m
// both ways), scale 1 selected.
void SetUpPlotArea();

// Viewport 1 opened, axes with a tic every 2 m, the title "y vs. x", all in colour 10; the
// message bar blanked.
void DrawPlotFrame();

// The beam of the current parameters, plotted in the current viewport: the start state, then
// every projectile integrated and drawn up to its last valid time point. Returns the first
// projectile that met a result beyond the range of Real, 0 when none did. A projectile whose
// start point cannot be computed ends the beam there: nothing after it can be placed.
int RunBeam();

// The text shown on the top bar when projectile `projectile` met a result beyond the range of
// numbers; indented so that it stands clear of the menu's buttons (ui::MessageIndent).
platform::Text80 OverflowMessage(int projectile);

// mainMenu, the pass count and the observers back to their initial values.
void ResetProgram();

// The program as the list of programs has it: "scattering", its title, run and reset, the
// trajectory CSV (--trajectories), the beam's workers and its command line in a window.
extern const shell::Program kProgram;

}  // namespace scattering
