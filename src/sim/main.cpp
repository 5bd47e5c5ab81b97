// DESCRIPTION: the program entry: the 2D Scattering Program in a window on this machine, with
// the command line around it (see sim/command_line.h).
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "sim/command_line.h"
#include "sim/program.h"

int main(int argc, char** argv) {
  const sim::CommandLine line = sim::ParseCommandLine(argc, argv);
  switch (line.action) {
    case sim::CommandLine::Action::kHelp:
      std::fputs(sim::Usage().c_str(), stdout);
      return 0;
    case sim::CommandLine::Action::kVersion:
      std::fputs(sim::VersionText("scatter2d", platform::kAdapterNames).c_str(), stdout);
      return 0;
    case sim::CommandLine::Action::kError:
      std::fprintf(stderr, "scatter2d: %s\n%s", line.error.c_str(), sim::Usage().c_str());
      return 2;
    case sim::CommandLine::Action::kRun:
      break;
  }

  platform::SdlBackend backend({line.adapter, line.fullScreen, line.shotsFolder});
  platform::SetBackend(&backend);
  const int status = sim::RunProgram();
  platform::SetBackend(nullptr);
  return status;
}
