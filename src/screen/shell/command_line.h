// The pieces every program's command line shares: --version's text and the one line for an
// option getopt_long refused.
#pragma once

#include <string>

namespace shell {

// The project's version, as project() in CMakeLists.txt gives it: every --version and the
// page's Help show it.
const char* Version();

// --version of any program: its name and version, the arithmetic in use and the adapters it
// can show, one line each.
std::string VersionText(const char* program, const char* adapters);

// The one line for an option getopt_long refused ('?' or ':' as it returned it), naming the
// option as typed: "unknown option '--x'", "option '--adapter' needs a value", ...
std::string OptionError(int result, int argc, char* const argv[]);

}  // namespace shell
