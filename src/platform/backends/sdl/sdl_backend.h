// SDL2 window backend: the program in a desktop window, looking and answering as it did on a
// DOS PC with a VGA card, and costing next to nothing while it waits for a key.
//   [x] window (crisp whole-factor scaling, letterboxed, resizable; CGA/EGA/Hercules at 4:3)
//   [x] full screen (Alt+Enter)  [x] keys (BIOS-style buffer, keyboard layout, repeat)
//   [x] mouse (through the window's scale and letterbox)  [x] tone (square wave, PC speaker)
//   [x] delay (real time)  [x] date (local clock)  [x] environment (getenv)
//   [x] text console (stdout; keys from stdin when no window is open)
// Detection finds VGA; SCATTER2D_ADAPTER=vga|ega|ega64|cga|mcga|herc makes it find another
// (the adapter of the WindowOptions wins).
// PrintScreen saves the screen as a PNG file (see screenshot.h); the path, or why it
// could not be written, goes to stderr. The key never reaches the program.
// Where no display can be opened, detection finds no graphics hardware.
// Closing the window ends the program at once with status 0, from any wait and during a beam
// (which is shown as it grows, a picture a frame); so do SIGINT, SIGTERM and SIGHUP (see
// endings.h). A lost X connection runs the program's last words (WindowOptions::atLostDisplay)
// before Xlib ends the process with status 1; on Windows the end of the session (logging off,
// shutting down) runs them too, and the process ends with status 0.
// SCATTER2D_TRACE set: start-up and the first picture shown are logged on stderr, in ms.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/common/input_queue.h"
#include "platform/backends/common/poll_pacer.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace platform {

// What the command line chose for the window; the defaults are the program as it always ran.
struct WindowOptions {
  std::optional<Adapter> adapter;  // what detection finds; wins over SCATTER2D_ADAPTER
  bool fullScreen = false;         // the window starts in full screen
  std::string shotsFolder;         // where PrintScreen saves its pictures; empty: the current one
  // run when the X connection is lost or the Windows session ends, before the process ends
  void (*atLostDisplay)() = nullptr;
};

class SdlBackend : public Backend {
 public:
  // The window carries the program's name as its title.
  explicit SdlBackend(std::string title, WindowOptions options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The window's title from now on: an open window shows it at once, one opened later opens
  // with it ("scatter2d — not recording: No space left on device"). UTF-8; on the program's
  // thread.
  void SetTitle(std::string title);
  const std::string& Title() const { return title_; }

  // ---- Backend ----
  Adapter DetectAdapter() override;
  bool OpenDisplay(int width, int height) override;
  void CloseDisplay() override;
  void Present(const Framebuffer& screen) override;
  bool KeyWaiting() override;
  std::uint8_t ReadKey() override;
  bool MousePresent() override;
  void ReadMouse(int& x, int& y, int& buttons) override;
  void ShowMouseCursor(bool visible) override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Delay(int milliseconds) override;
  Date Today() override;
  std::string Environment(std::string_view upperCaseName) override;
  std::string DisplayFailure() override;
  void ConsoleColors(int textColor, int backgroundColor) override;
  void ConsoleLine(std::string_view text) override;
  void ProgramEnding(int status) override;
  // Once a frame's time into the work and every frame after: the window's events (a close
  // ends the program; keys and clicks wait for the program's reads) and the picture as it
  // stands. One look at the clock otherwise.
  void DuringWork() override;

 private:
  using Clock = std::chrono::steady_clock;

  void Trace(const char* format, ...);  // a line on stderr when SCATTER2D_TRACE is set
  bool VideoReady();                    // the video subsystem is up (tried once)
  void Pump(bool force = false);        // handle waiting window events (at most about once a ms)
  // Asleep until then, or until a window event; with holdPicture, a pending picture waits
  // for that time too.
  void WaitForEvents(Clock::time_point until, bool holdPicture);
  bool AheadOfTime() const;  // the polls' clock is ahead of real time
  double Now() const;        // ms since the backend was made: the pacer's clock
  Clock::time_point TimeAt(double milliseconds) const;  // a time of the pacer's clock
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void HandleText(const char* utf8);
  void NoteDrawing();    // notice drawing the services have not announced
  void FlushIfDue();     // show a pending picture once a frame's time has passed
  void Draw();           // show the current picture now
  void MeasureWindow();  // after the window's size changed

  // Draw's two steps: what to repaint (the part of the picture that changed, taken as shown;
  // false when nothing did) and where to paint it (the window's buffer or a 32-bit canvas).
  struct Repaint;
  bool PlanRepaint(const SDL_Surface& surface, Repaint& repaint);
  SDL_Surface* PaintTarget(SDL_Surface* surface);

  void ToggleFullScreen();
  void SaveScreenshot();  // PrintScreen: the screen as it stands, as a PNG file
  bool EnsureAudio();
  static void AudioCallback(void* self, std::uint8_t* stream, int length);
  std::uint8_t ReadConsoleKey();  // one byte of standard input, when no window is open

  // ---- endings from outside (endings.h, x11/lost_display.h) ----
  void EndIfSignalled();       // SIGINT, SIGTERM or SIGHUP came: the program ends as on a close
                               // (in a window; the failed start's wait ends as on a key)
  void CatchLostConnection();  // after the video has started: the last words on a lost display

  std::string title_;
  WindowOptions options_;
  Clock::time_point started_;
  bool trace_ = false;
  std::optional<Adapter> adapter_;  // as SCATTER2D_ADAPTER names it, once read
  bool firstShown_ = false;         // a picture of the program has been shown
  long pictures_ = 0;               // window updates
  long presents_ = 0;               // pictures handed over by the services

  // video
  bool videoTried_ = false;
  bool videoOk_ = false;
  std::string videoError_;  // why no window could be opened, in SDL's words
  SDL_Window* window_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // only where the window's buffer is not 32-bit
  int modeWidth_ = 0, modeHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;  // in window coordinates (the mouse's)
  int outputWidth_ = 0, outputHeight_ = 0;  // of the window's pixel buffer
  std::vector<std::uint8_t> shown_;         // the picture as last shown
  int shownWidth_ = 0, shownHeight_ = 0;
  bool surfaceStale_ = true;            // the whole window must be drawn anew
  const Framebuffer* frame_ = nullptr;  // the picture to show; the graphics library's screen
  bool framePending_ = false;           // changed since it was last shown
  std::uint64_t shownGeneration_ = 0;   // DrawGeneration when the picture was last taken
  Clock::time_point lastShown_{};
  Clock::time_point lastPump_{};
  bool fullScreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;  // before it

  // keys and changes of the buttons in the order they came (the BIOS-style key buffer)
  InputQueue input_;
  PollPacer pacer_;
  std::uint16_t lastKeyMods_ = 0;  // modifiers of the last key press: decides its text

  // the pointer, in window coordinates
  int mouseX_ = 0, mouseY_ = 0;

  // speaker
  bool audioTried_ = false;
  std::uint32_t audioDevice_ = 0;
  int audioRate_ = 0;
  std::atomic<double> toneHertz_{0.0};  // what the speaker sounds; 0 silent
  double tonePhase_ = 0.0;              // audio thread only

  // text console
  int consoleText_ = 7, consoleBack_ = 0;
};

}  // namespace platform
