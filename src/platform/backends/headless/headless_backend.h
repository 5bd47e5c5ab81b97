// Headless backend: virtual clock, scripted input, no window.
//   [x] keys (scripted)  [x] mouse (scripted)  [x] tone (logged)  [x] delay (logged, returns at
//   once) [x] date (set by the test)  [x] environment (set by the test)  [x] console (logged)
//   [x] standard error (kept)  [ ] window  [ ] real time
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
// A poll is a key test (KeyWaiting) or a blocking read that finds no key waiting. A poll
// brings in at most one step. A blocking read that finds no key goes through the steps until
// a key comes in: idle steps are dropped, actions run, mouse steps are applied and consumed.
// When the program waits for input and the queue is empty, InputExhausted is thrown; so it is
// when the program polls 20,000,000 times in a row while nothing is consumed (a mouse step
// never read, a key never taken), rather than hang.
// Nothing here allocates while the program runs the queued script.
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
  // A key repeated `repeat` times is one step in memory, met as `repeat` key steps in a row; so
  // is a text, met as one key step per character.
  void QueueKey(std::uint8_t code, int repeat = 1);              // an ordinary key
  void QueueExtendedKey(std::uint8_t scanCode, int repeat = 1);  // 0 followed by the scan code
  void QueueText(std::string_view text);                         // one key per character
  void QueueMove(int x, int y);
  void QueuePress();              // left button down
  void QueueRelease();            // all buttons up
  void QueueClick(int x, int y);  // move, press, release
  void QueueIdle(int polls);
  void QueueAction(std::function<void()> action);
  // Every queued step consumed (keys pushed with PushKeyNow are no steps and may still wait).
  bool QueueEmpty() const { return steps_.empty() && stepCodes_ == 0 && !mousePending_; }

  // ---- direct control, for unit tests that need two things in one poll ----
  void PushKeyNow(std::uint8_t code);  // straight into the key buffer; throws when it is full
  void SetMouseNow(int x, int y, int buttons);  // the state the next read gives; not a step

  // ---- observation ----
  // One line per event, in order: "tone on HZ", "tone off", "delay MS", "console TEXT",
  // "exit STATUS", and whatever actions add through AppendLog.
  const std::vector<std::string>& Log() const { return log_; }
  void AppendLog(std::string line) { log_.push_back(std::move(line)); }
  void ClearLog() { log_.clear(); }
  void ReserveLog(std::size_t lines) { log_.reserve(lines); }  // room for that many lines
  // The lines the program wrote to standard error (platform::ErrorLine), in order; they are
  // kept here, not written: whoever runs the program shows them.
  const std::vector<std::string>& ErrorLines() const { return errorLines_; }
  std::optional<int> ExitStatus() const { return exitStatus_; }
  bool DisplayOpen() const { return displayOpen_; }
  bool MouseCursorVisible() const { return cursorVisible_; }
  int ConsoleTextColor() const { return consoleText_; }
  int ConsoleBackgroundColor() const { return consoleBack_; }
  long long Polls() const { return polls_; }    // polls so far (see above)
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
  void ErrorLine(std::string_view text) override { errorLines_.emplace_back(text); }
  void ProgramEnding(int status) override;
  // Nothing between the script's steps: no poll is counted, no picture taken, nothing logged.
  void DuringWork() override {}
  // While the program computes, the script's time passes and only an Esc comes in: an idle
  // step passes one poll, an Esc key step (or an Esc waiting at the front of the buffer) is
  // taken; any other step waits for the program's next reads, so a snapshot after the key
  // that started the computation shows its end. Nothing is thrown when the script is over.
  bool TakeEscape() override;

 private:
  struct Step {
    enum Kind { kKey, kMouse, kIdle, kAction } kind = kKey;
    std::uint8_t codes[2] = {0, 0};
    int codeCount = 0;
    int repeat = 1;                 // for kKey: times the codes come in, one key step each
    std::string text;               // for kKey: when not empty, its characters, one key step each
    std::size_t textAt = 0;         // the next character of text
    int x = 0, y = 0, buttons = 0;  // for kMouse
    bool setsPosition = false;      // a move; a press or release keeps the position
    bool setsButtons = false;       // a press or release; a move keeps the buttons
    int idlePolls = 0;
    std::function<void()> action;
  };
  void Advance();  // one poll: bring the next step in when nothing is pending
  // The front step brought in; `blocked`: by a read waiting for a key, which passes a whole
  // idle step and leaves no mouse step pending.
  void TakeStep(bool blocked);
  void TakeKey();  // the front step is a key step: its next codes into the buffer
  // A mouse step: a move sets the position, a press or release the buttons.
  void QueueMouse(bool setsPosition, int x, int y, bool setsButtons, int buttons);
  void ApplyMouse(const Step& step);
  void Push(std::uint8_t code);
  bool Pending() const { return bufferCount_ > 0 || mousePending_; }

  // The key buffer: a ring of codes, as the BIOS kept them.
  static constexpr int kBufferSize = 32;
  static constexpr long long kStallLimit = 20'000'000;

  Adapter adapter_;
  bool mousePresent_;
  Date today_;
  std::map<std::string, std::string> env_;
  std::deque<Step> steps_;
  std::uint8_t buffer_[kBufferSize] = {};  // codes waiting to be read
  int bufferHead_ = 0, bufferCount_ = 0;
  int stepCodes_ = 0;          // codes of a key step still in the buffer, always at its front
  bool mousePending_ = false;  // a mouse step waits for the program to read the state
  int mouseX_ = 0, mouseY_ = 0, mouseButtons_ = 0;
  std::vector<std::string> log_;
  std::vector<std::string> errorLines_;
  std::optional<int> exitStatus_;
  bool displayOpen_ = false;
  bool cursorVisible_ = false;
  int consoleText_ = 7, consoleBack_ = 0;
  long long polls_ = 0;
  long long stalledPolls_ = 0;  // polls in a row on which nothing was consumed
  int toneHertz_ = 0;
};

}  // namespace platform
