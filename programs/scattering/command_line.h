// The command line of scatter2d, around the program itself: scatter2d with no
// arguments starts exactly as the program always did. Parsed with getopt_long (the C
// library's): long options, --name=value or --name value, unique abbreviations.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "screen/shell/command_line.h"
#include "screen/shell/program.h"

namespace scattering {

// What the command line asks of the window, in the window's own record: --adapter,
// --fullscreen, --trajectories FILE.csv (its data path "trajectories"), --shots DIR; --help and
// --version.
using CommandLine = shell::WindowLine;

// scatter2d's command line. A bad option or value gives kError with the reason, which shows
// what was typed with its control bytes escaped (\x1b); --help and --version win over
// everything after them.
CommandLine ParseCommandLine(int argc, char* const argv[]);

// scatter2d's usage, for --help (standard output) and after an error (standard error); with
// the names of the programs --program may choose, when it is offered.
std::string Usage(std::string_view programs = {});

// --version's text and the refused option's line, as every program has them.
using shell::OptionError;
using shell::VersionText;

}  // namespace scattering
