// DESCRIPTION: scatter2d-replay: runs the program headless from a script; see replay.h.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_writer.h"
#include "platform/graph.h"
#include "platform/host_system.h"
#include "platform/real.h"
#include "programs/programs.h"
#include "replay.h"
#include "screen/shell/command_line.h"

namespace {

// ---- the command line (getopt_long, as scatter2d's) ----
// The options of the data files the programs declare (--trajectories FILE, ...), each with
// its help and the CSV's columns.
std::string DataOptionsText() {
  std::string text;
  for (const shell::DataFile* file : replay::DataFileOptions()) {
    std::string option = std::string("  --") + file->option + " FILE";
    option.resize(std::max<std::size_t>(option.size() + 1, 23), ' ');
    std::string header = file->header;
    while (!header.empty() && header.back() == '\n') header.pop_back();
    text += option + file->help + " to FILE as CSV:\n" + std::string(23, ' ') + header + "\n";
  }
  return text;
}

std::string UsageText() {
  std::string synopsis = "usage: scatter2d-replay [--program NAME]";
  for (const shell::DataFile* file : replay::DataFileOptions())
    synopsis += std::string(" [--") + file->option + " FILE.csv]";
  return synopsis +
         "\n"
         "                        [--workers N] SCRIPT\n"
         "Runs a program headless, driven by SCRIPT (a file, or - for standard input); one line\n"
         "per event on standard output.\n"
         "  --program NAME       the program to run, one of " +
         programs::ProgramNames() + "\n" + DataOptionsText() +
         "  --workers N          integrate the beam on N threads besides the program's own\n"
         "                       (0 to 256; by default one fewer than the processors, at most 8)\n"
         "  --help               show this help and end\n"
         "  --version            show the version, the arithmetic and the adapters, and end\n";
}

int Usage(const std::string& error) {
  std::fprintf(stderr, "scatter2d-replay: %s\n%s", error.c_str(), UsageText().c_str());
  return 2;
}

// Ctrl+C, a request to end or a closed terminal in the middle of a run: no output is finished,
// so none is put at its name; the temporary files are removed, each named on standard error,
// and the tool ends by the signal.
void OnInterrupt(int signal) {
  platform::DiscardTemporaryFilesNow("scatter2d-replay", "interrupted");
  platform::EndAsRequested(signal);
}

}  // namespace

int main(int argc, char** argv) {
  platform::HoldStandardDescriptors();
  replay::Options options;
  // The tool's own options, then one for each data file a program declares (code kData + i).
  enum { kProgram = 1, kWorkers, kHelp, kVersion, kData };
  const std::vector<const shell::DataFile*> dataFiles = replay::DataFileOptions();
  std::vector<option> table = {
      {"program", required_argument, nullptr, kProgram},
      {"workers", required_argument, nullptr, kWorkers},
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
  };
  for (std::size_t i = 0; i < dataFiles.size(); ++i)
    table.push_back(
        {dataFiles[i]->option, required_argument, nullptr, kData + static_cast<int>(i)});
  table.push_back({nullptr, 0, nullptr, 0});
  opterr = 0;
  int code = 0;
  while ((code = getopt_long(argc, argv, ":", table.data(), nullptr)) != -1) {
    if (code == kHelp) {
      std::fputs(UsageText().c_str(), stdout);
      return platform::StandardOutputWritten("scatter2d-replay") ? 0 : 2;
    }
    if (code == kVersion) {
      std::fputs(
          shell::VersionText("scatter2d-replay", replay::ScriptAdapterNames().c_str()).c_str(),
          stdout);
      return platform::StandardOutputWritten("scatter2d-replay") ? 0 : 2;
    }
    if (code == kProgram) {
      options.program = optarg;  // the run refuses a name it does not know
    } else if (code >= kData && code < kData + static_cast<int>(dataFiles.size())) {
      const std::string name = dataFiles[static_cast<std::size_t>(code - kData)]->option;
      if (*optarg == '\0') return Usage("--" + name + " takes a file name");
      options.dataPaths[name] = optarg;
    } else if (code == kWorkers) {
      char* end = nullptr;
      errno = 0;
      const long count = std::strtol(optarg, &end, 10);
      if (end == optarg || *end != '\0' || errno != 0 || count < 0 || count > 256)
        return Usage("--workers takes a count from 0 to 256, not '" + platform::Escaped(optarg) +
                     "'");
      options.workers = static_cast<int>(count);
    } else {
      return Usage(shell::OptionError(code, argc, argv));
    }
  }
  // The program is known before the script is read.
  const shell::Program* program = programs::FindProgram(options.program);
  if (program == nullptr) return Usage(programs::UnknownProgram(options.program));
  if (std::string refusal = replay::DataRefusal(*program, options); !refusal.empty())
    return Usage(refusal);
  if (optind >= argc) return Usage("no script given");
  if (optind + 1 < argc)
    return Usage("one script only, not also '" + platform::Escaped(argv[optind + 1]) + "'");
  const char* scriptPath = argv[optind];

  std::string text, why;
  if (!replay::ReadScriptFile(scriptPath, text, why)) {
    std::fprintf(stderr, "scatter2d-replay: %s\n", why.c_str());
    return 2;
  }

  replay::Script script;
  replay::ParseError error;
  if (!replay::ParseScript(text, script, error)) {
    std::fprintf(stderr, "scatter2d-replay: line %d: %s\n", error.line, error.message.c_str());
    return 2;
  }

  platform::CatchEndingRequests(&OnInterrupt);
  platform::SetExtendedPrecision();
  replay::Result result = replay::Run(script, options);
  for (const std::string& line : result.errorLines) std::fprintf(stderr, "%s\n", line.c_str());
  for (const std::string& line : result.output) std::printf("%s\n", line.c_str());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "scatter2d-replay: cannot write standard output: %s\n",
                 std::strerror(errno));
    return 2;
  }
  if (result.error) {  // a file not written is the failure to report, however the run ended
    std::fprintf(stderr, "scatter2d-replay: %s\n", result.error->c_str());
    return 2;
  }
  return result.status;
}
