// The display settings: the screen library's appearance and the few pieces of state that
// several of its modules share. Each field carries its initial value; OpenGraphics adjusts
// some of them for low-resolution adapters (ApplyAdapterOverrides).
#pragma once

#include <cstdint>

namespace ui {

// One line a setting, aligned as a table.
// clang-format off
struct DisplaySettings {
  std::int16_t GraphDriver = 0;             // driver handed to the graphics library; 0 asks for detection
  std::int16_t GraphMode = 4;               // mode handed to the graphics library
  bool GraphicsOpen = false;                // graphics mode is on
  std::int16_t CharWidth = 8;               // width of one text cell, pixels
  std::int16_t RowHeight = 20;              // height of one text row, pixels; also sets the top bar's height
  std::int16_t TextColor = 15;              // label and message text; switch rim and dot; left current after every item
  std::int16_t BackColor = 0;               // box behind a label
  std::int16_t FieldTextColor = 15;         // text in a field; box of a field under the cursor
  std::int16_t FieldBackColor = 15;         // box of a field; text under the cursor; fill of a switch
  std::int16_t SwitchHighlightColor = 7;    // fill of a switch under the cursor
  std::int16_t BlinkDelay = 1000;           // polling passes between two toggles of the field cursor
  std::int16_t BarClearColor = 0;           // colour that blanks the top bar
  std::int16_t ScreenBackColor = 1;         // input-screen palette: fill of the InputPort, given to BackColor
  std::int16_t ScreenTextColor = 15;        // input-screen palette: given to TextColor
  std::int16_t ScreenFieldBackColor = 0;    // input-screen palette: given to FieldBackColor
  std::int16_t ScreenFieldTextColor = 15;   // input-screen palette: given to FieldTextColor
  std::int16_t CurrentViewport = 0;         // vNum of the viewport in use
  std::int16_t TextFont = 0;                // font of the message bar, tic labels and captions
  std::int16_t TextSize = 1;                // character size for TextFont
  std::int16_t ViewportBackColor = 8;       // fill of a viewport when it is opened
  std::int16_t CurrentScale = 0;            // sNum of the scale in use; 0 lets PlotData scale automatically
  std::int16_t MenuFont = 0;                // font of buttons and the menu bar
  std::int16_t MenuTextSize = 1;            // character size for MenuFont
  std::int16_t ButtonColor = 1;             // face of an unselected button, text of the selected one, fill of a lit message bar
  std::int16_t ButtonTextColor = 15;        // text and border of buttons and the message bar; left current after boxes and the menu
  bool MouseActive = false;                 // a mouse driver answered the reset

  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};
// clang-format on

// The settings in force. Module-wide, as the library's routines read them when they draw.
extern DisplaySettings Display;

// Back to the initial values above.
void ResetSettings();

// The adapter overrides for the driver number in Display.GraphDriver: CGA (1) forces mode 4
// and the low-resolution colours, row height and blink delay; MCGA (2) the same without the
// mode; EGA with 64 KB (4) only the row height and blink delay. Other drivers keep the values.
void ApplyAdapterOverrides();

// The last row of the top bar: RowHeight div 2 + 10.
inline std::int16_t TopBarBottom() { return static_cast<std::int16_t>(Display.RowHeight / 2 + 10); }

}  // namespace ui
