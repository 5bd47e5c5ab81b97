// The program entry: start-up once, then passes of the main loop until Esc or QUIT.
#pragma once

namespace sim {

// Runs the 2D Scattering Program on the installed backend and returns its exit status (0 on
// every way out; the program end is caught here).
int RunProgram();

}  // namespace sim
