// DESCRIPTION: the 2D Scattering Program as the list of programs has it: its menu, its data
// file, its form's names in the page's address, its Help and what its --help says it is.
#include "scattering/observers.h"
#include "scattering/parameter_screen.h"
#include "scattering/program.h"
#include "scattering/reset.h"
#include "scattering/simulation.h"
#include "scattering/trajectory_csv.h"

namespace scattering {
namespace {

constexpr const shell::DataFile* kDataFiles[] = {&kTrajectoryFile};

// The user's guide (docs/USER.md) and the manual page say the same, line for line
// (tests/help_test.cpp).
constexpr const char* kHelp =
    "The form\n"
    "Typing overwrites the character under the cursor: typing 5 over \"-10\" gives \"510\".\n"
    "Del pulls the rest of the field left over the character under the cursor, Backspace over "
    "the character before it; Ins opens a blank at the cursor and the last character falls "
    "off.\n"
    "Tab, or Right past the end, goes to the next field; Shift+Tab, or Left at the start, to "
    "the previous one; Up and Down go a row up or down.\n"
    "Enter plots the beam (so do F1 to F10, PgUp, PgDn, Home and End); Esc quits.\n"
    "A click or a tap on a field puts the cursor there.\n"
    "\n"
    "The menu\n"
    "New Data (N) shows the form again with the values kept; QUIT (Q) ends the program.\n"
    "Enter takes the item shown selected, the arrows move the selection, F1 shows the banner.\n"
    "\n"
    "The seven force fields\n"
    "Case 1: an attractive Gaussian well.\n"
    "Case 2: an attractive inverse-square force with a linear core.\n"
    "Case 3: a wide well with a narrow repulsive core.\n"
    "Case 4: case 1 on the squared coordinates.\n"
    "Case 5: a repulsive Gaussian hill.\n"
    "Case 6: a linear spring.\n"
    "Case 7: a field symmetric under exchanging x and y.\n"
    "\n"
    "The numbers\n"
    "The case is meant to be 1 to 7 and the beam 2 to 20 projectiles: these are hints, nothing "
    "checks them.\n"
    "The mass is in kg and dt in s; x0 (the start) and y0 (the half-width of the beam) in m, in "
    "a plot from -10 to 10 m; vx and vy in m/s.\n";

}  // namespace

const shell::Program kProgram{
    .name = "scattering",
    .run = &RunProgram,
    .reset = &ResetSimulation,
    .title = "2D Scattering Program",
    .menu = kMenuItems,
    .dataFiles = kDataFiles,
    .params = kParameterNames,
    .help = kHelp,
    .about = "The 2D Scattering Program in a window; with no options it starts as it always has.\n",
    .setWorkers = &SetBeamWorkerCount,
    .watchBeam = &SetBeamProgressObserver,
};

}  // namespace scattering
