// Replay scripts of arbitrary text: parsed, and run by every program of the replay tool when
// they are short, with their set-up and input, on a headless machine as the replay tool runs
// them. Snapshots are left out of the runs, so that no file is written wherever a script names,
// and the beam is held small.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  replay::Script script;
  replay::ParseError error;
  if (!replay::ParseScript(text, script, error)) return 0;
  // Short runs only: a few hundred keys and mouse steps, a thousand idle passes.
  long long events = 0, idle = 0;
  for (const replay::Step& s : script.steps) {
    if (s.kind == replay::Step::kIdle) {
      idle += s.count;
    } else if (s.kind == replay::Step::kText) {
      events += static_cast<long long>(s.text.size());
    } else {
      events += s.kind == replay::Step::kKey || s.kind == replay::Step::kExtendedKey ? s.count : 1;
    }
  }
  if (events > 200 || idle > 1000) return 0;

  // Every program of the list runs the script.
  for (const shell::Program* program : programs::Programs()) {
    fuzz::ResetEverything();
    platform::HeadlessBackend backend(script.adapter, script.mouse,
                                      script.date.value_or(platform::Date{2026, 12, 21}));
    for (const auto& [name, value] : script.env) backend.SetEnv(name, value);
    fuzz::QueueScript(script, backend, [](std::size_t) {});
    fuzz::RunCapped(backend, program->run);
    fuzz::ResetEverything();
  }
  return 0;
}
