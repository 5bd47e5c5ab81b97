// DESCRIPTION: the screen template lines and their parser into an InputScreen record.
#include "screen/forms/screen_template.h"

#include <algorithm>

namespace forms {

using platform::Text80;

ScreenTemplateLines ScreenTemplate;

namespace {

ParseObserver parseObserver = nullptr;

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
    detail::ScanLine(ScreenTemplate[i], [&](const detail::ScannedItem& scanned) {
      if (count == kMaxItems) return;
      Text80 text = scanned.text;
      if (scanned.kind == NumericField) Replace(text, '+', ' ');
      if (scanned.kind == TextField) Replace(text, '@', ' ');
      if (scanned.kind == Switch) {
        text = text.size() >= 2 ? text.view().substr(1, 1) : "";
        UpperCaseText(text);
      }
      ++count;
      ScreenItem& item = parsed[count];
      item.row = static_cast<std::int16_t>(i);
      item.column = static_cast<std::int16_t>(scanned.start);
      item.itemType = static_cast<std::int16_t>(scanned.kind);
      item.text = text;
    });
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
  if (parseObserver != nullptr) parseObserver(lineCount);
}

void SetParseObserver(ParseObserver observer) { parseObserver = observer; }

void ResetScreenTemplate() {
  ScreenTemplate = ScreenTemplateLines{};
  parseObserver = nullptr;
}

}  // namespace forms
