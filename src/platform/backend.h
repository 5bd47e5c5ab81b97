// The seam between the platform layer and the machine it runs on. A backend presents the
// finished framebuffer, delivers key codes and the mouse state, keeps time and sounds a tone.
// The raster library, the font and the services above sit on top of it and are shared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "platform/services.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // display
  virtual Adapter DetectAdapter() = 0;                  // what detection finds on this machine
  virtual bool OpenDisplay(int width, int height) = 0;  // graphics start; false: no display
  virtual void CloseDisplay() = 0;                      // back to text mode
  virtual void Present(const Framebuffer& screen) = 0;  // may be called often; throttle inside
  // Why no display could be opened, in the system's words, after DetectAdapter found none or
  // OpenDisplay failed; empty when there is nothing more to say.
  virtual std::string DisplayFailure() { return {}; }

  // keyboard, as a BIOS buffer of codes
  virtual bool KeyWaiting() = 0;  // called on every poll of the program: pump events, pace here
  virtual std::uint8_t ReadKey() = 0;  // blocks until a code is there

  // mouse
  virtual bool MousePresent() = 0;
  virtual void ReadMouse(int& x, int& y, int& buttons) = 0;  // whole-screen framebuffer pixels
  virtual void ShowMouseCursor(bool visible) = 0;

  // speaker, clock, environment
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;
  virtual void Delay(int milliseconds) = 0;
  virtual Date Today() = 0;
  virtual std::string Environment(std::string_view upperCaseName) = 0;  // empty when unset

  // text console
  virtual void ConsoleColors(int textColor, int backgroundColor) = 0;
  virtual void ConsoleLine(std::string_view text) = 0;  // one line written on the text console

  // standard error: one line of the program's diagnostics (platform::ErrorLine); by default
  // written to the process's standard error at once
  virtual void ErrorLine(std::string_view text) { WriteStandardError(text); }
  static void WriteStandardError(std::string_view text);

  // the program is about to end with this status (the end itself is the ProgramEnd throw)
  virtual void ProgramEnding(int status) = 0;

  // work in progress: called after each step of a long computation between two waits (each
  // projectile of a beam, once it is drawn). A backend with a screen to keep alive shows the
  // picture as it grows, at most once a frame, and takes in the window's events there: input
  // is kept for the program's next reads, and a closed window ends the program (Halt). Called
  // often: when it has nothing to do it costs one look at the clock at most.
  virtual void DuringWork() = 0;

  // work in progress: an Esc (code 27, the whole of its key) among the keys waiting is taken
  // out, the other input left waiting in its order; false when there is none. Asked between
  // the steps of a long computation (platform::EscapeTyped); never waits.
  virtual bool TakeEscape() = 0;
};

// The backend in use; installed once at start-up (and by each test). Not owned.
void SetBackend(Backend* backend);
Backend& CurrentBackend();
bool HasBackend();

}  // namespace platform
