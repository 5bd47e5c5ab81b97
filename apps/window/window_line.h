// The command line of every program's window executable, as one table (command_line.h): the
// window's options (--adapter, --fullscreen, --shots, --help, --version), the data files of
// the program it runs (from its descriptor: --trajectories, --data, ...), and, in the default
// program's executable, --program NAME, before or after the rest. The table is the same for
// every program (every data file of the list is an option everywhere, refused by name for a
// program that has none), so one command line reads the same wherever it is typed; only what
// --help lists follows the program.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "command_line/command_line.h"
#include "platform/graph.h"
#include "screen/shell/program.h"

namespace window {

// A window executable as the build made it.
struct Command {
  const char* name;             // "scatter2d": in its messages, --help and --version
  const shell::Program* own;    // the program it runs when no other is named
  bool offersPrograms = false;  // it takes --program NAME (the default program's executable)
};

// What the command line asks of the window.
struct WindowLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  const shell::Program* program = nullptr;   // the one to run
  std::optional<platform::Adapter> adapter;  // wins over SCATTER2D_ADAPTER
  bool fullScreen = false;
  std::map<std::string, std::string> dataPaths;  // by a data file's option: the file's name
  std::string shotsFolder;                       // PrintScreen's folder; empty: the Pictures one
  std::string error;                             // kError: one line, without the command's name
};

// The options of `command` running `program`, each taking its value into `line`.
command_line::Table WindowTable(const Command& command, const shell::Program& program,
                                WindowLine& line);

// Reads the command line (argv[0] the command). A bad option or value gives kError with the
// reason; --help and --version win over everything after them.
WindowLine ReadWindowLine(const Command& command, int argc, char* const argv[]);

// --help of `command` running `program` (another than its own when chosen by --program).
std::string WindowUsage(const Command& command, const shell::Program& program);

}  // namespace window
