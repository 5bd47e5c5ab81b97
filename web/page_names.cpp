// DESCRIPTION: the names the page offers, read from the program's own tables: the programs
// (the replay tool's table) and the graphics adapters, so that the page never lists them by
// hand.
#include <emscripten.h>

#include "platform/graph.h"
#include "programs.h"

// The names as Module.scatter2dNames = {programs: [...], adapters: [...]}, the default first.
// clang-format off
EM_JS(void, scatter2d_tell_names, (const char* programs, const char* adapters), {
  Module.scatter2dNames = {
    programs : UTF8ToString(programs).split(', '),
    adapters : UTF8ToString(adapters).split(', ')
  };
});
// clang-format on

// The page calls it once the module is ready, before the program starts.
extern "C" EMSCRIPTEN_KEEPALIVE void scatter2d_names() {
  scatter2d_tell_names(replay::ProgramNames().c_str(), platform::kAdapterNames);
}
