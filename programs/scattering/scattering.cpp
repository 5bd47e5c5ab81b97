// DESCRIPTION: the 2D Scattering Program as the list of programs has it.
#include "scattering/command_line.h"
#include "scattering/program.h"
#include "scattering/reset.h"
#include "scattering/simulation.h"
#include "scattering/trajectory_csv.h"

namespace scattering {
namespace {

shell::WindowLine ParseWindowLine(int argc, char* const argv[]) {
  const CommandLine line = ParseCommandLine(argc, argv);
  shell::WindowLine window;
  window.action = line.action;
  window.adapter = line.adapter;
  window.fullScreen = line.fullScreen;
  window.dataPath = line.trajectoriesPath;
  window.shotsFolder = line.shotsFolder;
  window.error = line.error;
  return window;
}

constexpr shell::CommandLine kCommandLine{&ParseWindowLine, &Usage};

}  // namespace

const shell::Program kProgram{
    .name = "scattering",
    .run = &RunProgram,
    .reset = &ResetSimulation,
    .title = "2D Scattering Program",
    .menu = "n:New Data,q:QUIT",
    .data = &kTrajectoryFile,
    .setWorkers = &SetBeamWorkerCount,
    .commandLine = &kCommandLine,
};

}  // namespace scattering
