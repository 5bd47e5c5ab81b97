// DESCRIPTION: the Driven Oscillator in a window on this machine.
#include "oscillator/oscillator.h"
#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"

// [doc:window]
int main() {
  platform::SdlBackend backend("Driven Oscillator");
  platform::SetBackend(&backend);
  const int status = oscillator::RunProgram();
  platform::SetBackend(nullptr);
  return status;
}
// [/doc]
