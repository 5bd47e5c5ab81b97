/*
 * Drops the X error of an event sent to a vanished window and chains others to the earlier
 * handler.
 */
#include "platform/backends/sdl/x11/wake_ups.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {

namespace {

XErrorHandler previousHandler = nullptr;
bool installed = false;

int IgnoreLateWakeUp(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void TolerateLateWakeUps() {
  // Installing twice could save this handler as its own predecessor, and passing on an error would
  // then recurse endlessly.
  if (installed) return;
  installed = true;
  previousHandler = XSetErrorHandler(&IgnoreLateWakeUp);
}

}  // namespace platform
