// The top bar (message line, date stamp, buttons) and the routines every module uses to talk
// to the student: messages, boxes and buttons, the banner, waiting for a key, the beep, the
// fatal-error exit and the number-to-text conversion of messages.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace ui {

// The text on the top bar; empty blanks it. Only the characters that fit before the date
// stamp are drawn (MessageCapacity), so a long message stops there instead of running under
// the stamp when the menu draws it.
void ShowMessage(const platform::Text80& text);
void FullScreenPort();  // whole screen as the viewport, clipping off
void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t borderColor, std::int16_t fillColor);
void DrawButton(std::int16_t x, std::int16_t y, std::int16_t selected,
                const platform::Text10& caption);
void DrawDateStamp();
platform::Text10 DateText();  // month/day/two-digit year, e.g. 12/21/26
void ShowBanner();            // the product banner (BannerText) until a key is pressed
void WaitKey();               // reads and discards one key code (only the 0 of an extended key)
void Beep();                  // 220 Hz for 200 ms
[[noreturn]] void FatalError(
    const platform::Text80& text);  // message, one key, program end with status 0
// value with `decimals` digits after the point (rounded, halves away from zero), right-aligned
// to at least `width` characters; a negative `decimals` gives scientific notation
platform::Text80 RealToText(platform::Real value, std::int16_t width, std::int16_t decimals);

// The layout of the message line: the pixel column where a message's text begins, the width of
// one of its characters, and how many characters fit from there to the date stamp's left edge
// (66 on every 640-pixel-wide adapter with the default settings, 76 on Hercules).
std::int16_t MessageLeft();
std::int16_t MessageCharWidth();
int MessageCapacity();

// The product name and version that every banner begins with.
constexpr const char* kProductName = "Z.O.R.V.I.K. ver 6.01";

// The program's own part of the banner, after the product name: each program names itself
// here at start-up; until one does, the banner says only "press any key".
void SetBanner(const platform::Text80& programText);

// The banner line ShowBanner shows: the product name, two blanks, the program's own text, cut
// to 80 characters.
platform::Text80 BannerText();

// The banner back to the library's own, before any program named itself.
void ResetBanner();

}  // namespace ui
