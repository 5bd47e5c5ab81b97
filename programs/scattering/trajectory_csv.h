// The trajectories of a run as CSV, one row per time point of every projectile integrated:
// pass,projectile,i,t,x,y,vx,vy,ax,ay, the values as %.17g of their exact value. Written by the
// replay tool, the program in its window (--trajectories) and the page, row for row the same.
#pragma once

#include <string>

#include "screen/shell/csv_recorder.h"

namespace scattering {

// The first line of the file, with its line end.
inline constexpr const char* kTrajectoryCsvHeader = "pass,projectile,i,t,x,y,vx,vy,ax,ay\n";

// The rows of the projectile just integrated (from the trajectory tables), each with its line
// end: points 1 to validPoints of pass `pass`, projectile `projectile`.
std::string TrajectoryCsvRows(int pass, int projectile, int validPoints);

// The program's observers (scattering/observers.h) set to write each projectile's rows into the
// recorder and to end a unit at each complete beam; nullptr: cleared.
void AttachTrajectories(shell::RowSink* recorder);

// The trajectory CSV of a run (--trajectories), for a shell::CsvRecorder: a beam counts once it
// is complete; the rows of a beam cut short by the program's end are taken back before the file
// is put at its name.
inline constexpr shell::DataFile kTrajectoryFile{
    "trajectories",
    kTrajectoryCsvHeader,
    &AttachTrajectories,
    "the projectiles of the scattering program",
    "projectiles",
    "write every beam of the run",
    "one row per time point of every projectile, the values with 17 significant digits of the "
    "exact value."};

}  // namespace scattering
