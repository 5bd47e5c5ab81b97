// DESCRIPTION: SIGINT, SIGTERM and SIGHUP (on Windows the console's requests) end the program
// in the window as its close button does; a second one ends the process at once, its
// temporary files removed.
#include "platform/backends/sdl/endings.h"

#include <csignal>

#include "platform/file_writer.h"
#include "platform/host_system.h"

namespace platform {

namespace {

volatile std::sig_atomic_t asked = 0;
bool installed = false;

void OnEndingSignal(int signal) {
  if (asked == 0) {
    asked = signal;  // the backend ends the program at its next look at the window's events
    return;
  }
  DiscardTemporaryFilesNow(CommandName(), "ended by a signal");
  EndAsRequested(signal);
}

}  // namespace

void CatchEndingSignals() {
  if (installed) return;
  installed = true;
  CommandName();  // known before any signal comes
  CatchEndingRequests(&OnEndingSignal);
}

int EndingSignal() { return asked; }

}  // namespace platform
