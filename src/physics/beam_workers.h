// DESCRIPTION: a beam integrated on all the machine's processors. The start points follow one
// another on the calling thread, as in the one-processor beam; the projectiles from them are
// independent, so worker threads integrate them into a ring of tables of their own while the
// calling thread shows them in projectile order. What is shown, and in which order, is what
// the one-processor beam shows.
#pragma once

#include <cstdint>
#include <vector>

#include "physics/beam.h"
#include "physics/integrate.h"
#include "physics/ordered_workers.h"

namespace physics {

// One beam: its body, step and projectiles, and the half-width y0 that spaces their starts.
struct Beam {
  Body body;
  Real dt;
  double y0 = 0.0;
  int projectiles = 0;
};

// A projectile of the beam once it is integrated, as the worker left it.
struct Integrated {
  int projectile;                  // from 1
  int valid;                       // valid time points (1 for a start point not integrated)
  bool integrated;                 // false: an invalid start state, element 1 alone holds it
  std::int16_t step;               // the time point the integration ended on
  const TrajectoryTables& tables;  // its tables, valid until `show` returns
  Real fx, fy;                     // the force at its start point
};

// The workers (OrderedWorkers) and their ring of tables. Owned by a program; none of it is
// shared.
class BeamWorkers {
 public:
  BeamWorkers();
  ~BeamWorkers();
  BeamWorkers(const BeamWorkers&) = delete;
  BeamWorkers& operator=(const BeamWorkers&) = delete;

  // The number of worker threads: a count of 0 or more, or -1 (the initial value) for one
  // per usable processor but one (the calling thread integrates too, while it would wait), at
  // most eight, none on a machine of one. Takes effect at the next Start. Where no thread can
  // be started, there are none.
  void SetCount(int count);

  // The workers and their tables made, by the setting, unless they are running already in
  // that number: once, at start-up, so that a beam allocates nothing.
  void Start();

  // The workers running now.
  int Running() const;

  // Whether a beam of that many projectiles goes over the workers: there are two of them or
  // more, and the beam has more than a few projectiles.
  bool Takes(int projectiles) const;

  // The beam from `start` (as SetInitialState left it; `startValid`, its result): `show` is
  // called for each projectile in order, on the calling thread. `start` is left where the
  // start point moved after the last projectile, as the one-processor beam leaves it. Returns
  // the first projectile that met a result beyond the range of Real, or the one whose start
  // point could not be computed, 0 when there was none. An exception from `show` ends the
  // beam, every projectile handed over finished first.
  int Run(const Beam& beam, StartPoint& start, bool startValid,
          void (*show)(void* context, const Integrated& projectile), void* context);

  // Workers stopped and joined, the setting back to -1.
  void Reset();

  struct Slot;  // one projectile's tables in the ring

 private:
  OrderedWorkers workers_;
  std::vector<Slot> slots_;
};

}  // namespace physics
