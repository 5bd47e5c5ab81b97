// DESCRIPTION: the screen template lines and their parser into an InputScreen record.
#include "screen/forms/screen_template.h"

#include <algorithm>

namespace forms {

ScreenTemplateLines ScreenTemplate;

namespace {

constexpr int kNoItem = -1;
constexpr char kQuote = '"';

// The kind of item that a character opens between items, or kNoItem.
int KindOpenedBy(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code == 34) return Label;                       // quotation mark
  if (code == 35) return Switch;                      // "#"
  if (code >= 43 && code <= 57) return NumericField;  // + , - . / and the digits
  if (code >= 64 && code <= 122) return TextField;    // @, letters, [ \ ] ^ _ and the accent
  return kNoItem;                                     // skipped like a space
}

void Replace(Text80& text, char from, char to) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == from) text[i] = to;
  }
}

}  // namespace

void UpperCaseText(Text80& s) {
  Text80 upper;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  s = upper;
}

void ParseInputScreen(InputScreen& screen, std::int16_t lineCount) {
  InputScreen parsed;  // items in template order, entries 1..count
  int count = 0;
  // Only the lines the template has are read; items beyond the record's room are dropped.
  const int lines = std::clamp<int>(lineCount, 0, kMaxTemplateLines);
  for (int i = 1; i <= lines; ++i) {
    const Text80& line = ScreenTemplate[i];
    const int length = static_cast<int>(line.size());
    auto at = [&line](int position) { return line[static_cast<std::size_t>(position - 1)]; };
    int j = 0;  // 1-based position on the line
    while (j < length) {
      ++j;
      const int kind = KindOpenedBy(at(j));
      if (kind == kNoItem) continue;
      const int start = kind == Label ? j + 1 : j;
      const char ending = kind == Label ? kQuote : ' ';
      do {
        ++j;
      } while (j <= length && at(j) != ending);
      // The ending character at j is consumed: the next look is at j + 1.
      if (count == kMaxItems) continue;

      Text80 text(line.view().substr(static_cast<std::size_t>(start - 1),
                                     static_cast<std::size_t>(j - start)));
      if (kind == NumericField) Replace(text, '+', ' ');
      if (kind == TextField) Replace(text, '@', ' ');
      if (kind == Switch) {
        text = text.size() >= 2 ? text.view().substr(1, 1) : "";
        UpperCaseText(text);
      }
      ++count;
      ScreenItem& item = parsed[count];
      item.row = static_cast<std::int16_t>(i);
      item.column = static_cast<std::int16_t>(start);
      item.itemType = static_cast<std::int16_t>(kind);
      item.text = text;
    }
  }

  // Input items first, then labels, each group in template order.
  InputScreen ordered;
  ordered[0].row = static_cast<std::int16_t>(count);  // itemCount
  ordered[0].column = 0;
  ordered[0].itemType = 0;  // currentItem
  ordered[0].text = " ";    // exitKey
  int next = 1;
  for (int k = 1; k <= count; ++k) {
    if (parsed[k].itemType != Label) ordered[next++] = parsed[k];
  }
  for (int k = 1; k <= count; ++k) {
    if (parsed[k].itemType == Label) ordered[next++] = parsed[k];
  }
  screen = ordered;
}

void ResetScreenTemplate() { ScreenTemplate = ScreenTemplateLines{}; }

}  // namespace forms
