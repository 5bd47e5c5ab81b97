// The command lines of the two programs, around the program itself: scatter2d with no
// arguments starts exactly as the program always did. Parsed with getopt_long (the C
// library's): long options, --name=value or --name value, unique abbreviations.
#pragma once

#include <optional>
#include <string>

#include "platform/graph.h"

namespace sim {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  std::optional<platform::Adapter> adapter;  // --adapter: wins over SCATTER2D_ADAPTER
  bool fullScreen = false;                   // --fullscreen
  std::string trajectoriesPath;              // --trajectories FILE.csv; empty: none
  std::string shotsFolder;                   // --shots DIR; empty: the current folder
  std::string error;                         // kError: one line, without the program's name
};

// scatter2d's command line. A bad option or value gives kError with the reason, which shows
// what was typed with its control bytes escaped (\x1b); --help and --version win over
// everything after them.
CommandLine ParseCommandLine(int argc, char* const argv[]);

// scatter2d's usage, for --help (standard output) and after an error (standard error).
std::string Usage();

// --version of either program: its name and version, the arithmetic in use and the adapters it
// can show, one line each.
std::string VersionText(const char* program, const char* adapters);

// The one line for an option getopt_long refused ('?' or ':' as it returned it), naming the
// option as typed: "unknown option '--x'", "option '--adapter' needs a value", ...
std::string OptionError(int result, int argc, char* const argv[]);

}  // namespace sim
