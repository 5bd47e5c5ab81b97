// What every executable's --version and the page's Help show: the project's version, and
// --version's text.
#pragma once

#include <string>

namespace shell {

// The project's version, as project() in CMakeLists.txt gives it: every --version and the
// page's Help show it.
const char* Version();

// --version of any program: its name and version, the arithmetic in use and the adapters it
// can show, one line each.
std::string VersionText(const char* program, const char* adapters);

}  // namespace shell
