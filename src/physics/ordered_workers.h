// DESCRIPTION: independent jobs done on all the machine's processors and handed back in order.
// Jobs are set up one after another on the calling thread, as far ahead as the caller's ring
// of slots has room; worker threads (and the calling thread, while it would wait) do them;
// the calling thread takes each back in the jobs' order. What is taken, and in which order,
// is what doing the jobs one by one on the calling thread gives.
#pragma once

#include <memory>

namespace physics {

// A run of jobs, numbered from 1. `prepare` and `take` run on the calling thread in the jobs'
// order; `work` runs on a worker thread, or on the calling thread, and touches nothing but
// what belongs to its job (its slot of the caller's ring, say) and what stays as it is for
// the whole run; it must not throw.
struct OrderedJobs {
  void* context = nullptr;
  // Job `job` set up in slot `slot` of the ring (0 to RingSize() - 1); false when it is the
  // last job (none follows it).
  bool (*prepare)(void* context, int job, int slot) = nullptr;
  void (*work)(void* context, int job, int slot) = nullptr;
  // Job `job` handed back, done; false stops the run after it. An exception ends the run as
  // well, every job handed over to a worker finished first.
  bool (*take)(void* context, int job, int slot) = nullptr;
};

// The workers. Owned by a program; none of it is shared.
class OrderedWorkers {
 public:
  OrderedWorkers();
  ~OrderedWorkers();
  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  // The number of worker threads: a count of 0 or more, or -1 (the initial value) for one
  // per usable processor but one (the calling thread works too, while it would wait), at most
  // eight, none on a machine of one. Takes effect at the next Start. Where no thread can be
  // started, there are none.
  void SetCount(int count);

  // The workers made, by the setting, unless they are running already in that number: once,
  // at start-up, so that a run allocates nothing.
  void Start();

  // The workers running now.
  int Running() const;

  // The slots of the ring the caller holds the jobs' data in: twice the workers and two, or
  // one without workers. Changes only at Start and Reset.
  int RingSize() const;

  // Jobs 1 to `count` (fewer when `prepare` says one is the last, or `take` stops the run):
  // returns the number of jobs taken. Without workers each job is prepared, done and taken in
  // turn on the calling thread.
  int Run(const OrderedJobs& jobs, int count);

  // Workers stopped and joined, the setting back to -1.
  void Reset();

 private:
  class Pool;
  std::unique_ptr<Pool> pool_;
  int setting_ = -1;
};

}  // namespace physics
