// The endings a program in a window is told of from outside: SIGINT (Ctrl+C in its terminal),
// SIGTERM (a request to end) and SIGHUP (its terminal or SSH session closed) end the program
// as closing its window does. The backend ends the program, with status 0, the next time it
// looks at the window's events (at once while the program waits), so that whatever the program
// writes at its end (the --trajectories CSV) is written. A second such signal before that ends
// the process at once: the temporary files of unfinished writes are removed, each named on
// standard error, and the process ends by the signal. A signal the program was started with
// set to be ignored (under nohup, say) stays ignored. On Windows the console's requests stand
// for them (platform/host_system.h): Ctrl+C and Ctrl+Break for SIGINT; the console closed, a
// log-off and a shutdown for SIGTERM, the system waiting for the program's end a few seconds.
#pragma once

namespace platform {

// Installs the handlers (once; SDL is told to leave these signals alone).
void CatchEndingSignals();

// The signal that asked the program to end; 0 while none has.
int EndingSignal();

}  // namespace platform
