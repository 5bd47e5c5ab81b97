// The pace of the program's polling waits in the window and on the page: a pass counts for a
// quarter of a millisecond, so the field cursor, which toggles every 1001 passes, blinks on
// time whatever the machine's speed; the passes run ahead of real time up to the backend's
// lead, a late wake-up is made up, time spent working is not, and input brings the passes back
// to real time.
#include "platform/backends/common/poll_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PollPacer;

// A backend's waiting loop on a clock of its own: each pass, and a sleep until the passes'
// time once they are the lead ahead, waking `late` ms after it. The real time after `passes`.
double WaitingLoop(PollPacer& pacer, double& now, int passes, double late = 0) {
  for (int i = 0; i < passes; ++i) {
    pacer.Pass(now);
    if (pacer.LeadReached(now)) now = pacer.Clock() + late;
  }
  return now;
}

// The window's lead and the page's.
class PollPacerTest : public ::testing::TestWithParam<double> {};

TEST_P(PollPacerTest, PassesRunAheadUntilTheLeadThenWaitForRealTime) {
  PollPacer pacer(GetParam());
  const double start = 1000;
  int passes = 0;
  do {
    pacer.Pass(start);
    ++passes;
  } while (!pacer.LeadReached(start));
  EXPECT_EQ(passes, static_cast<int>(GetParam() / PollPacer::kPassTime));
  EXPECT_DOUBLE_EQ(pacer.Clock(), start + GetParam());
}

// The cursor's 1001 passes take a quarter of a second and a quarter of a millisecond of real
// time, on and off, however fast the passes themselves are.
TEST_P(PollPacerTest, TheCursorBlinksOnTime) {
  PollPacer pacer(GetParam());
  double now = 5000;
  pacer.Pass(now);  // the first pass starts from real time
  const double first = pacer.Clock() - PollPacer::kPassTime;
  for (int blink = 1; blink <= 8; ++blink) {
    WaitingLoop(pacer, now, 1001);
    EXPECT_DOUBLE_EQ(pacer.Clock() - PollPacer::kPassTime, first + blink * 250.25) << blink;
    EXPECT_LE(pacer.Ahead(now), GetParam());
  }
}

// Waking a little late (less than 5 ms) is made up by the next passes, which run without a
// sleep until the passes' clock is ahead again: the blinking keeps its time.
TEST_P(PollPacerTest, ALateWakeUpIsMadeUp) {
  PollPacer pacer(GetParam());
  double now = 0;
  pacer.Pass(now);
  WaitingLoop(pacer, now, 4003, /*late=*/3);
  EXPECT_DOUBLE_EQ(pacer.Clock(), 4004 * PollPacer::kPassTime);
}

// Time the program spent working between two passes (more than 5 ms) is not made up: the
// passes go on from real time.
TEST_P(PollPacerTest, TimeSpentWorkingIsNotMadeUp) {
  PollPacer pacer(GetParam());
  double now = 0;
  WaitingLoop(pacer, now, 100);
  now += 2000;  // a beam
  pacer.Pass(now);
  EXPECT_DOUBLE_EQ(pacer.Clock(), now + PollPacer::kPassTime);
  EXPECT_TRUE(pacer.Due(now));
}

// A key or a click brings the passes' clock back to real time, so that what the program
// draws in answer is due at once; a clock behind real time stays where it is.
TEST_P(PollPacerTest, InputBringsThePassesBackToRealTime) {
  PollPacer pacer(GetParam());
  const double now = 100;
  for (int i = 0; i < 100; ++i) pacer.Pass(now);
  EXPECT_DOUBLE_EQ(pacer.Ahead(now), 25);
  EXPECT_FALSE(pacer.Due(now));
  pacer.CatchUp(now);
  EXPECT_DOUBLE_EQ(pacer.Clock(), now);
  EXPECT_TRUE(pacer.Due(now));
  pacer.CatchUp(now + 3);
  EXPECT_DOUBLE_EQ(pacer.Clock(), now);
}

// A picture drawn at a pass is due once the pass is at most a millisecond ahead.
TEST_P(PollPacerTest, APassUpToAMillisecondAheadIsDue) {
  PollPacer pacer(GetParam());
  const double now = 0;
  for (int pass = 1; pass <= 8; ++pass) {
    pacer.Pass(now);
    EXPECT_EQ(pacer.Due(now), pass * PollPacer::kPassTime <= PollPacer::kDueLimit) << pass;
  }
}

// Work between two waits (a beam, a projectile a step) shows its picture once a frame's time
// into it and then once a frame's time after each showing; work that ends within a frame shows
// nothing, and a wait ends the work, so the next begins anew.
TEST_P(PollPacerTest, WorkShowsItsPictureOnceAFrame) {
  PollPacer pacer(GetParam());
  std::vector<double> shown;
  for (double now = 100; now < 200; now += 0.5) {  // a step every half millisecond
    if (pacer.WorkDue(now)) {
      shown.push_back(now);
      pacer.WorkShown(now + 2);  // showing it took 2 ms
    }
  }
  EXPECT_EQ(shown, (std::vector<double>{116, 134, 152, 170, 188}));
  pacer.Waiting();
  EXPECT_FALSE(pacer.WorkDue(300));  // a new piece of work begins
  EXPECT_FALSE(pacer.WorkDue(315.5));
  EXPECT_TRUE(pacer.WorkDue(316));
}

INSTANTIATE_TEST_SUITE_P(Leads, PollPacerTest, ::testing::Values(100.0, 500.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return info.param == 100.0 ? "Window" : "Page";
                         });

}  // namespace
