// DESCRIPTION: prints the Windows installer's Start-menu entries, one a program of the list
// (its name and title), as NSIS lines: !insertmacro Program "NAME" "TITLE".
#include <cstdio>
#include <string>

#include "programs/programs.h"

int main() {
  for (const shell::Program* program : programs::Programs()) {
    std::string title = shell::TitleOf(*program);
    for (std::size_t at = title.find('"'); at != std::string::npos; at = title.find('"', at + 3))
      title.replace(at, 1, "$\\\"");
    std::printf("!insertmacro Program \"%s\" \"%s\"\n", program->name, title.c_str());
  }
  return 0;
}
