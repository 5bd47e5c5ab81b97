// Headless backend: virtual clock, scripted input, no window.
//   [x] keys (scripted)  [x] mouse (scripted)  [x] tone (logged)  [x] delay (logged, returns at once)
//   [x] date (set by the test)  [x] environment (set by the test)  [x] console (logged)
//   [ ] window  [ ] real time
// Deterministic: the same inputs give the same framebuffer and the same log.
//
// Input is a queue of steps that the program meets one at a time, so a script replays the
// same way every time:
// - a key step becomes waiting at the first poll after every step before it was consumed,
//   and is consumed when the program has read it (both codes of an extended key);
// - a mouse step (move, press, release) is applied at a poll and consumed once the program
//   has read the mouse state with it (at once when no mouse driver is present);
// - an idle step lasts that many polls with no input;
// - an action step (a snapshot, say) runs at a poll when nothing is pending.
// A poll is a key test (KeyWaiting) or a blocking read that finds no key waiting.
// When the program waits for input and the queue is empty, InputExhausted is thrown.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// Thrown when the program waits for input that the script does not hold.
class InputExhausted : public std::runtime_error {
 public:
  InputExhausted() : std::runtime_error("script ended while the program waits for input") {}
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Adapter adapter = Adapter::kVGA, bool mousePresent = true,
                           Date today = {2026, 12, 21});

  // ---- set-up ----
  void SetEnv(const std::string& name, const std::string& value);  // name is upper-cased
  void SetToday(Date today) { today_ = today; }
  void SetAdapter(Adapter adapter) { adapter_ = adapter; }
  void SetMousePresent(bool present) { mousePresent_ = present; }

  // ---- scripted input ----
  void QueueKey(std::uint8_t code);              // an ordinary key
  void QueueExtendedKey(std::uint8_t scanCode);  // 0 followed by the scan code
  void QueueText(std::string_view text);         // one key per character
  void QueueMove(int x, int y);
  void QueuePress();    // left button down
  void QueueRelease();  // all buttons up
  void QueueClick(int x, int y);  // move, press, release
  void QueueIdle(int polls);
  void QueueAction(std::function<void()> action);
  bool QueueEmpty() const { return steps_.empty() && buffer_.empty() && !mousePending_; }

  // ---- direct control, for unit tests that need two things in one poll ----
  void PushKeyNow(std::uint8_t code);  // straight into the key buffer
  void SetMouseNow(int x, int y, int buttons);

  // ---- observation ----
  // One line per event, in order: "tone on HZ", "tone off", "delay MS", "console TEXT",
  // "exit STATUS", and whatever actions add through AppendLog.
  const std::vector<std::string>& Log() const { return log_; }
  void AppendLog(std::string line) { log_.push_back(std::move(line)); }
  void ClearLog() { log_.clear(); }
  std::optional<int> ExitStatus() const { return exitStatus_; }
  bool DisplayOpen() const { return displayOpen_; }
  bool MouseCursorVisible() const { return cursorVisible_; }
  int ConsoleTextColor() const { return consoleText_; }
  int ConsoleBackgroundColor() const { return consoleBack_; }
  long long Polls() const { return polls_; }  // key tests so far
  int ToneHertz() const { return toneHertz_; }  // 0 when silent

  // ---- Backend ----
  Adapter DetectAdapter() override { return adapter_; }
  bool OpenDisplay(int width, int height) override;
  void CloseDisplay() override;
  void Present(const Framebuffer&) override {}
  bool KeyWaiting() override;
  std::uint8_t ReadKey() override;
  bool MousePresent() override { return mousePresent_; }
  void ReadMouse(int& x, int& y, int& buttons) override;
  void ShowMouseCursor(bool visible) override { cursorVisible_ = visible; }
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Delay(int milliseconds) override;
  Date Today() override { return today_; }
  std::string Environment(std::string_view upperCaseName) override;
  void ConsoleColors(int textColor, int backgroundColor) override;
  void ConsoleLine(std::string_view text) override;
  void ProgramEnding(int status) override;

 private:
  struct Step {
    enum Kind { kKey, kMouse, kIdle, kAction } kind;
    std::uint8_t codes[2] = {0, 0};
    int codeCount = 0;
    int x = 0, y = 0, buttons = 0;  // for kMouse
    int idlePolls = 0;
    std::function<void()> action;
  };
  void Advance();  // one poll: bring the next step in when nothing is pending

  Adapter adapter_;
  bool mousePresent_;
  Date today_;
  std::map<std::string, std::string> env_;
  std::deque<Step> steps_;
  std::deque<std::uint8_t> buffer_;  // codes waiting to be read
  bool mousePending_ = false;        // a mouse step waits for the program to read the state
  int mouseX_ = 0, mouseY_ = 0, mouseButtons_ = 0;
  std::vector<std::string> log_;
  std::optional<int> exitStatus_;
  bool displayOpen_ = false;
  bool cursorVisible_ = false;
  int consoleText_ = 7, consoleBack_ = 0;
  long long polls_ = 0;
  long long stalledPolls_ = 0;  // polls in a row on which nothing was consumed
  int toneHertz_ = 0;
};

}  // namespace platform
