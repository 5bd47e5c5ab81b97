// DESCRIPTION: the program entry in a web page: a program on the screen library, on the browser
// backend. The page names the program in the first argument (the default program when it
// names none) and hears of the end (Esc or QUIT) with the exit status. The programs are the
// list of programs; the page hears of them from page_names.cpp.
#include <cstdio>
#include <exception>

#include "form_items.h"
#include "keep.h"
#include "platform/backend.h"
#include "platform/backends/web/web_backend.h"
#include "programs/programs.h"

int main(int argc, char** argv) {
  const char* name = argc > 1 ? argv[1] : programs::DefaultProgram();
  const shell::Program* program = programs::FindProgram(name);
  static platform::WebBackend backend;  // lives on after main: the page keeps its callbacks
  int status = 2;
  if (program == nullptr) {
    std::fprintf(stderr, "scatter2d: %s\n", programs::UnknownProgram(name).c_str());
    backend.ProgramEnding(status);
    return status;
  }
  platform::SetBackend(&backend);
  page::KeepFor(*program, backend);  // Save picture, Save data, the text form, the address's keys
  page::ReadFormFor(backend);        // the form's values, and the set-up's clicks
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
