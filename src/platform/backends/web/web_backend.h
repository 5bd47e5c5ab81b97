// Browser backend: the program in a web page, compiled to WebAssembly, looking and answering
// as it did on a DOS PC with a VGA card, and costing next to nothing while it waits for a key.
//   [x] canvas (the framebuffer through the 16-colour palette; crisp whole-factor scaling,
//       letterboxed in the page; CGA/EGA/Hercules at 4:3)  [x] full screen (Alt+Enter, and
//       the page's button)  [x] keys (BIOS-style buffer, keyboard layout, repeat)
//   [x] mouse (through the page's scale and letterbox)  [x] tone (WebAudio square wave)
//   [x] delay (real time)  [x] date (the browser's local clock)  [ ] environment (none set)
//   [x] text console (lines handed to the page)
// Detection finds VGA; the page's address chooses another (?adapter=cga, as for the window's
// SCATTER2D_ADAPTER). The program's waits sleep between frames, giving the browser back its
// thread (the build's ASYNCIFY): events are taken by callbacks while the program sleeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/web/browser_keys.h"

namespace platform {

class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // ---- Backend ----
  Adapter DetectAdapter() override;
  bool OpenDisplay(int width, int height) override;
  void CloseDisplay() override;
  void Present(const Framebuffer& screen) override;
  bool KeyWaiting() override;
  std::uint8_t ReadKey() override;
  bool MousePresent() override { return true; }
  void ReadMouse(int& x, int& y, int& buttons) override;
  void ShowMouseCursor(bool visible) override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Delay(int milliseconds) override;
  Date Today() override;
  std::string Environment(std::string_view upperCaseName) override;
  void ConsoleColors(int, int) override {}
  void ConsoleLine(std::string_view text) override;
  void ProgramEnding(int status) override;

  // ---- from the page's event callbacks ----
  bool HandleKey(const BrowserKeyEvent& event);  // true: the program took it
  void HandlePointer(double clientX, double clientY);
  void HandleButton(int button, bool down);
  void LayoutChanged() { layoutStale_ = true; }

 private:
  void PushKey(std::uint8_t code);
  void PushExtendedKey(std::uint8_t scanCode);
  void Sleep(double milliseconds);  // gives the browser its thread back for that long
  void FlushIfDue();                // show a pending picture once a frame's time has passed
  void Draw();                      // show the current picture now
  void Measure();                   // the page's stage, and the canvas placed in it

  bool displayOpen_ = false;
  int modeWidth_ = 0, modeHeight_ = 0;
  const Framebuffer* frame_ = nullptr;
  bool framePending_ = false;
  std::vector<std::uint8_t> shown_;  // the picture as last drawn on the canvas
  int shownWidth_ = 0, shownHeight_ = 0;
  bool layoutStale_ = true;
  int stageWidth_ = 0, stageHeight_ = 0;  // in device pixels
  double stageLeft_ = 0, stageTop_ = 0;   // in the page's CSS pixels
  double devicePixelRatio_ = 1;

  // keyboard: a first-in first-out buffer of codes, as the BIOS keeps
  static constexpr int kKeyBufferSize = 256;
  std::uint8_t keys_[kKeyBufferSize] = {};
  int keyHead_ = 0, keyCount_ = 0;
  double pollClock_ = 0;  // ms: where the paced polls have got to

  // mouse, in the page's CSS pixels
  double pointerX_ = 0, pointerY_ = 0;
  int buttonsHeld_ = 0;
  int buttonsPressed_ = 0;  // pressed since the last read: a quick click is still seen

  bool ended_ = false;
};

}  // namespace platform
