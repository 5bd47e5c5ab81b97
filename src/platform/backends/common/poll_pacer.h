// The pace of the program's polling waits, for any backend: the program tests for a key in
// tight loops, and each test is a polling pass that counts for kPassTime, so that the field
// cursor, which toggles every 1001 passes with the default BlinkDelay, comes and goes about
// twice a second (a quarter of a second on, a quarter off). Pure arithmetic on a clock the
// backend reads (milliseconds); no window needed.
//
// The passes run at once while their clock is ahead of real time by less than the backend's
// lead; then the backend sleeps (waking for input) until real time has caught up. An oversleep
// is made up by the next passes; time the program spent working between two passes, or more
// than kBehindLimit behind, is not. A picture drawn at a pass ahead of real time is shown when
// real time reaches that pass (once it is Due), so the cursor blinks on time. A key or a click
// brings the passes' clock back to real time (CatchUp), so that what the program draws in
// answer is shown at once.
//
// Work between two waits (a large beam) shows its picture once a frame's time into it and then
// every frame's time (WorkDue, WorkShown), so that it is seen growing; work that ends within a
// frame shows nothing before its end, as ever.
#pragma once

namespace platform {

class PollPacer {
 public:
  static constexpr double kPassTime = 0.25;  // ms a polling pass counts for
  static constexpr double kDueLimit = 1;     // ms: a pass at most this far ahead is due now
  static constexpr double kBehindLimit = 5;  // ms behind: the passes start again from now
  static constexpr double kWorkFrame = 16;   // ms: work shows its picture at most this often

  // leadLimit: how far (ms) the passes may run ahead of real time before the backend sleeps.
  explicit PollPacer(double leadLimit) : leadLimit_(leadLimit) {}

  // A polling pass begins at real time `now`.
  void Pass(double now) {
    if (clock_ < now - kBehindLimit) clock_ = now;
    clock_ += kPassTime;
  }
  // Input came at `now`: the passes go on from real time.
  void CatchUp(double now) {
    if (clock_ > now) clock_ = now;
  }
  double Clock() const { return clock_; }  // where the passes have got to (ms)
  double Ahead(double now) const { return clock_ - now; }
  bool Due(double now) const { return Ahead(now) <= kDueLimit; }
  bool LeadReached(double now) const { return Ahead(now) >= leadLimit_; }

  // A step of work at `now` (the first since the program waited begins the work): true when
  // the work has lasted a frame's time since it began or since its picture was last shown.
  bool WorkDue(double now) {
    if (!working_) {
      working_ = true;
      workDue_ = now + kWorkFrame;
      return false;
    }
    return now >= workDue_;
  }
  void WorkShown(double now) { workDue_ = now + kWorkFrame; }  // the work's picture was shown
  void Waiting() { working_ = false; }  // the program waits (or polls) again: no work now

 private:
  double leadLimit_;
  bool working_ = false;   // the program has worked since its last wait
  double workDue_ = 0;     // when the work next shows its picture
  double clock_ = -1e300;  // before any pass: the first starts from real time
};

}  // namespace platform
