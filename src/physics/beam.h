// DESCRIPTION: where each projectile of a beam starts: element 1 of its trajectory tables, and
// the force there.
#pragma once

#include "physics/integrate.h"

namespace physics {

// Element 1 of the seven tables, and the force there (N): where one projectile starts.
struct StartPoint {
  Real t, x, y, vx, vy, ax, ay, fx, fy;
};

// The first projectile's start: at (x0, y0) with velocity (vx0, vy0) at time 0, the force
// there in fx, fy and the accelerations fx / mass, fy / mass. Returns false when a value is
// beyond the range of Real (a mass of 0, for instance); `start` then holds the start state
// with accelerations 0 (and the force, where it could be computed). The four doubles are
// exact Reals.
bool SetInitialState(const Body& body, double x0, double y0, double vx0, double vy0,
                     StartPoint& start);

// The next projectile's start: y lowered by 2 y0 / (projectiles - 1), the force and the
// accelerations computed at the new point. Returns false, changing nothing, when a value is
// beyond the range of Real (as it is for a beam of one projectile, which has no spacing).
bool AdvanceStartPoint(const Body& body, double y0, int projectiles, StartPoint& start);

// Element 1 of the tables from the start point.
void WriteStart(const StartPoint& start, const TrajectoryTables& tables);

// The start point in element 1 of the tables, with the force fx, fy there.
StartPoint ReadStart(const TrajectoryTables& tables, Real fx, Real fy);

}  // namespace physics
