// Input-screen templates of arbitrary text: up to 25 lines checked, parsed, drawn, every entry
// read as a number and as a checked number, then the screen run with a few keys from the
// first byte's item. The first byte gives the number of keys,
// the bytes after it the keys (a zero byte starts an extended key), the rest the template.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "platform/backends/headless/headless_backend.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/forms/screen_template.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"

using platform::operator""_ext;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  fuzz::ResetEverything();
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);

  const int keyCount = in.Next() % 16;
  std::size_t used = 1;
  for (int k = 0; k < keyCount; ++k) {
    const std::uint8_t code = in.Next();
    ++used;
    if (code == 0) {
      backend.QueueExtendedKey(in.Next());
      ++used;
    } else {
      backend.QueueKey(code);
    }
  }
  std::string_view rest;
  if (used < size) rest = std::string_view(reinterpret_cast<const char*>(data) + used, size - used);

  std::int16_t lines = 0;
  while (lines < forms::kMaxTemplateLines && !rest.empty()) {
    const std::size_t end = rest.find('\n');
    forms::ScreenTemplate[++lines] = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }

  try {
    plot::OpenGraphics();
    forms::DefineInputPort(platform::Real::FromInt(0), platform::Real::Round(0.5_ext),
                           platform::Real::Round(0.1_ext), platform::Real::Round(0.9_ext));
    for (int count : {static_cast<int>(lines), forms::kMaxTemplateLines + 1, -1}) {
      for (const forms::TemplateProblem& problem : forms::CheckTemplate(count)) {
        if (problem.line < 1 || problem.line > forms::kMaxTemplateLines + 1 || problem.column < 1 ||
            problem.text.empty())
          std::abort();  // every problem has its place and its words
      }
    }
    forms::InputScreen screen;
    forms::ParseInputScreen(screen, lines);
    forms::DrawInputScreen(screen);
    // A number the form lacks is a slip that ends the program (status 2): each read on its
    // own, so that the rest are still tried.
    for (std::int16_t n = 0; n <= forms::kMaxItems + 1; ++n) {
      platform::Real value;
      for (int read = 0; read < 3; ++read) {
        try {
          if (read == 0) forms::FieldValue(screen, n);
          if (read == 1) forms::FieldNumber(screen, n, value);
          if (read == 2) forms::SwitchOn(screen, n);
        } catch (const platform::ProgramEnd& end) {
          if (end.status != 2) std::abort();  // a slip, or nothing
        }
      }
    }
    try {
      forms::RunInputScreen(screen, keyCount - 2);
    } catch (const platform::InputExhausted&) {
    }
    for (std::int16_t n = 1; n <= screen.itemCount(); ++n) forms::FieldValue(screen, n);
  } catch (const platform::ProgramEnd&) {
    // a fatal error of the screen library ends the program: reported, not a crash
  }
  platform::SetBackend(nullptr);
  fuzz::ResetEverything();
  return 0;
}
