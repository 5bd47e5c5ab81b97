// The screen template language: a form written as lines of text, in which an item's line is
// its screen row, its position on the line its column, and its opening character its kind.
// ParseInputScreen turns the template into an InputScreen record.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text.h"

namespace forms {

constexpr int kMaxItems = 50;          // room in an InputScreen record
constexpr int kMaxTemplateLines = 25;  // lines of ScreenTemplate

enum ItemType : std::int16_t { Label = 0, TextField = 1, NumericField = 2, Switch = 3 };

struct ScreenItem {
  std::int16_t row = 0;       // template line = screen row, from 1
  std::int16_t column = 0;    // position of the first character on its line, from 1
  std::int16_t itemType = 0;  // ItemType
  platform::Text80 text;      // a label's text, a field's contents, a switch's value ("T"/"F")
};

// Entry 0 is the header: row = itemCount, column = 0, itemType = currentItem, text = exitKey.
// Entries 1..itemCount are the items, the input items first, then the labels.
struct InputScreen {
  std::array<ScreenItem, kMaxItems + 1> entries{};

  ScreenItem& operator[](int i) { return entries[static_cast<std::size_t>(i)]; }
  const ScreenItem& operator[](int i) const { return entries[static_cast<std::size_t>(i)]; }

  std::int16_t itemCount() const { return entries[0].row; }
  std::int16_t currentItem() const { return entries[0].itemType; }
  const platform::Text80& exitKey() const { return entries[0].text; }
};

// Lines 1..25 of the template, written by the application before ParseInputScreen.
struct ScreenTemplateLines {
  std::array<platform::Text80, kMaxTemplateLines> lines{};
  platform::Text80& operator[](int i) { return lines[static_cast<std::size_t>(i - 1)]; }  // 1-based
  const platform::Text80& operator[](int i) const { return lines[static_cast<std::size_t>(i - 1)]; }
};
extern ScreenTemplateLines ScreenTemplate;

void ParseInputScreen(InputScreen& screen, std::int16_t lineCount);
void UpperCaseText(platform::Text80& s);

// A routine ParseInputScreen calls when it has parsed, with its lineCount: the replay tool
// checks the template there and warns of its problems. None by default, and none again after
// ResetScreenTemplate; the parse itself is the same either way.
using ParseObserver = void (*)(std::int16_t lineCount);
void SetParseObserver(ParseObserver observer);

void ResetScreenTemplate();

namespace detail {

// One item of a template line as the parser finds it, before its replacements.
struct ScannedItem {
  int kind = 0;           // ItemType
  int opening = 0;        // position of the opening character on the line, from 1
  int start = 0;          // position of the item's first character (after a label's quote)
  bool closed = false;    // the ending character (a label's quote, or a space) was found
  platform::Text80 text;  // the characters from start up to the ending, as written
};

constexpr int kNoItem = -1;
constexpr char kQuote = '"';

// The kind of item that a character opens between items, or kNoItem.
constexpr int KindOpenedBy(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code == 34) return Label;                       // quotation mark
  if (code == 35) return Switch;                      // "#"
  if (code >= 43 && code <= 57) return NumericField;  // + , - . / and the digits
  if (code >= 64 && code <= 122) return TextField;    // @, letters, [ \ ] ^ _ and the accent
  return kNoItem;                                     // skipped like a space
}

// Calls visit(const ScannedItem&) for every item of the line, left to right, by the parser's
// rules.
template <class Visit>
void ScanLine(const platform::Text80& line, Visit&& visit) {
  const int length = static_cast<int>(line.size());
  auto at = [&line](int position) { return line[static_cast<std::size_t>(position - 1)]; };
  int j = 0;  // 1-based position on the line
  while (j < length) {
    ++j;
    const int kind = KindOpenedBy(at(j));
    if (kind == kNoItem) continue;
    ScannedItem item;
    item.kind = kind;
    item.opening = j;
    item.start = kind == Label ? j + 1 : j;
    const char ending = kind == Label ? kQuote : ' ';
    do {
      ++j;
    } while (j <= length && at(j) != ending);
    // The ending character at j is consumed: the next look is at j + 1.
    item.closed = j <= length;
    item.text = platform::Text80(line.view().substr(static_cast<std::size_t>(item.start - 1),
                                                    static_cast<std::size_t>(j - item.start)));
    visit(item);
  }
}

}  // namespace detail

}  // namespace forms
