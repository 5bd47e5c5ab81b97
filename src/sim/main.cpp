// DESCRIPTION: the program entry: the 2D Scattering Program in a window on this machine.
#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "sim/program.h"

int main() {
  platform::SdlBackend backend;
  platform::SetBackend(&backend);
  const int status = sim::RunProgram();
  platform::SetBackend(nullptr);
  return status;
}
