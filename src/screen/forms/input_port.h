// The InputPort and the drawing of input-screen items: labels, fields and switches on a grid
// of text cells.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"
#include "screen/forms/screen_template.h"

namespace forms {

// The rectangle the input screen is drawn in: absolute screen pixels, row 0 at the top.
struct InputPortRect {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
extern InputPortRect InputPort;

// Draw styles: 0 to 3 are the four item types (Label, TextField, NumericField, Switch); a
// cursor style is the item type plus 3; then plain text without a box.
enum DrawStyle : std::int16_t {
  TextFieldCursor = 4,
  NumericFieldCursor = 5,
  SwitchCursor = 6,
  PlainText = 7,
};

void DefineInputPort(platform::Real xLow, platform::Real xHigh, platform::Real yLow,
                     platform::Real yHigh);  // fractions; fatal when empty
void ClearInputPort();
void DrawInputScreen(InputScreen screen);  // by value, as the original took it
void DrawItem(std::int16_t column, std::int16_t row, std::int16_t style,
              const platform::Text80& text);
void DrawCellText(std::int16_t column, std::int16_t row, const platform::Text80& text);
void CellToPixel(std::int16_t column, std::int16_t row, std::int16_t& x, std::int16_t& y);
void DrawFieldBox(std::int16_t column, std::int16_t row, std::int16_t width, std::int16_t color);
void DrawSwitch(std::int16_t column, std::int16_t row, bool on);

void ResetInputPort();

}  // namespace forms
