// DESCRIPTION: the program entry in a web page: the 2D Scattering Program on the browser
// backend. The page hears of the end (Esc or QUIT) with the exit status.
#include <cstdio>
#include <exception>

#include "platform/backend.h"
#include "platform/backends/web/web_backend.h"
#include "sim/program.h"

int main() {
  static platform::WebBackend backend;  // lives on after main: the page keeps its callbacks
  platform::SetBackend(&backend);
  int status = 1;
  try {
    status = sim::RunProgram();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "scatter2d: %s\n", error.what());
  }
  backend.ProgramEnding(status);
  platform::SetBackend(nullptr);
  return status;
}
