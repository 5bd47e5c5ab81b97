// DESCRIPTION: --version's text and the refused option's line, shared by every program.
#include "screen/shell/command_line.h"

#include <getopt.h>

#include "platform/file_writer.h"
#include "platform/real.h"

#ifndef SCATTER2D_VERSION
#error "the build defines SCATTER2D_VERSION (the project's version)"
#endif

namespace shell {

std::string OptionError(int result, int argc, char* const argv[]) {
  // getopt_long has just stepped over the option it refuses.
  const char* typed = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
  std::string name = platform::Escaped(typed);  // shown as typed, its control bytes escaped
  if (name.rfind("--", 0) == 0) {
    const auto equals = name.find('=');
    // A value given to an option that takes none: glibc's getopt_long says '?' with optopt
    // set, BSD's (mingw-w64's, on Windows) says ':'.
    if (equals != std::string::npos && (optopt != 0 || result == ':'))
      return "option '" + name.substr(0, equals) + "' takes no value";
    if (result == ':') return "option '" + name + "' needs a value";
    return "unknown option '" + name.substr(0, equals) + "'";
  }
  const std::string letter = optopt > 32 && optopt < 127 ? std::string(1, char(optopt)) : "?";
  if (result == ':') return "option '-" + letter + "' needs a value";
  return "unknown option '-" + letter + "'";
}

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
