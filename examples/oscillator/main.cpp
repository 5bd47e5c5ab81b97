// DESCRIPTION: the Driven Oscillator in a window on this machine.
#include "oscillator/oscillator.h"
#include "window/window_main.h"

// [doc:window]
int main(int argc, char** argv) {
  return programs::WindowMain(argc, argv, "example_oscillator", oscillator::kProgram);
}
// [/doc]
