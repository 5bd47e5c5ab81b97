// DESCRIPTION: plot furniture in the current viewport through the current scale: axis lines,
// tic marks on the edges of the scale's rectangle with their labels, world lines, captions.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace plot {

using TicLabel = platform::ShortText<5>;  // a tic label holds at most 5 characters

// Shown (with a key wait, not fatal) when either axis would get more than 100 tic intervals.
constexpr const char* kTicSizeMessage = "Error in ticSize or Scale Selection";

// Tic walks stop after this many steps whatever the values. Within the scale the spacing test
// allows at most 101 tics per walk; the steps before them, from a crossing point outside the
// scale, are drawn on its edge. A walk from thousands of spacings away still reaches the
// scale; one from a hundred thousand or more is cut here instead of running for hours.
constexpr int kMaxTicSteps = 100000;

// Axis lines through (originX, originY), tic marks every xTicSize and yTicSize pointing
// inward from the four edges of the scale, x labels below the bottom edge and y labels left
// of the left edge. A tic size of 0 or below gives that axis its line but no tics or labels.
void DrawAxes(platform::Real originX, platform::Real originY, platform::Real xTicSize,
              platform::Real yTicSize);

// A line between two world points, each end clamped to the scale.
void WorldLine(platform::Real x1, platform::Real y1, platform::Real x2, platform::Real y2);

// A caption centred at a place of the current viewport: 0 left (vertical), 1 right
// (vertical), 2 above, 3 below, 4 inside below the top edge (a title). Other positions draw
// nothing. At most 80 characters are used. Positions 0 to 3 stay on the screen, and where the
// viewport leaves room clear of the tic labels (left: of five-character y labels) and below
// the top bar.
void PutLabel(std::uint8_t position, const platform::Text80& text);

// The label text of tic value t: formatted by the tic size (x: width 3, or 4 above 10; y:
// width 4; 0 to 3 decimals as the size falls below 1, 0.1, 0.01), at most 5 characters.
// Below a size of 0.001 a tic is a whole number of the power of ten at or below the size
// ("3E-5", "12E-6", "0") where that fits 5 characters. A text longer than 5 characters is
// never cut: it is written in that power-of-ten form ("4E8", "-1E4", "-5E-3"); where that does
// not fit either, with fewer decimals if two significant digits remain, else in the
// power-of-ten form rounded to the digits that fit ("123E6").
TicLabel XTicLabelText(platform::Real t, platform::Real xTicSize);
TicLabel YTicLabelText(platform::Real t, platform::Real yTicSize);

}  // namespace plot
