// DESCRIPTION: Scattering Analysis in a window on this machine, with its command line (see
// analysis/program.cpp).
#include "analysis/analysis.h"
#include "window/window_main.h"

int main(int argc, char** argv) {
  return programs::WindowMain(argc, argv, "scatter2d-analysis", analysis::kProgram);
}
