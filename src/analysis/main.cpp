// DESCRIPTION: Scattering Analysis in a window on this machine:
//   scatter2d-analysis [--data FILE.csv]
// --data writes one row a projectile of every measured pass, put at its name when the program
// ends however it ends (QUIT, the close button, a signal: the window ends the program as its
// close button does); see analysis/data_csv.h.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/data_csv.h"
#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/file_writer.h"
#include "screen/plot/graphics.h"
#include "sim/command_line.h"

namespace {

// Reads the command line, opens the optional CSV file, runs the program in a window and settles
// the file at the end. The file observes the passes while RunProgram runs; afterwards it is
// committed, or discarded if graphics did not start. Bad arguments and an unusable file name end
// with status 2 before a window is made.
constexpr const char* kUsage =
    "usage: scatter2d-analysis [--data FILE.csv]\n"
    "Scattering Analysis: the deflection angle against the impact parameter, the\n"
    "cross-section beside Rutherford's and the energy check, in a window.\n"
    "  --data FILE  write the measurements to FILE as CSV, one row a projectile:\n"
    "               pass,projectile,b,theta,left,steps,energy,energy_drift\n"
    "  --help       show this help and end\n"
    "  --version    show the version, the arithmetic and the adapters, and end\n";

// Global because the lost-display callback takes no argument; empty without --data.
std::optional<analysis::DataCsvFile> data;

// Having no file counts as success, so a run without --data keeps its status.
bool CommitData() {
  if (!data) return true;
  if (data->Commit()) return true;
  std::fprintf(stderr, "scatter2d-analysis: %s\n", data->Error().c_str());
  return false;
}

void CommitDataAtLostDisplay() { CommitData(); }

}  // namespace

int main(int argc, char** argv) {
  platform::HoldStandardDescriptors();
  std::string dataPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "--version") {
      const std::string text =
          arg == "--help" ? std::string(kUsage)
                          : sim::VersionText("scatter2d-analysis", platform::kAdapterNames);
      std::fputs(text.c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    }
    // A missing or empty name falls through to the usage message.
    if (arg == "--data" && i + 1 < argc && argv[i + 1][0] != '\0') {
      dataPath = argv[++i];
    } else if (arg.rfind("--data=", 0) == 0 && arg.size() > 7) {
      // "--data=" is 7 characters long, so "--data=run.csv" leaves "run.csv".
      dataPath = arg.substr(7);
    } else {
      std::fprintf(stderr, "scatter2d-analysis: unknown or incomplete argument '%s'\n%s",
                   platform::Escaped(arg).c_str(), kUsage);
      return 2;
    }
  }
  if (!dataPath.empty()) {
    data.emplace(dataPath);
    if (!data->Ok()) {
      std::fprintf(stderr, "scatter2d-analysis: %s\n%s", data->Error().c_str(), kUsage);
      return 2;
    }
  }
  platform::WindowOptions options;
  options.atLostDisplay = &CommitDataAtLostDisplay;
  platform::SdlBackend backend("Scattering Analysis", options);
  platform::SetBackend(&backend);
  // Must come before RunProgram, or the first pass would be missed.
  if (data) data->Observe();
  int status = analysis::RunProgram();
  platform::SetBackend(nullptr);
  // No pass was measured, so nothing is put at the name, not even a file with the header alone.
  if (data && status == plot::kGraphicsStartFailed) {
    data->Discard();
    std::fprintf(stderr, "scatter2d-analysis: %s not written: the program could not start\n",
                 platform::Escaped(data->Path()).c_str());
  } else if (!CommitData()) {
    // A failed commit turns even a normal end into status 1.
    status = 1;
  }
  return status;
}
