// DESCRIPTION: a lost X connection runs the program's last words (its files put at their names)
// before Xlib ends the process.
#include "platform/backends/sdl/x11/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

XIOErrorHandler previousHandler = nullptr;
void (*programLastWords)() = nullptr;
std::atomic<bool> spoken{false};
bool installed = false;

int OnLostDisplay(Display* display) {
  if (programLastWords != nullptr && !spoken.exchange(true)) programLastWords();
  if (previousHandler != nullptr) previousHandler(display);
  ::_exit(1);
}

}  // namespace

void CatchLostDisplay(void (*lastWords)()) {
  programLastWords = lastWords;
  if (installed) return;
  installed = true;
  previousHandler = XSetIOErrorHandler(&OnLostDisplay);
}

}  // namespace platform
