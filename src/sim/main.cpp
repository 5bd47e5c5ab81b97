// DESCRIPTION: the program entry: the 2D Scattering Program in a window on this machine, with
// the command line around it (see sim/command_line.h).
#include <cstdio>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/file_writer.h"
#include "screen/plot/graphics.h"
#include "sim/command_line.h"
#include "sim/program.h"
#include "sim/trajectory_csv.h"

namespace {

// --trajectories: every completed beam, put at its name when the program ends, however it ends.
std::optional<sim::TrajectoryCsvFile> csv;

// Puts the CSV at its name; false, with one line on standard error, when it cannot.
bool CommitTrajectories() {
  if (!csv) return true;
  if (csv->Commit()) return true;
  std::fprintf(stderr, "scatter2d: %s\n", csv->Error().c_str());
  return false;
}

// The X connection is lost: the process ends from inside Xlib, but the beams are kept.
void CommitTrajectoriesAtLostDisplay() { CommitTrajectories(); }

}  // namespace

int main(int argc, char** argv) {
  platform::HoldStandardDescriptors();
  const sim::CommandLine line = sim::ParseCommandLine(argc, argv);
  switch (line.action) {
    case sim::CommandLine::Action::kHelp:
      std::fputs(sim::Usage().c_str(), stdout);
      return platform::StandardOutputWritten("scatter2d") ? 0 : 2;
    case sim::CommandLine::Action::kVersion:
      std::fputs(sim::VersionText("scatter2d", platform::kAdapterNames).c_str(), stdout);
      return platform::StandardOutputWritten("scatter2d") ? 0 : 2;
    case sim::CommandLine::Action::kError:
      std::fprintf(stderr, "scatter2d: %s\n%s", line.error.c_str(), sim::Usage().c_str());
      return 2;
    case sim::CommandLine::Action::kRun:
      break;
  }

  // A file that cannot be written is refused before any window opens.
  if (!line.trajectoriesPath.empty()) {
    csv.emplace(line.trajectoriesPath);
    if (!csv->Ok()) {
      std::fprintf(stderr, "scatter2d: %s\n%s", csv->Error().c_str(), sim::Usage().c_str());
      return 2;
    }
  }

  platform::WindowOptions options{line.adapter, line.fullScreen, line.shotsFolder};
  options.atLostDisplay = &CommitTrajectoriesAtLostDisplay;
  platform::SdlBackend backend("2D Scattering Program", options);
  platform::SetBackend(&backend);
  if (csv) csv->Observe();
  int status = sim::RunProgram();
  platform::SetBackend(nullptr);

  if (csv && status == plot::kGraphicsStartFailed) {
    // The program never ran: no file of no beams.
    csv->Discard();
    std::fprintf(stderr, "scatter2d: %s not written: the program could not start\n",
                 platform::Escaped(csv->Path()).c_str());
  } else if (!CommitTrajectories()) {
    status = 1;  // the beams of the run are not lost without a word
  }
  return status;
}
