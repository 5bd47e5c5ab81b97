// DESCRIPTION: the beam integrated on all the machine's processors. The start points follow
// one another on the calling thread, as in the one-processor beam; the projectiles from
// them are independent, so worker threads integrate them into a ring of tables of their own
// while the calling thread shows them in projectile order, each copied into the module's
// tables first. Pictures, observed rows, the overflow report and the module state left
// behind are those of the one-processor beam.
#pragma once

namespace sim {

// The number of worker threads: a count of 0 or more, or -1 (the initial value) for one per
// usable processor but one (the calling thread integrates too, while it would wait), at most
// eight, none on a machine of one. Takes effect at the next
// StartBeamWorkers. Where no thread can be started, there are none.
void SetBeamWorkerCount(int count);

// The workers and their tables made, by the setting, unless they are running already in that
// number: once, at start-up, so that a pass allocates nothing.
void StartBeamWorkers();

// The workers running now.
int BeamWorkersRunning();

// Whether a beam of that many projectiles goes over the workers: there are two of them or
// more, and the beam has more than a few projectiles.
bool BeamTakesWorkers(int projectiles);

// The beam loop over the workers, from element 1 of the module's tables as SetInitialState
// left it (`startValid`, its result). `show(valid)` is called for each projectile in order,
// with the tables, projectileIndex, stepIndex, fx and fy as the one-processor loop has them
// then. Returns the first projectile that met a result beyond the range of Real, or the one
// whose start point could not be computed, 0 when there was none.
int RunBeamOnWorkers(bool startValid, void (*show)(int valid));

// Workers stopped and joined, the setting back to -1.
void ResetBeamWorkers();

}  // namespace sim
