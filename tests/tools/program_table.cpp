// DESCRIPTION: scatter2d-program-table, for the tests' scripts: the programs of the list, one
// line each in the list's order, the program's name and then the options of its data files
// ("NAME OPTION..."), so that a script runs each program with the data files it writes.
#include <cstdio>
#include <string>

#include "programs/programs.h"

int main() {
  for (const shell::Program* program : programs::Programs()) {
    std::string line = program->name;
    for (const shell::DataFile* file : program->dataFiles) line += std::string(" ") + file->option;
    std::printf("%s\n", line.c_str());
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}
