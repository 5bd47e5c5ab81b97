// DESCRIPTION: Scattering Analysis as the list of programs has it, with its command line in a
// window:
//   scatter2d-analysis [--data FILE.csv]
// --data writes one row a projectile of every measured pass, put at its name when the program
// ends however it ends (QUIT, the close button, a signal: the window ends the program as its
// close button does); see analysis/data_csv.h.
#include <string>

#include "analysis/analysis.h"
#include "analysis/data_csv.h"
#include "platform/file_writer.h"

namespace analysis {
namespace {

std::string Usage(std::string_view /*programs*/) {
  return "usage: scatter2d-analysis [--data FILE.csv]\n"
         "Scattering Analysis: the deflection angle against the impact parameter, the\n"
         "cross-section beside Rutherford's and the energy check, in a window.\n"
         "  --data FILE  write the measurements to FILE as CSV, one row a projectile:\n"
         "               pass,projectile,b,theta,left,steps,energy,energy_drift\n"
         "  --help       show this help and end\n"
         "  --version    show the version, the arithmetic and the adapters, and end\n";
}

shell::WindowLine Parse(int argc, char* const argv[]) {
  shell::WindowLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "--version") {
      line.action =
          arg == "--help" ? shell::WindowLine::Action::kHelp : shell::WindowLine::Action::kVersion;
      return line;
    }
    if (arg == "--data" && i + 1 < argc && argv[i + 1][0] != '\0') {
      line.dataPath = argv[++i];
    } else if (arg.rfind("--data=", 0) == 0 && arg.size() > 7) {
      line.dataPath = arg.substr(7);
    } else {
      line.action = shell::WindowLine::Action::kError;
      line.error = "unknown or incomplete argument '" + platform::Escaped(arg) + "'";
      return line;
    }
  }
  return line;
}

constexpr shell::CommandLine kCommandLine{&Parse, &Usage};

}  // namespace

const shell::Program kProgram{
    .name = "analysis",
    .run = &RunProgram,
    .reset = &ResetProgram,
    .title = "Scattering Analysis",
    .menu =
        "n:New Data,c:Cross sect,3:3-D cross,d:Drift vs b,p:Path E(t),b:Beam paths,"
        "t:Theta vs b,q:QUIT",
    .data = &kDataFile,
    .setWorkers = &SetWorkerCount,
    .commandLine = &kCommandLine,
};

}  // namespace analysis
