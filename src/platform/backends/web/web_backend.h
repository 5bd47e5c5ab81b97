// Browser backend: the program in a web page, compiled to WebAssembly, looking and answering
// as it did on a DOS PC with a VGA card, and costing next to nothing while it waits for a key.
//   [x] canvas (the framebuffer through the 16-colour palette; filling the page's stage, by
//       whole factors where they come close and sharply scaled by the page between them, or
//       whole factors only for ?scale=integer; letterboxed; CGA/EGA/Hercules at 4:3)
//   [x] full screen (Alt+Enter, and the page's button)  [x] keys (BIOS-style buffer,
//       keyboard layout, repeat; only those the program reads, the rest stay the browser's;
//       the page's key pad by the keys' names)
//   [x] mouse (through the page's scale and letterbox)  [x] tone (WebAudio square wave)
//   [x] delay (real time)  [x] date (the browser's local clock)  [ ] environment (none set)
//   [x] text console (lines handed to the page)
// Detection finds VGA; the page's address chooses another (?adapter=cga, as for the window's
// SCATTER2D_ADAPTER). The program's waits sleep between frames, giving the browser back its
// thread (the build's ASYNCIFY): events are taken by callbacks while the program sleeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/common/input_queue.h"
#include "platform/backends/common/placement.h"
#include "platform/backends/common/poll_pacer.h"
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
  // Once a frame's time into the work and then every slice of it: the canvas drawn as it
  // stands and the browser given its turn (it paints, and keys and clicks are queued in order
  // for the program's reads). One look at the clock otherwise.
  void DuringWork() override;
  // What the page sent while the program yielded: an Esc among the keys waiting.
  bool TakeEscape() override { return input_.TakeEscape(); }

  // ---- from the page's event callbacks ----
  bool HandleKey(const BrowserKeyEvent& event);  // true: the program took it
  void HandlePointer(double clientX, double clientY);
  void HandleButton(int button, bool down, double clientX, double clientY);
  void LayoutChanged() { layoutStale_ = true; }
  // The page's key pad: a key by its name in the replay tool's scripts (true: taken).
  bool PressNamedKey(std::string_view name);
  // Keys the page types for the student (the set-up in its address), queued behind the keys
  // and clicks before them: all of them, or none (false) when the key buffer has no room.
  bool TypeKeys(const std::uint8_t* codes, int count);
  // A click the page makes for the student at screen pixel x, y (the set-up going to a field),
  // queued behind the input before it and found there whatever the pointer does meanwhile:
  // false when it cannot be queued now (the button is held, or no room).
  bool TypeClick(int x, int y);

 private:
  std::optional<Adapter> adapter_;  // as ?adapter= names it, read (and a wrong name told) once
  void PushKeys(const std::uint8_t* codes, int count);  // all of them, or none when full
  // Gives the browser its thread back for that long; true when a key or a click came first.
  bool Sleep(double milliseconds);
  void FlushIfDue();  // show a pending picture once a frame's time has passed
  void Draw();        // show the current picture now
  void Measure();     // the page's stage, and the canvas placed in it
  // Where the picture lies on the stage: filling it, or by whole factors only (?scale=integer).
  Placement PlaceOnStage() const;
  void TakeKey(const BrowserKeyResult& result);  // its codes into the input queue
  // The screen pixel under a point of the page (CSS pixels), as the picture lies now.
  void ScreenPointAt(double clientX, double clientY, int& x, int& y) const;
  void OfferNamedKeys();  // Module.pressKey for the page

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

  // Keys and changes of the buttons in the order they came (common/input_queue.h), the
  // changes' points in screen pixels, mapped through the picture's place when they came.
  InputQueue input_;
  PollPacer pacer_;

  int pointerX_ = 0, pointerY_ = 0;  // where the pointer is now, in screen pixels

  bool ended_ = false;
};

}  // namespace platform
