// Jobs over the workers come back in order with the results of doing them one by one, with 0
// to 8 workers and runs much longer than the ring; a run ends at the job `prepare` calls the
// last, where the caller stops taking them back, and at an exception of the caller's, every
// job handed over finished first and the workers ready for the next run; jobs that keep the
// calling thread from working are all done on the workers, with the same results.
#include "physics/ordered_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A job's work: a value only its number decides, worked out slowly enough that jobs overlap.
long long Worked(int job) {
  long long value = job;
  for (int i = 0; i < 2000 + 37 * (job % 11); ++i) value = (value * 48271 + i) % 1000003;
  return value;
}

struct JobRun {
  std::vector<long long> slots;  // the ring
  std::vector<int> prepared, taken;
  std::vector<long long> results;
  int lastJob = 0;    // prepare says this job is the last; 0: none
  int stopAfter = 0;  // take stops the run after this job; 0: never
  int throwAt = 0;    // take throws at this job; 0: never
  std::atomic<int> worked{0};
  bool callerWorks = true;
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> byCaller{0};  // jobs the calling thread did
};

bool Prepare(void* context, int job, int slot) {
  JobRun& run = *static_cast<JobRun*>(context);
  run.prepared.push_back(job);
  run.slots[static_cast<std::size_t>(slot)] = -job;  // the job's input, in its slot
  return job != run.lastJob;
}

void Work(void* context, int job, int slot) {
  JobRun& run = *static_cast<JobRun*>(context);
  long long& s = run.slots[static_cast<std::size_t>(slot)];
  s = s == -job ? Worked(job) : -1;  // -1: the slot did not hold this job's input
  ++run.worked;
  if (std::this_thread::get_id() == run.caller) ++run.byCaller;
}

// What the caller does with each job it takes back: false to stop.
bool Take(JobRun& run, int job, int slot) {
  if (job == run.throwAt) throw std::runtime_error("taken no further");
  run.taken.push_back(job);
  run.results.push_back(run.slots[static_cast<std::size_t>(slot)]);
  return job != run.stopAfter;
}

class OrderedWorkersTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    workers.SetCount(GetParam());
    workers.Start();
  }
  // The jobs run and taken back; the number taken.
  int Jobs(JobRun& run, int count) {
    run.slots.assign(static_cast<std::size_t>(workers.RingSize()), 0);
    const physics::OrderedJobs jobs{&run, &Prepare, &Work, run.callerWorks};
    physics::OrderedRun jobRun(workers, jobs, count);
    int taken = 0;
    for (int job; (job = jobRun.Next()) != 0;) {
      EXPECT_EQ(job, taken + 1);
      taken = job;
      if (!Take(run, job, jobRun.SlotOf(job))) break;
    }
    return taken;
  }
  physics::OrderedWorkers workers;
};

TEST_P(OrderedWorkersTest, JobsComeBackInOrderWithTheirOwnResults) {
#ifdef __EMSCRIPTEN__
  if (GetParam() > 0) GTEST_SKIP() << "the web build has no threads";
#endif
  EXPECT_EQ(workers.Running(), GetParam());
  EXPECT_EQ(workers.RingSize(), GetParam() > 0 ? 2 * GetParam() + 2 : 1);
  for (const bool callerWorks : {true, false}) {
    for (const int count : {1, 2, 3, 17, 500}) {
      SCOPED_TRACE(::testing::Message() << count << (callerWorks ? "" : ", the caller only waits"));
      JobRun run;
      run.callerWorks = callerWorks;
      EXPECT_EQ(Jobs(run, count), count);
      std::vector<int> order;
      std::vector<long long> expected;
      for (int job = 1; job <= count; ++job) {
        order.push_back(job);
        expected.push_back(Worked(job));
      }
      EXPECT_EQ(run.prepared, order);
      EXPECT_EQ(run.taken, order);
      EXPECT_EQ(run.results, expected);
      EXPECT_EQ(run.worked, count);
      if (!callerWorks && GetParam() > 0) {
        EXPECT_EQ(run.byCaller, 0);
      }
    }
  }
}

TEST_P(OrderedWorkersTest, ARunEndsWhereItIsToldToAndTheNextRunsWhole) {
#ifdef __EMSCRIPTEN__
  if (GetParam() > 0) GTEST_SKIP() << "the web build has no threads";
#endif
  struct Case {
    const char* what;
    int lastJob, stopAfter, throwAt;
    int taken;  // jobs taken back
  };
  const Case cases[] = {
      {"prepare calls job 40 the last", 40, 0, 0, 40}, {"prepare calls job 1 the last", 1, 0, 0, 1},
      {"the caller stops after job 33", 0, 33, 0, 33}, {"the caller stops after job 1", 0, 1, 0, 1},
      {"the caller throws at job 57", 0, 0, 57, 56},   {"the caller throws at job 1", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JobRun run;
    run.lastJob = c.lastJob;
    run.stopAfter = c.stopAfter;
    run.throwAt = c.throwAt;
    int returned = -1;
    if (c.throwAt != 0) {
      EXPECT_THROW(Jobs(run, 300), std::runtime_error);
    } else {
      returned = Jobs(run, 300);
      EXPECT_EQ(returned, c.taken);
    }
    ASSERT_EQ(static_cast<int>(run.taken.size()), c.taken);
    for (int i = 0; i < c.taken; ++i) {
      EXPECT_EQ(run.taken[static_cast<std::size_t>(i)], i + 1);
      EXPECT_EQ(run.results[static_cast<std::size_t>(i)], Worked(i + 1));
    }
    // Nothing prepared beyond the last, nor further ahead than the ring has room; every job
    // handed over was done before the run returned.
    const int prepared = static_cast<int>(run.prepared.size());
    if (c.lastJob != 0) {
      EXPECT_EQ(prepared, c.lastJob);
    }
    EXPECT_LE(prepared, c.taken + workers.RingSize() + 1);
    EXPECT_LE(run.worked, prepared);
    EXPECT_GE(run.worked, c.taken);
    const int worked = run.worked;

    JobRun next;
    EXPECT_EQ(Jobs(next, 50), 50) << "the next run after it";
    EXPECT_EQ(next.results.back(), Worked(50));
    EXPECT_EQ(run.worked, worked) << "a job of the first run done after it returned";
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, OrderedWorkersTest, ::testing::Values(0, 1, 3, 8));

}  // namespace
