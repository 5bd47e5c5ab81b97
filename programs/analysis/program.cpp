// DESCRIPTION: Scattering Analysis as the list of programs has it: its menu, its data file
// (--data: one row a projectile of every measured pass; see analysis/data_csv.h), its form's
// names in the page's address, its Help and what its --help says it is.
#include "analysis/analysis.h"
#include "analysis/data_csv.h"

namespace analysis {
namespace {

constexpr const shell::DataFile* kDataFiles[] = {&kDataFile};

constexpr const char* kHelp =
    "The form\n"
    "Case (1-7): the force field, one of the seven of the 2D Scattering Program.\n"
    "m: the projectile's mass, kg; v: its speed, m/s, along x from the start.\n"
    "bMin and bMax: the smallest and the largest impact parameter, m; n: the projectiles, 2 to "
    "10000, spread evenly from bMin to bMax.\n"
    "dt: the time step, s; x0: the start, m, -14.15 or less (outside the force square).\n"
    "Step cap: the Runge-Kutta steps a projectile may take, 1 to 1000000; Path of projectile: "
    "the one whose path the Path view draws, 1 to n.\n"
    "Enter measures the beam; a field that cannot be taken is named on the top bar, with the "
    "cursor on it; Esc quits.\n"
    "\n"
    "The menu\n"
    "New Data (N) shows the form again with the values kept; QUIT (Q) ends the program.\n"
    "The middle item shows the next view: Cross sect (C), the cross-section beside "
    "Rutherford's; Path (P), the chosen projectile's path; Theta vs b (T), the deflection "
    "angle against the impact parameter.\n";

}  // namespace

const shell::Program kProgram{
    .name = "analysis",
    .run = &RunProgram,
    .reset = &ResetProgram,
    .title = "Scattering Analysis",
    .menu = kMenuItems,
    .dataFiles = kDataFiles,
    .params = kParameterNames,
    .help = kHelp,
    .about =
        "Scattering Analysis: the deflection angle against the impact parameter, the\n"
        "cross-section beside Rutherford's and the energy check, in a window.\n",
};

}  // namespace analysis
