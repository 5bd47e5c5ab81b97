// DESCRIPTION: the 2D Scattering Program as the list of programs has it.
#include "scattering/command_line.h"
#include "scattering/program.h"
#include "scattering/reset.h"
#include "scattering/simulation.h"
#include "scattering/trajectory_csv.h"

namespace scattering {
namespace {

constexpr shell::CommandLine kCommandLine{&ParseCommandLine, &Usage};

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
