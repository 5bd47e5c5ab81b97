// DESCRIPTION: FieldValue, FieldNumber, SwitchOn, EscapePressed, the text-to-number
// conversion of numeric fields, and the slips of a field number the form lacks.
#include "screen/forms/field_values.h"

#include <algorithm>

#include "platform/text.h"
#include "screen/ui/slips.h"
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

bool InForm(const InputScreen& screen, int n) {
  return n >= 1 && n <= std::min<int>(screen.itemCount(), kMaxItems);
}

const char* KindName(std::int16_t itemType) {
  switch (itemType) {
    case Label:
      return "a label";
    case TextField:
      return "a text field";
    case NumericField:
      return "a numeric field";
    case Switch:
      return "a switch";
    default:
      return "no item";
  }
}

// Whether entry n is no item of this kind in the form; if so, what is wrong, appended to the
// slip's message.
bool Mismatch(ui::SlipText& text, const InputScreen& screen, int n, std::int16_t kind,
              const char* noun) {
  if (!InForm(screen, n)) {
    text << noun << ' ' << n << " is not in the form, which has ";
    AppendInputItems(text, screen);
    return true;
  }
  if (screen[n].itemType != kind) {
    text << "item " << n << " is " << KindName(screen[n].itemType) << ", not " << KindName(kind);
    return true;
  }
  return false;
}

// FieldValue's slip within the record: a warning for an entry that is no numeric field of the
// form.
void WarnOfNoField(const InputScreen& screen, int n) {
  ui::SlipText text("FieldValue");
  if (Mismatch(text, screen, n, NumericField, "field")) {
    (text << ": reported as letters in a numeric field").Warn();
  }
}

}  // namespace

bool IsInputItem(const InputScreen& screen, int n) {
  return InForm(screen, n) && screen[n].itemType != Label;
}

void AppendInputItems(ui::SlipText& text, const InputScreen& screen) {
  int inputs = 0;
  for (int i = 1; i <= std::min<int>(screen.itemCount(), kMaxItems); ++i) {
    if (screen[i].itemType != Label) ++inputs;
  }
  if (inputs == 0) {
    text << "no input items";
  } else {
    text << "input items 1 to " << inputs;
  }
}

Real FieldValue(const InputScreen& screen, std::int16_t n) {
  // An entry number outside the record has nothing to read: a slip of the program.
  if (!InRecord(n)) {
    ui::SlipText text("FieldValue");
    text << "field " << n << " is outside the form's record (entries 1 to 50; the form has ";
    AppendInputItems(text, screen);
    (text << ")").Stop();
  }
  Real value;
  const bool converted = ReadEntry(screen, n, value);
  if (!converted || screen[n].itemType != NumericField) ReportField(n);
  WarnOfNoField(screen, n);
  return value;
}

bool FieldNumber(const InputScreen& screen, int n, Real& value) {
  value = Real();
  ui::SlipText text("FieldNumber");
  if (Mismatch(text, screen, n, NumericField, "field")) text.Stop();
  return ReadEntry(screen, n, value);
}

bool SwitchOn(const InputScreen& screen, int n) {
  ui::SlipText text("SwitchOn");
  if (Mismatch(text, screen, n, Switch, "switch")) text.Stop();
  return screen[n].text.view() == "T";
}

bool EscapePressed(const InputScreen& screen) { return screen.exitKey().view() == "escape"; }

}  // namespace forms
