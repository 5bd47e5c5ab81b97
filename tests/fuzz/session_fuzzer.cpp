// A whole session of the program driven by arbitrary input: the bytes become keys (ordinary,
// extended, any code), typed numbers, mouse moves, presses and releases anywhere and short
// idles, then the program runs on a fresh headless backend until it ends or the input runs out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/backends/headless/headless_backend.h"
#include "scattering/program.h"

namespace {

// Texts a student might type into a numeric field.
constexpr const char* kTexts[] = {
    "1E38",  "-0",   "99999", "1e-38", ".",     "-",    "E",      "1E", "1E+63",   "1E-63", "1E64",
    "-1E38", "0",    "20",    "2",     "1",     "21",   "-10",    "10", "10.0001", "abc",   "1.2.3",
    "+",     "0.15", "1e9",   "-1E-9", "00000", "9E37", "3.4E38", " ",  "-.5",     "5.",    "2e1",
};
constexpr std::uint8_t kScanCodes[] = {59, 60, 61, 62, 63, 64, 65, 66, 67,  68,  71, 72,
                                       73, 75, 77, 79, 80, 81, 82, 83, 133, 134, 15, 1};
constexpr std::uint8_t kKeys[] = {13, 27, 9, 8, 32};

constexpr int kMaxSteps = 120;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  // The set-up byte: the display adapter (every kind, none among them), the mouse, and a
  // BGI driver path in the environment.
  const std::uint8_t setup = in.Next();
  constexpr platform::Adapter kAdapters[] = {
      platform::Adapter::kVGA,  platform::Adapter::kEGA,  platform::Adapter::kEGA64,
      platform::Adapter::kCGA,  platform::Adapter::kMCGA, platform::Adapter::kHercules,
      platform::Adapter::kNone,
  };
  fuzz::ResetEverything();
  platform::HeadlessBackend backend(kAdapters[(setup & 7) % 7], (setup & 8) == 0);
  if (setup & 16) backend.SetEnv("BGI", "C:\\TP\\BGI");

  for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
    const std::uint8_t op = in.Next();
    switch (op % 12) {
      case 0:
      case 1:
        backend.QueueKey(kKeys[in.Next() % sizeof kKeys]);
        break;
      case 2:
        backend.QueueKey(static_cast<std::uint8_t>(32 + in.Next() % 95));  // printable
        break;
      case 3: {
        const std::uint8_t code = in.Next();
        if (code != 0) backend.QueueKey(code);  // any character
        break;
      }
      case 4:
        backend.QueueExtendedKey(kScanCodes[in.Next() % sizeof kScanCodes]);
        break;
      case 5:
        backend.QueueExtendedKey(in.Next());  // any scan code
        break;
      case 6:
        backend.QueueText(kTexts[in.Next() % (sizeof kTexts / sizeof kTexts[0])]);
        break;
      case 7:  // anywhere on the screen, or a little beyond it
        backend.QueueMove(in.Int16() % 700 - 30, in.Int16() % 540 - 30);
        break;
      case 8:
        backend.QueuePress();
        break;
      case 9:
        backend.QueueRelease();
        break;
      case 10:
        backend.QueueIdle(in.Next() % 8);
        break;
      case 11: {
        const int x = in.Int16() % 640, y = in.Int16() % 480;
        backend.QueueClick(x, y);
        break;
      }
    }
  }

  fuzz::RunCapped(backend);
  fuzz::ResetEverything();
  return 0;
}
