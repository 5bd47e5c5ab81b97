// DESCRIPTION: Scattering Analysis as the list of programs has it: its menu, its data files
// (--data: one row a projectile of every measured pass; --bins: one row a bin of every pass;
// see analysis/data_csv.h), its form's names in the page's address, its Help and what its
// --help says it is.
#include "analysis/analysis.h"
#include "analysis/data_csv.h"

namespace analysis {
namespace {

// The CSV files of a run, each its option in a window and in the replay tool.
constexpr const shell::DataFile* kDataFiles[] = {&kDataFile, &kBinsFile};

constexpr const char* kHelp =
    "The form\n"
    "Case (1-7): the force field, one of the seven of the 2D Scattering Program.\n"
    "m: the projectile's mass, kg; v: its speed, m/s, along x from the start.\n"
    "bMin and bMax: the smallest and the largest impact parameter, m; n: the projectiles, 2 "
    "to 10000, spread evenly from bMin to bMax.\n"
    "dt: the time step, s; x0: the start, m, -14.15 or less (outside the force square).\n"
    "Step cap: the Runge-Kutta steps a projectile may take, 1 to 1000000; Path no.: the "
    "projectile whose path the Path E(t) view draws, 1 to n.\n"
    "tol: how far, in degrees, a point's error estimate may go for the point to be trusted, "
    "0.001 to 10; bin: the width of the cross-sections' bins, 1 to 30 degrees.\n"
    "Check dt/2 (Y/N): each projectile measured again with dt/2, which gives every point its "
    "error estimate; N: no point is called trusted or not.\n"
    "Unwrapped Theta: the deflection view shows Theta, the whole angle the velocity turned "
    "through (past -360 while orbiting); Narrow axes: the |theta| axis fitted to the data; "
    "Log dsigma axis: the cross-sections on a logarithmic axis; Keep last pass in grey: the "
    "pass before stays under the next.\n"
    "Enter measures the beam, the points appearing as they are measured (Esc stops, keeping "
    "them); a field that cannot be taken is named on the top bar, with the cursor on it; Esc "
    "quits.\n"
    "\n"
    "The menu\n"
    "New Data (N) shows the form again with the values kept; QUIT (Q) ends the program.\n"
    "The middle item shows the next view: Cross sect (C), dsigma/dtheta with counts and error "
    "bars beside Rutherford's; Sigma 3-D (S), dsigma/dOmega, the beam read as axially "
    "symmetric; Drift vs b (D), the energy drift against b; Path E(t) (P), the chosen "
    "projectile's path and its energy; Beam paths (B), every path; Theta vs b (T), the "
    "deflection angle against the impact parameter.\n"
    "\n"
    "The numbers\n"
    "A point is trusted when the projectile left the square and its error estimate, 16/15 of "
    "the difference between the dt and the dt/2 runs, is within tol; untrusted points have "
    "their own symbol, are left out of every cross-section, and the top bar counts them.\n"
    "The drift is the largest departure of the energy from its value on entering the square, "
    "over the incoming kinetic energy; none without a potential (cases 4 and 7) or with fewer "
    "than two points inside.\n"
    "--data and --bins write the measurements and the bins as CSV; the guide docs/ANALYSIS.md "
    "has lessons with their numbers.\n";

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
        "Scattering Analysis: the deflection angle against the impact parameter with an error\n"
        "estimate on every point, the cross-sections beside Rutherford's, the energy check and\n"
        "the paths, in a window.\n",
    .setWorkers = &SetWorkerCount,
    .watchBeam = &WatchBeam,
};

}  // namespace analysis
