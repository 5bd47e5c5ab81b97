// DESCRIPTION: the headless backend: scripted keys and mouse, a logged speaker, console and
// clock, no window.
#include "platform/backends/headless/headless_backend.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

// Changes the ASCII letters a to z only, whatever the locale; other bytes stay as they are.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

HeadlessBackend::HeadlessBackend(Adapter adapter, bool mousePresent, Date today)
    : adapter_(adapter), mousePresent_(mousePresent), today_(today) {}

// ---- set-up ----

void HeadlessBackend::SetEnv(const std::string& name, const std::string& value) {
  // Environment looks its name up exactly as given, so the names must be stored in upper case
  // here; setting a name again replaces its value.
  env_[UpperCase(name)] = value;
}

// ---- scripted input ----

void HeadlessBackend::QueueKey(std::uint8_t code, int repeat) {
  // TakeKey pushes the codes before it counts the repeat down, so a step with repeat 0 would still
  // type its key once.
  if (repeat <= 0) return;
  Step step;
  step.kind = Step::kKey;
  step.codes[0] = code;
  step.codeCount = 1;
  step.repeat = repeat;
  steps_.push_back(std::move(step));
}

void HeadlessBackend::QueueExtendedKey(std::uint8_t scanCode, int repeat) {
  if (repeat <= 0) return;
  Step step;
  step.kind = Step::kKey;
  step.codes[0] = 0;
  step.codes[1] = scanCode;
  step.codeCount = 2;
  step.repeat = repeat;
  steps_.push_back(std::move(step));
}

void HeadlessBackend::QueueText(std::string_view text) {
  // TakeKey tells a text step from a step of codes by its text not being empty, so an empty one
  // must not be queued.
  if (text.empty()) return;
  Step step;
  step.kind = Step::kKey;
  step.text = std::string(text);
  steps_.push_back(std::move(step));
}

// The two flags say which half of the mouse state the step changes: a move keeps the buttons held,
// so press, move, release makes a drag.
void HeadlessBackend::QueueMouse(bool setsPosition, int x, int y, bool setsButtons, int buttons) {
  Step step;
  step.kind = Step::kMouse;
  step.x = x;
  step.y = y;
  step.buttons = buttons;
  step.setsPosition = setsPosition;
  step.setsButtons = setsButtons;
  steps_.push_back(std::move(step));
}

void HeadlessBackend::QueueMove(int x, int y) { QueueMouse(true, x, y, false, 0); }
void HeadlessBackend::QueuePress() { QueueMouse(false, 0, 0, true, 1); }
void HeadlessBackend::QueueRelease() { QueueMouse(false, 0, 0, true, 0); }

void HeadlessBackend::QueueClick(int x, int y) {
  QueueMove(x, y);
  QueuePress();
  QueueRelease();
}

void HeadlessBackend::QueueIdle(int polls) {
  if (polls <= 0) return;  // no polls to pass
  Step step;
  step.kind = Step::kIdle;
  step.idlePolls = polls;
  steps_.push_back(std::move(step));
}

void HeadlessBackend::QueueAction(std::function<void()> action) {
  Step step;
  step.kind = Step::kAction;
  step.action = std::move(action);
  steps_.push_back(std::move(step));
}

// ---- direct control ----

void HeadlessBackend::PushKeyNow(std::uint8_t code) { Push(code); }

// Bypasses the steps and leaves mousePending_ as it was, so a state set here does not hold the
// queue up until it is read.
void HeadlessBackend::SetMouseNow(int x, int y, int buttons) {
  mouseX_ = x;
  mouseY_ = y;
  mouseButtons_ = buttons;
}

void HeadlessBackend::Push(std::uint8_t code) {
  if (bufferCount_ == kBufferSize) throw std::length_error("headless key buffer full");
  // The ring wraps: with the head in the last slot and one code queued, the next code goes into
  // slot 0.
  buffer_[(bufferHead_ + bufferCount_) % kBufferSize] = code;
  ++bufferCount_;
  stalledPolls_ = 0;
}

void HeadlessBackend::ApplyMouse(const Step& step) {
  if (step.setsPosition) {
    mouseX_ = step.x;
    mouseY_ = step.y;
  }
  if (step.setsButtons) mouseButtons_ = step.buttons;
}

// ---- the step queue ----

void HeadlessBackend::TakeKey() {
  Step& step = steps_.front();
  if (!step.text.empty()) {
    Push(static_cast<std::uint8_t>(step.text[step.textAt]));
    stepCodes_ = 1;
    // The step stays at the front until its last character: "ab" gives a on the first call and b
    // on the second, which removes it.
    if (++step.textAt == step.text.size()) steps_.pop_front();
    return;
  }
  // Both codes of an extended key go in together, so the program never finds the 0 without its
  // scan code.
  for (int i = 0; i < step.codeCount; ++i) Push(step.codes[i]);
  stepCodes_ = step.codeCount;
  if (--step.repeat <= 0) steps_.pop_front();
}

void HeadlessBackend::TakeStep(bool blocked) {
  // The reference is dead once pop_front has run, so each case must be done with the step before
  // removing it.
  Step& step = steps_.front();
  switch (step.kind) {
    case Step::kKey:
      TakeKey();
      break;
    case Step::kMouse:
      ApplyMouse(step);
      // Without a driver nobody reads the state, so the step is done with at once; so it is
      // while the program is blocked, unable to read it.
      mousePending_ = mousePresent_ && !blocked;
      steps_.pop_front();
      break;
    case Step::kIdle:
      // An idle step of 3 lasts three polls and goes on the third; a blocked program skips the
      // whole of it.
      if (blocked || --step.idlePolls <= 0) steps_.pop_front();
      break;
    case Step::kAction: {
      // Taken off the queue first: the action may queue more steps.
      std::function<void()> action = std::move(step.action);
      steps_.pop_front();
      action();
      break;
    }
  }
}

bool HeadlessBackend::TakeEscape() {
  constexpr std::uint8_t kEscape = 27;
  // Only an idle step or a lone Esc at the front is taken, as one poll; any other step stays for
  // KeyWaiting or ReadKey. An empty queue gives false here, with no exception.
  if (bufferCount_ == 0 && !mousePending_ && !steps_.empty()) {
    Step& step = steps_.front();
    const bool escapeStep = step.kind == Step::kKey && step.text.empty() && step.codeCount == 1 &&
                            step.codes[0] == kEscape;
    if (step.kind == Step::kIdle) {
      ++polls_;
      TakeStep(false);
    } else if (escapeStep) {
      ++polls_;
      TakeStep(false);
    }
  }
  // Only the oldest code is looked at, so an Esc behind another key stays where it is.
  if (bufferCount_ == 0 || buffer_[bufferHead_] != kEscape) return false;
  ReadKey();
  return true;
}

void HeadlessBackend::Advance() {
  if (Pending() || steps_.empty()) return;
  stalledPolls_ = 0;
  TakeStep(false);
}

bool HeadlessBackend::KeyWaiting() {
  ++polls_;
  if (Pending()) {
    // The program polls on without taking what is there.
    if (++stalledPolls_ > kStallLimit) throw InputExhausted();
  } else {
    if (steps_.empty()) throw InputExhausted();
    Advance();
  }
  // Tested after Advance, so a key brought in by this very poll is reported at once.
  return bufferCount_ > 0;
}

std::uint8_t HeadlessBackend::ReadKey() {
  if (bufferCount_ == 0) {
    // The whole wait counts as one poll, however many steps pass in it.
    ++polls_;
    // The program is blocked until a key comes: nothing before the next key step can be seen,
    // so it all passes now.
    mousePending_ = false;
    while (bufferCount_ == 0) {
      if (steps_.empty()) throw InputExhausted();
      // Steps passed over still take effect: mouse steps change the state and actions run.
      TakeStep(true);
    }
  }
  const std::uint8_t code = buffer_[bufferHead_];
  bufferHead_ = (bufferHead_ + 1) % kBufferSize;
  --bufferCount_;
  // PushKeyNow adds codes without raising stepCodes_, so the test keeps it from falling below 0.
  if (stepCodes_ > 0) --stepCodes_;
  stalledPolls_ = 0;
  return code;
}

void HeadlessBackend::ReadMouse(int& x, int& y, int& buttons) {
  x = mouseX_;
  y = mouseY_;
  buttons = mouseButtons_;
  // The first reading after a mouse step lets the queue move on; further readings return the same
  // state.
  if (mousePending_) {
    mousePending_ = false;
    stalledPolls_ = 0;
  }
}

// ---- display ----

bool HeadlessBackend::OpenDisplay(int, int) {
  if (adapter_ == Adapter::kNone) return false;
  displayOpen_ = true;
  return true;
}

void HeadlessBackend::CloseDisplay() { displayOpen_ = false; }

// ---- speaker, clock, environment, console, program end ----

void HeadlessBackend::ToneOn(int hertz) {
  toneHertz_ = hertz;
  log_.push_back("tone on " + std::to_string(hertz));
}

void HeadlessBackend::ToneOff() {
  toneHertz_ = 0;
  log_.push_back("tone off");
}

void HeadlessBackend::Delay(int milliseconds) {
  // Returns at once; neither the poll count nor the queue moves.
  log_.push_back("delay " + std::to_string(milliseconds));
}

std::string HeadlessBackend::Environment(std::string_view upperCaseName) {
  const auto found = env_.find(std::string(upperCaseName));
  // A name never set and one set to nothing look the same to the caller.
  return found == env_.end() ? std::string() : found->second;
}

void HeadlessBackend::ConsoleColors(int textColor, int backgroundColor) {
  consoleText_ = textColor;
  consoleBack_ = backgroundColor;
}

void HeadlessBackend::ConsoleLine(std::string_view text) {
  log_.push_back("console " + std::string(text));
}

void HeadlessBackend::ProgramEnding(int status) {
  // Only records the status and returns; the caller goes on running.
  exitStatus_ = status;
  log_.push_back("exit " + std::to_string(status));
}

}  // namespace platform
