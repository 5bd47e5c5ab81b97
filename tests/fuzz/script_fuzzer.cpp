// Replay scripts of arbitrary text: parsed, and run by every program of the replay tool when
// they are short. Snapshots are left out of the runs, so that no file is written wherever a
// script names.
#include <algorithm>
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
  std::erase_if(script.steps, [](const replay::Step& s) { return s.kind == replay::Step::kSnap; });
  if (script.steps.size() > 200) return 0;
  long long idle = 0;
  for (const replay::Step& s : script.steps) idle += s.kind == replay::Step::kIdle ? s.count : 0;
  if (idle > 1000) return 0;
  // A typed count of 1000 projectiles or more (four digits, or an exponent) is slow because it
  // was asked for; the session fuzzer covers such numbers with a cap on the projectiles. Digits
  // put together by editing still get through: run this target with -fork=1 -ignore_timeouts=1
  // and look at each timeout it writes.
  int digits = 0;
  bool exponent = false;
  for (const replay::Step& s : script.steps) {
    const bool key = s.kind == replay::Step::kKey;
    const bool digit = key && s.code >= '0' && s.code <= '9';
    if (digit && exponent) return 0;
    digits = digit ? digits + 1 : 0;
    if (digits >= 4) return 0;
    exponent = key && (s.code == 'e' || s.code == 'E');
  }
  // Every program of the replay tool's table runs the script.
  for (const replay::Program& program : replay::Programs()) {
    replay::Options options;
    options.program = program.name;
    replay::Run(script, options);
    fuzz::ResetEverything();
  }
  return 0;
}
