// DESCRIPTION: the jobs over worker threads: set up in order on the calling thread, done on
// the workers, each taken back in order from the caller's ring of slots.
#include "physics/ordered_workers.h"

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

// Taking a job back (drawing a projectile, say) costs about a sixth of the time doing it
// takes, so beyond about six workers the calling thread sets the pace; more would only cost
// their start-up (a sixth of a millisecond each, most of a short run of the replay tool).
constexpr int kMostWorkers = 8;

}  // namespace

// The worker threads. Why a mutex and two condition variables: a job takes tens of
// microseconds, so one lock per job handed over or finished costs nothing that shows, and a
// waiting thread is blocked in the kernel, never spinning: idle workers wake nobody and cost
// nothing while the program waits for a key.
class OrderedWorkers::Pool {
 public:
  ~Pool() { Stop(); }

  int Running() const { return static_cast<int>(threads_.size()); }
  int RingSize() const { return static_cast<int>(std::max<std::size_t>(finished_.size(), 1)); }

  void Start(int count) {
    if (count == Running()) return;
    Stop();
    if (count <= 0) return;
    finished_.assign(static_cast<std::size_t>(2 * count + 2), 0);
    try {
      for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No threads here (a build without them): the jobs run on the calling thread.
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
    finished_.clear();
    finished_.shrink_to_fit();
    stop_ = false;
  }

  int SlotOf(int job) const {
    return finished_.empty() ? 0 : (job - 1) % static_cast<int>(finished_.size());
  }
  void Begin(const OrderedJobs& jobs);  // a run on the workers
  void Clear(int job);                  // the slot of a job about to be prepared
  void Publish(int issued);
  void WaitFor(int job);
  void Drain();  // every job handed over finished, the counts back to 0

 private:
  void Work();
  void DoNext(std::unique_lock<std::mutex>& lock);  // the next job not yet taken by a worker

  std::mutex mutex_;
  std::condition_variable work_;  // workers wait here for a job
  std::condition_variable done_;  // the calling thread waits here for the next job
  std::vector<std::thread> threads_;
  // Under the mutex: the job finished in each slot of the ring (0: none yet); the jobs of the
  // run handed over, taken by a worker, finished; the one the calling thread waits for (0:
  // none); the floating-point environment and the jobs of the run.
  std::vector<int> finished_;
  int issued_ = 0, claimed_ = 0, done_count_ = 0, awaited_ = 0;
  bool draining_ = false;
  bool stop_ = false;
  std::fenv_t environment_{};
  const OrderedJobs* jobs_ = nullptr;
};

void OrderedWorkers::Pool::DoNext(std::unique_lock<std::mutex>& lock) {
  const int job = ++claimed_;
  const int slot = SlotOf(job);
  const std::fenv_t environment = environment_;
  const OrderedJobs jobs = *jobs_;
  lock.unlock();
  // The same arithmetic as the calling thread's: precision and rounding are per thread.
  std::fesetenv(&environment);
  jobs.work(jobs.context, job, slot);
  lock.lock();
  finished_[static_cast<std::size_t>(slot)] = job;
  ++done_count_;
  if (awaited_ == job || draining_) done_.notify_one();
}

void OrderedWorkers::Pool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stop_ || claimed_ < issued_; });
    if (stop_) return;
    DoNext(lock);
  }
}

void OrderedWorkers::Pool::Publish(int issued) {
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

void OrderedWorkers::Pool::WaitFor(int job) {
  std::unique_lock lock(mutex_);
  const std::size_t slot = static_cast<std::size_t>(SlotOf(job));
  // Rather than wait, the calling thread does jobs no worker has taken yet (where the jobs let
  // it). Only it hands jobs over, so once none is left it waits for the one it takes next.
  while (jobs_->callerWorks && finished_[slot] != job && claimed_ < issued_) DoNext(lock);
  awaited_ = job;
  done_.wait(lock, [&] { return finished_[slot] == job; });
  awaited_ = 0;
}

void OrderedWorkers::Pool::Drain() {
  std::unique_lock lock(mutex_);
  issued_ = claimed_;  // nothing more is taken
  draining_ = true;
  done_.wait(lock, [this] { return done_count_ == claimed_; });
  draining_ = false;
  issued_ = claimed_ = done_count_ = awaited_ = 0;
  jobs_ = nullptr;
}

void OrderedWorkers::Pool::Begin(const OrderedJobs& jobs) {
  const std::lock_guard lock(mutex_);
  std::fegetenv(&environment_);
  jobs_ = &jobs;
}

void OrderedWorkers::Pool::Clear(int job) {
  // The slot's last job was taken already: no worker looks at it until it is handed over.
  finished_[static_cast<std::size_t>(SlotOf(job))] = 0;
}

// ---- a run ----

OrderedRun::OrderedRun(OrderedWorkers& workers, const OrderedJobs& jobs, int count)
    : workers_(workers), jobs_(jobs), count_(count) {
  if (workers_.Running() > 0) workers_.pool_->Begin(jobs_);
}

OrderedRun::~OrderedRun() {
  if (workers_.Running() > 0) workers_.pool_->Drain();
}

int OrderedRun::SlotOf(int job) const { return workers_.pool_->SlotOf(job); }

int OrderedRun::Next() {
  if (taken_ == last_ && last_ != 0) return 0;
  if (taken_ >= count_) return 0;
  OrderedWorkers::Pool& pool = *workers_.pool_;
  if (workers_.Running() == 0) {
    const int job = ++taken_;
    if (!jobs_.prepare(jobs_.context, job, 0) || job >= count_) last_ = job;
    jobs_.work(jobs_.context, job, 0);
    return job;
  }
  // The jobs are set up here, in order, as far ahead as the ring has room.
  const int ring = workers_.RingSize();
  while (last_ == 0 && issued_ - taken_ < ring) {
    const int job = ++issued_;
    pool.Clear(job);
    if (!jobs_.prepare(jobs_.context, job, pool.SlotOf(job)) || job >= count_) last_ = job;
  }
  pool.Publish(issued_);
  const int job = ++taken_;
  pool.WaitFor(job);
  return job;
}

OrderedWorkers::OrderedWorkers() : pool_(std::make_unique<Pool>()) {}

OrderedWorkers::~OrderedWorkers() = default;

void OrderedWorkers::SetCount(int count) { setting_ = std::max(count, -1); }

void OrderedWorkers::Start() {
  int count = setting_;
  if (count < 0) {
    // The calling thread works too while it would wait: one worker fewer than processors.
    const int processors = platform::UsableProcessors();
    count = std::clamp(processors - 1, 0, kMostWorkers);
  }
  pool_->Start(count);
}

int OrderedWorkers::Running() const { return pool_->Running(); }

int OrderedWorkers::RingSize() const { return pool_->RingSize(); }

void OrderedWorkers::Reset() {
  pool_->Stop();
  setting_ = -1;
}

}  // namespace physics
