// DESCRIPTION: graphics start-up and shut-down, and the blanking of the whole screen.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace plot {

// Graphics on (detecting the adapter while GraphDriver is 0), the adapter overrides applied,
// the InputPort made the whole screen, viewport 0 defined (10 % to 90 % both ways), current
// viewport and scale 0, screen cleared, mouse reset. The graphics library is started only
// while GraphicsOpen is false. A failed start writes GraphicsErrorMessage on the text
// console, then the machine's reason (platform::GraphErrorDetail) where it gives one, waits for
// a key and ends the program with status kGraphicsStartFailed.
void OpenGraphics();

// The exit status of a program whose graphics could not start.
inline constexpr int kGraphicsStartFailed = 1;

// Screen cleared, text mode back, GraphicsOpen false.
void CloseGraphics();

// The graphics library's defaults (whole-screen viewport, colours, fill, text), then the
// whole screen blanked.
void ClearGraphics();

// "Graphics Error: " and the graphics library's text for the code.
platform::Text80 GraphicsErrorMessage(std::int16_t code);

}  // namespace plot
