// DESCRIPTION: plot furniture in the current viewport through the current scale: axis lines,
// tic marks on the edges of the scale's rectangle with their labels, world lines, captions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

// The same axis lines through (originX, originY), with the tic marks walking from (ticX, ticY)
// instead: axes along the lower edges with their tics at round values. Each y tic is drawn
// once (DrawAxes draws those from originY up twice, as the original did, which smears their
// labels where the two walks' running values round to different rows). Through a scale with a
// logarithmic axis (DefineLogScale) that axis gets its decades whatever its tic size: a mark at
// every decade, at 2 to 9 times it where a decade spans 40 pixels or more, and labels "1E-3",
// "1E-2" ... at every decade, or every 2nd, 5th, 10th ... where they would run into each other;
// there every mark is placed in pixels, 2 % of the other extent long.
void DrawAxesFrom(platform::Real originX, platform::Real originY, platform::Real ticX,
                  platform::Real ticY, platform::Real xTicSize, platform::Real yTicSize);

// Dotted lines across the current viewport at the tics of the axes last drawn through the
// current scale (every decade of a logarithmic axis), in the drawing colour, every third pixel
// where the viewport shows its fill: behind the frame, the axes and what is plotted. Without
// axes drawn through it: a warning on standard error, and nothing drawn.
void DrawGrid();

// Text at the world point (x, y) of the current scale: its left end at the point's pixel,
// centred on it vertically, in the drawing colour and TextSize, clipped to the viewport.
void WorldText(platform::Real x, platform::Real y, const platform::Text80& text);

// A line between two world points, each end clamped to the scale.
void WorldLine(platform::Real x1, platform::Real y1, platform::Real x2, platform::Real y2);

// A caption centred at a place of the current viewport: 0 left (vertical), 1 right
// (vertical), 2 above, 3 below, 4 inside below the top edge (a title). Other positions draw
// nothing, with a warning on standard error. At most 80 characters are used. Positions 0 to 3
// stay on the screen, and where the viewport leaves room clear of the tic labels (left: of
// five-character y labels) and below the top bar. A caption holds as many characters as the
// viewport is long along it (LabelRoom): a longer one is cut there, with a warning.
void PutLabel(std::uint8_t position, const platform::Text80& text);

// The characters of a caption at a position (0 to 4) of the current viewport in TextSize: its
// width divided by 8 TextSize across (2, 3, 4), its height along (0, 1).
int LabelRoom(std::uint8_t position);

// The label text of tic value t: formatted by the tic size (x: width 3, or 4 above 10; y:
// width 4; 0 to 3 decimals as the size falls below 1, 0.1, 0.01), at most 5 characters.
// Below a size of 0.001 a tic is a whole number of the power of ten at or below the size
// ("3E-5", "12E-6", "0") where that fits 5 characters. A text longer than 5 characters is
// never cut: it is written in that power-of-ten form ("4E8", "-1E4", "-5E-3"); where that does
// not fit either, with fewer decimals if two significant digits remain, else in the
// power-of-ten form rounded to the digits that fit ("123E6").
TicLabel XTicLabelText(platform::Real t, platform::Real xTicSize);
TicLabel YTicLabelText(platform::Real t, platform::Real yTicSize);

// A label at its pixel along an axis (the column of an x label's centre, the row of a y
// label's middle).
struct PlacedLabel {
  int pixel = 0;
  TicLabel text;
};
inline constexpr std::size_t kMaxPlacedLabels = 300;

// The labels stand clear of each other in TextSize: between two x labels' characters half a
// character or more, between two y labels 2 pixels or more. Leading blanks are no ink. More
// than kMaxPlacedLabels labels are never clear.
bool LabelsClear(bool xAxis, std::span<const PlacedLabel> labels);

// The labels of the tics start + k spacing (k whole) from low to high, as DrawAxes writes
// them, along the x (or y) axis of the current viewport with the scale from low to high: clear
// of each other (LabelsClear). A spacing of 0 or below has no labels: clear.
bool TicLabelsClear(bool xAxis, platform::Real low, platform::Real high, platform::Real start,
                    platform::Real spacing);

// Every how many decades a logarithmic axis from 10^logLow to 10^logHigh along the current
// viewport is labelled: 1, 2, 5, 10, 20 ... the first that keeps its labels clear.
int DecadeLabelStep(bool xAxis, platform::Real logLow, platform::Real logHigh);

// The axes' records back to none.
void ResetAxes();

namespace detail {
// DrawAxesFrom through the current scale, which has a logarithmic axis.
void DrawLogarithmicAxes(platform::Real originX, platform::Real originY, platform::Real ticX,
                         platform::Real ticY, platform::Real xTicSize, platform::Real yTicSize);
}  // namespace detail

}  // namespace plot
