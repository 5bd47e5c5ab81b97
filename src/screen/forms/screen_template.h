// The screen template language: a form written as lines of text, in which an item's line is
// its screen row, its position on the line its column, and its opening character its kind.
// ParseInputScreen turns the template into an InputScreen record.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text.h"

namespace forms {

using platform::Text80;

constexpr int kMaxItems = 50;          // room in an InputScreen record
constexpr int kMaxTemplateLines = 25;  // lines of ScreenTemplate

enum ItemType : std::int16_t { Label = 0, TextField = 1, NumericField = 2, Switch = 3 };

struct ScreenItem {
  std::int16_t row = 0;       // template line = screen row, from 1
  std::int16_t column = 0;    // position of the first character on its line, from 1
  std::int16_t itemType = 0;  // ItemType
  Text80 text;                // a label's text, a field's contents, a switch's value ("T"/"F")
};

// Entry 0 is the header: row = itemCount, column = 0, itemType = currentItem, text = exitKey.
// Entries 1..itemCount are the items, the input items first, then the labels.
struct InputScreen {
  std::array<ScreenItem, kMaxItems + 1> entries{};

  ScreenItem& operator[](int i) { return entries[static_cast<std::size_t>(i)]; }
  const ScreenItem& operator[](int i) const { return entries[static_cast<std::size_t>(i)]; }

  std::int16_t itemCount() const { return entries[0].row; }
  std::int16_t currentItem() const { return entries[0].itemType; }
  const Text80& exitKey() const { return entries[0].text; }
};

// Lines 1..25 of the template, written by the application before ParseInputScreen.
struct ScreenTemplateLines {
  std::array<Text80, kMaxTemplateLines> lines{};
  Text80& operator[](int i) { return lines[static_cast<std::size_t>(i - 1)]; }  // 1-based
  const Text80& operator[](int i) const { return lines[static_cast<std::size_t>(i - 1)]; }
};
extern ScreenTemplateLines ScreenTemplate;

void ParseInputScreen(InputScreen& screen, std::int16_t lineCount);
void UpperCaseText(Text80& s);

void ResetScreenTemplate();

}  // namespace forms
