// DESCRIPTION: the scattering program's simulation routines, each on the program's own state
// (scattering/state.h) and computed by the physics library: the force of the selected case,
// the Runge-Kutta step, one trajectory into the seven tables, the beam's start points and its
// workers.
#pragma once

#include <cstdint>

#include "physics/integrate.h"
#include "platform/real.h"

namespace scattering {

using physics::AxisPair;
using physics::TrajectoryTables;

// The force on a projectile at (x, y) for the selected caseNumber, in newtons when the mass is
// in kg (physics::ComputeForce).
void ComputeForce(double x, double y, double vx, double vy, double t, platform::Real& Fx,
                  platform::Real& Fy);

// The time rates of the state X = (x, vx), Y = (y, vy) at time t, with the current mass and
// caseNumber. Throws platform::RealRangeError when a quotient is beyond Real.
void Derivatives(AxisPair X, AxisPair Y, platform::Real t, AxisPair& dX, AxisPair& dY);

// One step of length dt from (x, y, vx, vy) at time t to the next time point, with the
// acceleration there, with the current mass and caseNumber. Throws platform::RealRangeError
// when a stored value is beyond Real; the results are then left unspecified.
void RungeKuttaStep(platform::Real x, platform::Real y, platform::Real vx, platform::Real vy,
                    platform::Real t, platform::Real dt, platform::Real& xNew, platform::Real& yNew,
                    platform::Real& vxNew, platform::Real& vyNew, platform::Real& tNew,
                    platform::Real& axNew, platform::Real& ayNew);

// Fills elements 2 to 200 of the seven tables from element 1, one step per element, stepIndex
// counting the steps, and returns the number of valid time points: 200, or k < 200 when step
// k + 1 met a value beyond the range of Real (elements k + 1 to 200 are then cleared to 0).
int IntegrateTrajectory();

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

// ---- the beam on all the machine's processors (physics::BeamWorkers, the program's own) ----

// The number of worker threads: a count of 0 or more, or -1 (the initial value) for one per
// usable processor but one, at most eight. Takes effect at the next StartBeamWorkers.
void SetBeamWorkerCount(int count);

// The workers and their tables made, by the setting: once, at start-up.
void StartBeamWorkers();

// The workers running now.
int BeamWorkersRunning();

// Whether a beam of that many projectiles goes over the workers.
bool BeamTakesWorkers(int projectiles);

// The beam loop over the workers, from element 1 of the tables as SetInitialState left it
// (`startValid`, its result). `show(valid)` is called for each projectile in order, with the
// tables, projectileIndex, stepIndex, fx and fy as the one-processor loop has them then.
// Returns the first projectile that met a result beyond the range of Real, or the one whose
// start point could not be computed, 0 when there was none.
int RunBeamOnWorkers(bool startValid, void (*show)(int valid));

// Workers stopped and joined, the setting back to -1.
void ResetBeamWorkers();

}  // namespace scattering
