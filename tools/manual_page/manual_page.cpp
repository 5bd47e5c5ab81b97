// DESCRIPTION: scatter2d-manual-page, for the build: a manual page's synopsis and options
// filled in from the executable's table of options, the one its --help is made from.
//   scatter2d-manual-page window PROGRAM COMMAND OFFERS_PROGRAMS IN.1 OUT.1
//       the page of PROGRAM's window executable COMMAND (OFFERS_PROGRAMS 1: it takes --program)
//   scatter2d-manual-page replay IN.1 OUT.1
//       the replay tool's page
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "command_line/command_line.h"
#include "platform/file_writer.h"
#include "programs/programs.h"
#include "tool_line.h"
#include "window/window_line.h"

namespace {

int Fill(const command_line::Table& table, const char* in, const char* out) {
  std::ifstream file(in, std::ios::binary);
  std::stringstream page;
  page << file.rdbuf();
  if (!file) {
    std::fprintf(stderr, "scatter2d-manual-page: cannot read %s\n", in);
    return 1;
  }
  std::string error;
  if (!platform::WriteWholeFile(out, command_line::FillManualPage(page.str(), table),
                                platform::WriteMode::kReplace, &error)) {
    std::fprintf(stderr, "scatter2d-manual-page: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  if (kind == "replay" && argc == 4) {
    replay::ToolLine line;
    return Fill(replay::ToolTable(line), argv[2], argv[3]);
  }
  if (kind == "window" && argc == 7) {
    const shell::Program* program = programs::FindProgram(argv[2]);
    if (program == nullptr) {
      std::fprintf(stderr, "scatter2d-manual-page: %s\n",
                   programs::UnknownProgram(argv[2]).c_str());
      return 1;
    }
    const window::Command command{argv[3], program, std::string(argv[4]) == "1"};
    window::WindowLine line;
    return Fill(window::WindowTable(command, *program, line), argv[5], argv[6]);
  }
  std::fprintf(stderr,
               "usage: scatter2d-manual-page window PROGRAM COMMAND OFFERS_PROGRAMS IN.1 OUT.1\n"
               "       scatter2d-manual-page replay IN.1 OUT.1\n");
  return 2;
}
