// DESCRIPTION: the program entry: the 2D Scattering Program in a window on this machine, with
// the command line around it (see sim/command_line.h).
#include <cstdio>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/file_writer.h"
#include "sim/command_line.h"
#include "sim/program.h"
#include "sim/trajectory_csv.h"

namespace {

// --trajectories: the CSV, put at its name whole when the program ends.
platform::FileWriter* trajectories = nullptr;

void WriteTrajectory(int pass, int projectile, int validPoints) {
  if (trajectories != nullptr && trajectories->Ok())
    trajectories->Write(sim::TrajectoryCsvRows(pass, projectile, validPoints));
}

}  // namespace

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

  // A file that cannot be written is refused before any window opens.
  std::optional<platform::FileWriter> csv;
  if (!line.trajectoriesPath.empty()) {
    csv.emplace(line.trajectoriesPath);
    if (!csv->Ok()) {
      std::fprintf(stderr, "scatter2d: %s\n%s", csv->Error().c_str(), sim::Usage().c_str());
      return 2;
    }
    csv->Write(sim::kTrajectoryCsvHeader);
    trajectories = &*csv;
    sim::SetProjectileObserver(&WriteTrajectory);
  }

  platform::SdlBackend backend("2D Scattering Program",
                               {line.adapter, line.fullScreen, line.shotsFolder});
  platform::SetBackend(&backend);
  int status = sim::RunProgram();
  platform::SetBackend(nullptr);

  if (csv) {
    sim::SetProjectileObserver(nullptr);
    trajectories = nullptr;
    // The beams of the run are not lost without a word: a failed write ends with status 1.
    if (!csv->Commit()) {
      std::fprintf(stderr, "scatter2d: %s\n", csv->Error().c_str());
      status = 1;
    }
  }
  return status;
}
