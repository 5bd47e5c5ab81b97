// DESCRIPTION: the program entry in a web page: a program on the screen library, on the browser
// backend. The page names the program in the first argument (the scattering program when it
// names none) and hears of the end (Esc or QUIT) with the exit status. The names of the
// programs come from the replay tool's table, and the page hears of them too.
#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "platform/backend.h"
#include "platform/backends/web/web_backend.h"
#include "programs.h"

// Module.programNames: the names of the table's programs, in its order, the default first; and
// Module.onProgramNames(names) when the page gives one, before the program starts.
// clang-format off
EM_JS(void, scatter2d_program_names, (const char* names), {
  const list = UTF8ToString(names).split(', ');
  Module.programNames = list;
  if (typeof Module.onProgramNames === 'function') Module.onProgramNames(list);
});
// clang-format on

int main(int argc, char** argv) {
  scatter2d_program_names(replay::ProgramNames().c_str());
  const char* name = argc > 1 ? argv[1] : replay::kDefaultProgram;
  const replay::Program* program = replay::FindProgram(name);
  static platform::WebBackend backend;  // lives on after main: the page keeps its callbacks
  int status = 2;
  if (program == nullptr) {
    std::fprintf(stderr, "scatter2d: no program '%s' (%s)\n", name, replay::ProgramNames().c_str());
    backend.ProgramEnding(status);
    return status;
  }
  platform::SetBackend(&backend);
  status = 1;
  try {
    status = program->run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "scatter2d: %s\n", error.what());
  }
  backend.ProgramEnding(status);
  platform::SetBackend(nullptr);
  return status;
}
