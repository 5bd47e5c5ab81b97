// DESCRIPTION: SIGINT, SIGTERM and SIGHUP end the program in the window as its close button
// does; a second one ends the process at once, its temporary files removed.
#include "platform/backends/sdl/endings.h"

#include <errno.h>

#include <csignal>

#include "platform/file_writer.h"

namespace platform {

namespace {

volatile std::sig_atomic_t asked = 0;
bool installed = false;

void OnEndingSignal(int signal) {
  if (asked == 0) {
    asked = signal;  // the backend ends the program at its next look at the window's events
    return;
  }
  const int saved = errno;
  DiscardTemporaryFilesNow(program_invocation_short_name, "ended by a signal");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  errno = saved;
}

}  // namespace

void CatchEndingSignals() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = &OnEndingSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted calls are restarted, so that no write of a file fails half-way for a signal;
  // the waits that must see the signal poll with a timeout.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller set to be ignored (nohup, say) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

int EndingSignal() { return asked; }

}  // namespace platform
