// The replay tool's command line, as one table (command_line.h): --program NAME, a data file
// option for each data file the programs declare (--trajectories FILE, --data FILE, ...),
// --workers N, --snaps DIR, --max-output SIZE, --help, --version, and the one script.
#pragma once

#include <string>

#include "command_line/command_line.h"
#include "replay.h"

namespace replay {

// What the command line asks of the tool.
struct ToolLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  Options options;
  std::string script;  // the script's name; "-" for standard input
  std::string error;   // kError: one line, without the tool's name
};

// The tool's options, each taking its value into `line`.
command_line::Table ToolTable(ToolLine& line);

// Reads the command line (argv[0] the tool): the program is known, and can write the data
// files asked of it, before any script is read.
ToolLine ReadToolLine(int argc, char* const argv[]);

// --help.
std::string ToolUsage();

// A size as --max-output takes it: bytes, or with K, M, G or T after the number (1024, 1024²,
// ...); false for anything else, or a size past what a file can hold.
bool ParseSize(std::string_view text, long long& bytes);

}  // namespace replay
