// DESCRIPTION: Scattering Analysis in a window on this machine.
#include "analysis/analysis.h"
#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"

int main() {
  platform::SdlBackend backend("Scattering Analysis");
  platform::SetBackend(&backend);
  const int status = analysis::RunProgram();
  platform::SetBackend(nullptr);
  return status;
}
