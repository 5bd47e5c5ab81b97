// DESCRIPTION: FieldValue, FieldNumber, SwitchOn, EscapePressed and the text-to-number
// conversion of numeric fields.
#include "screen/forms/field_values.h"

#include "platform/text.h"
#include "screen/ui/topbar.h"

namespace forms {

using platform::Real;
using platform::Text80;

namespace {

constexpr int kMaxWrittenExponent = 63;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from i; returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

void ReportField(std::int16_t n) {
  Text80 message(" INPUT SCREEN ERROR: Letters in Numeric field ");
  message += ui::RealToText(Real::FromInt(n), 2, 0).view();
  message += " ";
  ui::ShowMessage(message);
  ui::Beep();
}

}  // namespace

bool TextToReal(std::string_view text, Real& out) {
  out = Real();
  if (text.empty() || text.size() > Text80::kCapacity) return false;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  const std::size_t integerDigits = SkipDigits(text, i);
  bool point = false;
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    point = true;
    ++i;
    fractionDigits = SkipDigits(text, i);
  }
  if (integerDigits == 0 && !point) return false;  // a lone sign, or no number at all
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;  // same limit both ways
    int exponent = 0;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) {
      if (exponent <= kMaxWrittenExponent) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == start || exponent > kMaxWrittenExponent) return false;
  }
  if (i != text.size()) return false;  // a comma, a letter, a second point, ...
  // A point without digits on either side reads 0.
  if (integerDigits == 0 && fractionDigits == 0) return true;

  try {
    out = Real::Round(platform::ExtendedFromDecimal(text));
  } catch (const platform::RealRangeError&) {
    out = Real();
    return false;
  }
  return true;
}

namespace {

// What the field reading sees in entry n (1..50): its text, spaces removed, as a number, and
// whether that reading succeeded. The value is 0 when it did not.
bool ReadEntry(const InputScreen& screen, int n, Real& value) {
  const ScreenItem& item = screen[n];
  char cleaned[Text80::kCapacity];
  std::size_t length = 0;
  for (char c : item.text.view()) {
    if (c != ' ') cleaned[length++] = c;
  }
  return TextToReal(std::string_view(cleaned, length), value);
}

bool InRecord(int n) { return n >= 1 && n <= kMaxItems; }

}  // namespace

Real FieldValue(const InputScreen& screen, std::int16_t n) {
  // Entry numbers outside the record read nothing: reported like a field without a number.
  if (!InRecord(n)) {
    ReportField(n);
    return Real();
  }
  Real value;
  const bool converted = ReadEntry(screen, n, value);
  if (!converted || screen[n].itemType != NumericField) ReportField(n);
  return value;
}

bool FieldNumber(const InputScreen& screen, int n, Real& value) {
  value = Real();
  if (!InRecord(n) || screen[n].itemType != NumericField) return false;
  return ReadEntry(screen, n, value);
}

bool SwitchOn(const InputScreen& screen, int n) {
  return InRecord(n) && screen[n].itemType == Switch && screen[n].text.view() == "T";
}

bool EscapePressed(const InputScreen& screen) { return screen.exitKey().view() == "escape"; }

}  // namespace forms
