// DESCRIPTION: the program entry: the 2D Scattering Program in a window on this machine, with
// the command line around it (see scattering/command_line.h); --program NAME runs another
// program of the list in the window instead.
#include "window/window_main.h"
#include "scattering/program.h"

int main(int argc, char** argv) {
  return programs::WindowMain(argc, argv, "scatter2d", sim::kProgram, true);
}
