// DESCRIPTION: the names the page offers, read from the program's own tables: the programs
// (the list of programs: name, title, menu letters) and the graphics adapters (name and
// label), so that the page never lists them by hand; and the version its Help shows.
#include <emscripten.h>

#include <string>

#include "names_text.h"
#include "screen/shell/command_line.h"

// Module.scatter2dNames = {programs: [{name, title, menu}], adapters: [{name, label}]}, the
// default first (see names_text.h), and its version: the project's, as --version shows it.
// clang-format off
EM_JS(void, scatter2d_tell_names, (const char* text, const char* version), {
  Module.scatter2dNames = JSON.parse(UTF8ToString(text));
  Module.scatter2dNames.version = UTF8ToString(version);
});
// clang-format on

// The page calls it once the module is ready, before the program starts.
extern "C" EMSCRIPTEN_KEEPALIVE void scatter2d_names() {
  static const std::string text = page::NamesText();
  scatter2d_tell_names(text.c_str(), shell::Version());
}
