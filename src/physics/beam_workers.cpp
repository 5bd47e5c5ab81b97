// DESCRIPTION: the beam over worker threads (physics::OrderedWorkers): start points in order
// on the calling thread, trajectories on the workers, each shown in order from a ring of
// tables.
#include "physics/beam_workers.h"

#include <vector>

namespace physics {

namespace {

// Beams of up to this many projectiles stay on the calling thread: handing them over would
// cost about what it saves.
constexpr int kFewProjectiles = 2;

}  // namespace

// One projectile's tables in the ring.
struct BeamWorkers::Slot {
  DataVector t, x, y, vx, vy, ax, ay;
  Real fx, fy;
  bool integrate = false;  // false: an invalid start state, shown as its start point alone
  int valid = 0;
  std::int16_t step = 0;

  TrajectoryTables Tables() { return {&t, &x, &y, &vx, &vy, &ax, &ay}; }

  void Start(const StartPoint& s) {
    WriteStart(s, Tables());
    fx = s.fx;
    fy = s.fy;
  }
};

namespace {

// A beam's run over the workers: its start points, which follow one another as the jobs are
// set up, and what the one-processor beam reports.
struct BeamRun {
  const Beam& beam;
  std::vector<BeamWorkers::Slot>& slots;
  StartPoint next;
  bool startValid;
  bool cut = false;  // the beam ends early because the start point after its last failed
  int firstFault = 0;
};

bool Prepare(void* run, int projectile, int slot) {
  BeamRun& r = *static_cast<BeamRun*>(run);
  BeamWorkers::Slot& s = r.slots[static_cast<std::size_t>(slot)];
  s.Start(r.next);
  s.integrate = projectile > 1 || r.startValid;
  const bool moved = r.beam.projectiles >= 2 &&
                     AdvanceStartPoint(r.beam.body, r.beam.y0, r.beam.projectiles, r.next);
  if (!moved && projectile < r.beam.projectiles) r.cut = true;
  return moved;
}

void Integrate(void* run, int /*projectile*/, int slot) {
  const BeamRun& r = *static_cast<const BeamRun*>(run);
  BeamWorkers::Slot& s = r.slots[static_cast<std::size_t>(slot)];
  s.valid = s.integrate ? IntegrateTrajectory(r.beam.body, r.beam.dt, s.Tables(), s.step) : 1;
}

}  // namespace

BeamWorkers::BeamWorkers() = default;

BeamWorkers::~BeamWorkers() = default;

void BeamWorkers::SetCount(int count) { workers_.SetCount(count); }

void BeamWorkers::Start() {
  workers_.Start();
  slots_.resize(static_cast<std::size_t>(workers_.Running() > 0 ? workers_.RingSize() : 0));
}

int BeamWorkers::Running() const { return workers_.Running(); }

bool BeamWorkers::Takes(int projectiles) const {
  return workers_.Running() > 0 && projectiles > kFewProjectiles;
}

int BeamWorkers::Run(const Beam& beam, StartPoint& start, bool startValid,
                     void (*show)(void* context, const Integrated& projectile), void* context) {
  if (slots_.empty()) slots_.resize(1);  // no workers: the one slot of the calling thread
  BeamRun run{beam, slots_, start, startValid, false, 0};
  const OrderedJobs jobs{&run, &Prepare, &Integrate};
  int last = 0;
  {
    OrderedRun projectiles(workers_, jobs, beam.projectiles);
    for (int projectile; (projectile = projectiles.Next()) != 0;) {
      Slot& s = slots_[static_cast<std::size_t>(projectiles.SlotOf(projectile))];
      show(context, Integrated{projectile, s.valid, s.integrate, s.step, s.Tables(), s.fx, s.fy});
      if (s.valid < kTimePoints && run.firstFault == 0) run.firstFault = projectile;
      last = projectile;
    }
  }
  // The start point moved on after the last projectile, as in the one-thread beam.
  start = run.next;
  if (run.cut && run.firstFault == 0) run.firstFault = last + 1;
  return run.firstFault;
}

void BeamWorkers::Reset() {
  workers_.Reset();
  slots_.clear();
  slots_.shrink_to_fit();
}

}  // namespace physics
