// DESCRIPTION: the beam over worker threads: start points in order on the calling thread,
// trajectories on the workers, each shown in order from a ring of tables.
#include "physics/beam_workers.h"

#include <algorithm>
#include <cfenv>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace physics {

namespace {

// Beams of up to this many projectiles stay on the calling thread: handing them over would
// cost about what it saves.
constexpr int kFewProjectiles = 2;

// Drawing a projectile takes about a sixth of the time its integration takes, so beyond about
// six workers the thread that draws sets the pace of a beam; more would only cost their
// start-up (a sixth of a millisecond each, most of a short run of the replay tool).
constexpr int kMostWorkers = 8;

// One projectile's tables in the ring.
struct Slot {
  DataVector t, x, y, vx, vy, ax, ay;
  Real fx, fy;
  bool integrate = false;  // false: an invalid start state, shown as its start point alone
  int valid = 0;
  std::int16_t step = 0;
  int finished = 0;  // the projectile whose tables are complete here; under the mutex

  TrajectoryTables Tables() { return {&t, &x, &y, &vx, &vy, &ax, &ay}; }

  void Start(const StartPoint& s) {
    WriteStart(s, Tables());
    fx = s.fx;
    fy = s.fy;
  }
};

// The worker threads and the ring. Why a mutex and two condition variables: a projectile
// takes tens of microseconds, so one lock per projectile handed over or finished costs
// nothing that shows, and a waiting thread is blocked in the kernel, never spinning: idle
// workers wake nobody and cost nothing while the program waits for a key.
}  // namespace

class BeamWorkers::Ring {
 public:
  ~Ring() { Stop(); }

  int Running() const { return static_cast<int>(threads_.size()); }

  void Start(int count) {
    if (count == Running()) return;
    Stop();
    if (count <= 0) return;
    slots_.resize(static_cast<std::size_t>(2 * count + 2));
    try {
      for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No threads here (a build without them): the beam runs on the calling thread.
      Stop();
    }
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    slots_.clear();
    slots_.shrink_to_fit();
    stop_ = false;
  }

  int Run(const Beam& beam, StartPoint& start, bool startValid,
          void (*show)(void* context, const Integrated& projectile), void* context);

 private:
  void Work();
  void IntegrateNext(std::unique_lock<std::mutex>& lock);  // the next projectile not yet taken
  void Publish(int issued);
  void WaitFor(int projectile, Slot& slot);
  void Drain();  // every projectile handed over finished, the counts back to 0

  // A beam left early (by an exception from `show`) drains the ring first.
  class DrainOnExit {
   public:
    explicit DrainOnExit(Ring& workers) : workers_(workers) {}
    ~DrainOnExit() { workers_.Drain(); }
    DrainOnExit(const DrainOnExit&) = delete;
    DrainOnExit& operator=(const DrainOnExit&) = delete;

   private:
    Ring& workers_;
  };

  std::mutex mutex_;
  std::condition_variable work_;  // workers wait here for a projectile to integrate
  std::condition_variable done_;  // the showing thread waits here for the next projectile
  std::vector<std::thread> threads_;
  std::vector<Slot> slots_;
  // Under the mutex: projectiles of the beam handed over, taken by a worker, finished; the
  // one the showing thread waits for (0: none); the floating-point environment and the body
  // and step of the beam.
  int issued_ = 0, claimed_ = 0, finished_ = 0, awaited_ = 0;
  bool draining_ = false;
  bool stop_ = false;
  std::fenv_t environment_{};
  Body body_;
  Real dt_;
};

namespace {

Slot& SlotOf(std::vector<Slot>& slots, int projectile) {
  return slots[static_cast<std::size_t>(projectile - 1) % slots.size()];
}

}  // namespace

void BeamWorkers::Ring::IntegrateNext(std::unique_lock<std::mutex>& lock) {
  const int projectile = ++claimed_;
  Slot& slot = SlotOf(slots_, projectile);
  const std::fenv_t environment = environment_;
  const Body body = body_;
  const Real dt = dt_;
  lock.unlock();
  // The same arithmetic as the showing thread's: precision and rounding are per thread.
  std::fesetenv(&environment);
  slot.valid = slot.integrate ? IntegrateTrajectory(body, dt, slot.Tables(), slot.step) : 1;
  lock.lock();
  slot.finished = projectile;
  ++finished_;
  if (awaited_ == projectile || draining_) done_.notify_one();
}

void BeamWorkers::Ring::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stop_ || claimed_ < issued_; });
    if (stop_) return;
    IntegrateNext(lock);
  }
}

void BeamWorkers::Ring::Publish(int issued) {
  int added;
  {
    const std::lock_guard lock(mutex_);
    added = issued - issued_;
    issued_ = issued;
  }
  if (added == 1) {
    work_.notify_one();
  } else if (added > 1) {
    work_.notify_all();
  }
}

void BeamWorkers::Ring::WaitFor(int projectile, Slot& slot) {
  std::unique_lock lock(mutex_);
  // Rather than wait, the showing thread integrates projectiles no worker has taken yet. Only
  // it hands projectiles over, so once none is left it waits for the one it shows next.
  while (slot.finished != projectile && claimed_ < issued_) IntegrateNext(lock);
  awaited_ = projectile;
  done_.wait(lock, [&] { return slot.finished == projectile; });
  awaited_ = 0;
}

void BeamWorkers::Ring::Drain() {
  std::unique_lock lock(mutex_);
  issued_ = claimed_;  // nothing more is taken
  draining_ = true;
  done_.wait(lock, [this] { return finished_ == claimed_; });
  draining_ = false;
  issued_ = claimed_ = finished_ = awaited_ = 0;
}

int BeamWorkers::Ring::Run(const Beam& beam, StartPoint& start, bool startValid,
                           void (*show)(void* context, const Integrated& projectile),
                           void* context) {
  {
    const std::lock_guard lock(mutex_);
    std::fegetenv(&environment_);
    body_ = beam.body;
    dt_ = beam.dt;
  }
  const DrainOnExit drain(*this);
  const int count = beam.projectiles;
  const int ring = static_cast<int>(slots_.size());
  StartPoint next = start;
  int issued = 0;    // projectiles whose start point is in the ring
  int last = 0;      // the last projectile of the beam, once known
  bool cut = false;  // the beam ends at `last` because the start point after it failed
  int firstFault = 0;
  for (int shown = 1;; ++shown) {
    // The start points follow one another here, as far ahead as the ring has room.
    while (last == 0 && issued - (shown - 1) < ring) {
      const int projectile = ++issued;
      Slot& slot = SlotOf(slots_, projectile);
      slot.Start(next);
      slot.integrate = projectile > 1 || startValid;
      slot.finished = 0;
      const bool moved = count >= 2 && AdvanceStartPoint(beam.body, beam.y0, count, next);
      if (projectile >= count || !moved) {
        last = projectile;
        cut = projectile < count;
      }
    }
    Publish(issued);

    Slot& slot = SlotOf(slots_, shown);
    WaitFor(shown, slot);
    show(context,
         Integrated{shown, slot.valid, slot.integrate, slot.step, slot.Tables(), slot.fx, slot.fy});
    if (slot.valid < kTimePoints && firstFault == 0) firstFault = shown;
    if (shown == last) break;
  }
  // The start point moved on after the last projectile, as in the one-thread beam.
  start = next;
  if (cut && firstFault == 0) firstFault = last + 1;
  return firstFault;
}

BeamWorkers::BeamWorkers() : ring_(std::make_unique<Ring>()) {}

BeamWorkers::~BeamWorkers() = default;

void BeamWorkers::SetCount(int count) { setting_ = std::max(count, -1); }

void BeamWorkers::Start() {
  int count = setting_;
  if (count < 0) {
    // The showing thread integrates too while it would wait: one worker fewer than processors.
    const int processors = platform::UsableProcessors();
    count = std::clamp(processors - 1, 0, kMostWorkers);
  }
  ring_->Start(count);
}

int BeamWorkers::Running() const { return ring_->Running(); }

bool BeamWorkers::Takes(int projectiles) const {
  return ring_->Running() > 0 && projectiles > kFewProjectiles;
}

int BeamWorkers::Run(const Beam& beam, StartPoint& start, bool startValid,
                     void (*show)(void* context, const Integrated& projectile), void* context) {
  return ring_->Run(beam, start, startValid, show, context);
}

void BeamWorkers::Reset() {
  ring_->Stop();
  setting_ = -1;
}

}  // namespace physics
