// The number reader alone: any text of any width through a numeric field's rules. The reader
// must accept only the written forms of a number (an optional sign; digits with an optional
// point, a lone point being 0; optionally E or e, an optional sign and digits, the exponent
// within -63..63) no wider than a field (80 characters), give a Real that survives its own
// encoding, answer the same twice, and read 0 for everything else; the same text in a field gives
// the same number, or the report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/real.h"
#include "screen/forms/field_values.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The written form, checked here on its own: true when text has the shape of a number whose
// written exponent is within -63..63 (its value may still lie beyond the range of Real).
bool HasNumberForm(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  while (i < text.size() && Digit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && Digit(text[i])) ++i;
  }
  if (i == start) return false;  // no digits and no point
  if (i == text.size()) return true;
  if (text[i] != 'E' && text[i] != 'e') return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  long exponent = 0;
  while (i < text.size() && Digit(text[i])) {
    if (exponent < 1000) exponent = exponent * 10 + (text[i] - '0');
    ++i;
  }
  return i == text.size() && i > digits && exponent <= 63;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Real value, again;
  const bool ok = forms::TextToReal(text, value);
  Check(forms::TextToReal(text, again) == ok && again == value);
  constexpr std::size_t kFieldWidth = 80;
  if (ok) {
    Check(HasNumberForm(text) && text.size() <= kFieldWidth);
    Check(platform::Real::Decode(value.Encode()) == value);
  } else {
    Check(value == platform::Real());
  }
  // A lone point reads 0; every other accepted form has a digit.
  if (HasNumberForm(text) && text.size() <= kFieldWidth &&
      text.find_first_of("123456789") == std::string_view::npos) {
    Check(ok && value == platform::Real());
  }

  // The same text in a numeric field: spaces do not count; what is not a number is reported on
  // the top bar with a beep and reads 0.
  fuzz::ResetEverything();
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  plot::OpenGraphics();
  forms::InputScreen screen;
  screen[0].row = 1;
  screen[0].itemType = 1;
  screen[1].row = 1;
  screen[1].column = 1;
  screen[1].itemType = forms::NumericField;
  screen[1].text = text;  // a field holds at most 80 characters
  std::string held(screen[1].text.view());
  std::erase(held, ' ');
  platform::Real expected;
  const bool number = forms::TextToReal(held, expected);
  const platform::Real read = forms::FieldValue(screen, 1);
  Check(read == expected);
  Check(backend.Log().empty() == number);  // the beep exactly when it is no number
  platform::SetBackend(nullptr);
  fuzz::ResetEverything();
  return 0;
}
