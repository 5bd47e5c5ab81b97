// DESCRIPTION: scatter2d-replay: runs the program headless from a script; see replay.h.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_writer.h"
#include "platform/graph.h"
#include "platform/host_system.h"
#include "platform/real.h"
#include "programs/programs.h"
#include "replay.h"
#include "screen/shell/command_line.h"

namespace {

// ---- the command line (getopt_long, as scatter2d's) ----
std::string UsageText() {
  // The list of names is taken from the program table each time the text is built, so a program
  // added there shows up in the help without an edit here.
  return "usage: scatter2d-replay [--program NAME] [--trajectories FILE.csv] [--data FILE.csv]\n"
         "                        [--workers N] SCRIPT\n"
         "Runs a program headless, driven by SCRIPT (a file, or - for standard input); one line\n"
         "per event on standard output.\n"
         "  --program NAME       the program to run, one of " +
         programs::ProgramNames() +
         "\n"
         "  --trajectories FILE  write every beam of the run to FILE as CSV:\n"
         "                       pass,projectile,i,t,x,y,vx,vy,ax,ay\n"
         "  --data FILE          write the analysis program's measurements to FILE as CSV:\n"
         "                       pass,projectile,b,theta,left,steps,energy,energy_drift\n"
         "  --workers N          integrate the beam on N threads besides the program's own\n"
         "                       (0 to 256; by default one fewer than the processors, at most 8)\n"
         "  --help               show this help and end\n"
         "  --version            show the version, the arithmetic and the adapters, and end\n";
}

// Returns the exit status as well as printing, so that a check in main can refuse the command line
// with a single return statement. The reason comes first and the whole usage text follows it, both
// on standard error.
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
  // Placed ahead of everything that opens a file: POSIX gives a new file the lowest free
  // descriptor, so a tool started with 0, 1 or 2 closed could otherwise have a data file standing
  // where its messages go.
  platform::HoldStandardDescriptors();
  replay::Options options;
  // The values start at 1 and stay small, so none of them can be mistaken for -1 (no more options)
  // or for the '?' and ':' that getopt_long returns on errors.
  enum { kProgram = 1, kTrajectories, kWorkers, kHelp, kVersion, kData };
  static const option kOptions[] = {
      {"program", required_argument, nullptr, kProgram},
      {"trajectories", required_argument, nullptr, kTrajectories},
      {"workers", required_argument, nullptr, kWorkers},
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
      {"data", required_argument, nullptr, kData},
      {nullptr, 0, nullptr, 0},
  };
  // With opterr at 0 getopt_long prints nothing itself. The leading colon in the option string
  // makes a missing argument come back as ':' instead of '?', so the message for either case can
  // be composed by shell::OptionError.
  opterr = 0;
  int code = 0;
  while ((code = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
    // Options act in the order given: "--help --workers x" prints the help, while "--workers x
    // --help" is refused at the bad count. A help text that could not be written ends with 2, not
    // 0.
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
    } else if (code == kTrajectories) {
      if (*optarg == '\0') return Usage("--trajectories takes a file name");
      options.trajectoriesPath = optarg;
    } else if (code == kData) {
      if (*optarg == '\0') return Usage("--data takes a file name");
      options.dataPath = optarg;
    } else if (code == kWorkers) {
      char* end = nullptr;
      errno = 0;
      // strtol alone is too lenient, hence the tests after it: end == optarg means no digits were
      // found (an empty argument too), *end catches a tail as in "4x", and errno, cleared
      // beforehand, catches a number too large for long. The range test comes before the narrowing
      // to int.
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
  // Run makes the same check, but asking here gives the refusal together with the usage text,
  // before a script is read from standard input.
  if (std::string refusal = replay::DataRefusal(*program, options); !refusal.empty())
    return Usage(refusal);
  // After the loop optind is the index of the first argument that is not an option. A lone "-"
  // counts as such an argument, which is how standard input can be named as the script.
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

  // Set up after the script has been read and parsed, and before Run, which is where the output
  // files of the run are begun.
  platform::CatchEndingRequests(&OnInterrupt);
  platform::SetExtendedPrecision();
  replay::Result result = replay::Run(script, options);
  // Warnings and log lines are printed before the error is looked at, so a run that failed to
  // write a file still shows what it did.
  for (const std::string& warning : result.warnings)
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
  for (const std::string& line : result.output) std::printf("%s\n", line.c_str());
  // The flush is needed before the check: printf only fills a buffer, and a full disk or a closed
  // pipe may not show until the bytes are really written.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "scatter2d-replay: cannot write standard output: %s\n",
                 std::strerror(errno));
    return 2;
  }
  if (result.error) {  // a file not written is the failure to report, however the run ended
    std::fprintf(stderr, "scatter2d-replay: %s\n", result.error->c_str());
    return 2;
  }
  // Run gives 0 when the program ended by itself and 3 when the script ran out first; 2 is kept
  // for usage, reading, parsing and writing errors.
  return result.status;
}
