// The trajectories of a run as CSV, one row per time point of every projectile integrated:
// pass,projectile,i,t,x,y,vx,vy,ax,ay, the values as %.17g of their exact value. Written by the
// replay tool and by the program in its window (--trajectories), row for row the same.
#pragma once

#include <string>

namespace sim {

// The first line of the file, with its line end.
inline constexpr const char* kTrajectoryCsvHeader = "pass,projectile,i,t,x,y,vx,vy,ax,ay\n";

// The rows of the projectile just integrated (from the trajectory tables), each with its line
// end: points 1 to validPoints of pass `pass`, projectile `projectile`.
std::string TrajectoryCsvRows(int pass, int projectile, int validPoints);

}  // namespace sim
