// DESCRIPTION: the start point of each projectile of the beam: element 1 of the tables.
#pragma once

namespace sim {

// Element 1 of the seven tables for the first projectile, at (x0, y0) with velocity
// (vx0, vy0) at time 0, with the force there in fx, fy and the accelerations fx / mass,
// fy / mass. Returns false when a value is beyond the range of Real (a mass of 0, for
// instance); element 1 then holds the start state with accelerations 0.
bool SetInitialState();

// True while projectileIndex has not reached numProjectiles: another projectile of the beam
// is still to be integrated from the start point.
bool AnotherProjectileFollows();

// Moves element 1 on to the next projectile of the beam: y(1) is lowered by 2 y0 /
// (numProjectiles - 1), and the force and the accelerations are computed at the new point.
// The beam loop calls it after every projectile, the last one included, but not for a beam of
// one projectile, whose spacing would be a division by 0. Returns false, changing nothing,
// when a value is beyond the range of Real (as it does for a beam of one).
bool AdvanceStartPoint();

}  // namespace sim
