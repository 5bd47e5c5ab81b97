// Replay scripts of arbitrary text: parsed, and run when they are short. Snapshots are left
// out of the runs, so that no file is written wherever a script names.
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
  // Short runs only: a few hundred keys and mouse steps, a thousand idle passes.
  long long events = 0, idle = 0;
  for (const replay::Step& s : script.steps) {
    if (s.kind == replay::Step::kIdle) {
      idle += s.count;
    } else {
      events += s.kind == replay::Step::kText ? static_cast<long long>(s.text.size())
                : s.kind == replay::Step::kKey || s.kind == replay::Step::kExtendedKey ? s.count
                                                                                       : 1;
    }
  }
  if (events > 200 || idle > 1000) return 0;
  // A typed count of 1000 projectiles or more (four digits, or an exponent) is slow because it
  // was asked for; the session fuzzer covers such numbers with a cap on the projectiles. Digits
  // put together by editing still get through: run this target with -fork=1 -ignore_timeouts=1
  // and look at each timeout it writes.
  int digits = 0;
  bool exponent = false;
  const auto typedKey = [&](int code, int count) {
    const bool digit = code >= '0' && code <= '9';
    if (digit && exponent) return false;
    digits = digit ? digits + count : 0;
    exponent = code == 'e' || code == 'E';
    return digits < 4;
  };
  for (const replay::Step& s : script.steps) {
    bool short_ = true;
    if (s.kind == replay::Step::kKey) {
      short_ = typedKey(s.code, s.count);
    } else if (s.kind == replay::Step::kText) {
      for (char c : s.text) short_ = short_ && typedKey(static_cast<unsigned char>(c), 1);
    } else {
      digits = 0;
      exponent = false;
    }
    if (!short_) return 0;
  }
  replay::Run(script, replay::Options{});
  fuzz::ResetEverything();
  return 0;
}
