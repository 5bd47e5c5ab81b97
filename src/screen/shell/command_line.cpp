// DESCRIPTION: the project's version and --version's text, shared by every executable.
#include "screen/shell/command_line.h"

#include "platform/real.h"

#ifndef SCATTER2D_VERSION
#error "the build defines SCATTER2D_VERSION (the project's version)"
#endif

namespace shell {

const char* Version() { return SCATTER2D_VERSION; }

std::string VersionText(const char* program, const char* adapters) {
  return std::string(program) + " " + Version() +
         "\n"
         "arithmetic: 6-byte real numbers, evaluated in " +
         platform::ArithmeticName() +
         " precision\n"
         "adapters: " +
         adapters + "\n";
}

}  // namespace shell
