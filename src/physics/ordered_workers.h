// DESCRIPTION: independent jobs done on all the machine's processors and handed back in order.
// Jobs are set up one after another on the calling thread, as far ahead as the caller's ring
// of slots has room; worker threads (and the calling thread, while it would wait) do them;
// the calling thread takes each back in the jobs' order. What is taken, and in which order,
// is what doing the jobs one by one on the calling thread gives.
#pragma once

#include <memory>

namespace physics {

// The jobs of a run, numbered from 1. `prepare` runs on the calling thread in the jobs' order;
// `work` runs on a worker thread, or on the calling thread, and touches nothing but what
// belongs to its job (its slot of the caller's ring, say) and what stays as it is for the whole
// run; neither may throw or wait. The caller takes each job back from the run (OrderedRun), so
// that what it does then (drawing, waiting for the machine) is no call through a pointer.
struct OrderedJobs {
  void* context = nullptr;
  // Job `job` set up in slot `slot` of the ring (0 to RingSize() - 1); false when it is the
  // last job (none follows it).
  bool (*prepare)(void* context, int job, int slot) = nullptr;
  void (*work)(void* context, int job, int slot) = nullptr;
  // Whether the calling thread does jobs too while it would wait for the next (jobs of
  // microseconds: one thread more at work); false for long jobs, so that the caller is back
  // between them (to answer its user) after waiting for the next one alone.
  bool callerWorks = true;
};

class OrderedWorkers;

// One run of jobs 1 to `count` (fewer where `prepare` says one is the last), taken back by the
// caller in order: Next() until it gives 0. Ending the run early (leaving the loop, or an
// exception from it) finishes every job handed over to a worker first. One run at a time.
class OrderedRun {
 public:
  OrderedRun(OrderedWorkers& workers, const OrderedJobs& jobs, int count);
  ~OrderedRun();
  OrderedRun(const OrderedRun&) = delete;
  OrderedRun& operator=(const OrderedRun&) = delete;

  // The next job, done: its number; 0 once the last was given. Without workers each job is
  // prepared and done here, in turn.
  int Next();
  // The slot of the ring job `job` is in.
  int SlotOf(int job) const;

 private:
  OrderedWorkers& workers_;
  const OrderedJobs& jobs_;
  int count_;
  int issued_ = 0;  // jobs prepared
  int last_ = 0;    // the last job, once known
  int taken_ = 0;   // jobs given back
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

  // Workers stopped and joined, the setting back to -1.
  void Reset();

 private:
  friend class OrderedRun;
  class Pool;
  std::unique_ptr<Pool> pool_;
  int setting_ = -1;
};

}  // namespace physics
