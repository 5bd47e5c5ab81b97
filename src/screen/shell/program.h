// A program on the screen library, as whatever runs programs sees it (the window entries, the
// replay tool, the page, the tests): one descriptor a program, exported by the program's
// folder and listed once in src/programs/programs.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "screen/shell/csv_recorder.h"

namespace shell {

// What a program's own command line asks for in a window.
struct WindowLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  std::optional<platform::Adapter> adapter;  // wins over SCATTER2D_ADAPTER
  bool fullScreen = false;
  std::string dataPath;     // the data file's name; empty: none
  std::string shotsFolder;  // PrintScreen's folder; empty: the current folder
  std::string error;        // kError: one line, without the program's name
};

// The program's own options in a window: the parse, and the usage for --help and after an
// error (`programs` is the line of the window's --program, or "" when it has none).
struct CommandLine {
  WindowLine (*parse)(int argc, char* const argv[]);
  std::string (*usage)(std::string_view programs);
};

struct Program {
  const char* name;        // --program NAME, the page's ?program=NAME
  int (*run)();            // runs the program on the installed backend; its exit status
  void (*reset)();         // its module state back to the initial values
  const char* title = "";  // the window's title and the page's heading; "" for the name
  const char* menu = "";   // the letters its menu reads, for the page's key pad:
                           // "n:New Data,q:QUIT" (letter, colon, item; commas between)
  // Optional hooks; nullptr where the program has none.
  const DataFile* data = nullptr;           // a CSV of its run
  void (*setWorkers)(int count) = nullptr;  // threads its work may take; -1: by the machine
  // Tells `beam` of each projectile of a beam once it is drawn: its number (from 1) and the
  // beam's count (nullptr: no longer). For a program that plots beams.
  void (*watchBeam)(void (*beam)(int projectile, int count)) = nullptr;
  const CommandLine* commandLine = nullptr;  // its options in a window; none: it takes none
};

// The title, or the name where there is none.
inline const char* TitleOf(const Program& program) {
  return program.title[0] != '\0' ? program.title : program.name;
}

}  // namespace shell
