// DESCRIPTION: a legend: the names of a plot's series, each in its series' colour beside its
// symbol or a short line, boxed in a corner of the viewport.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text.h"

namespace plot {

inline constexpr int kMaxLegendItems = 8;
using LegendName = platform::ShortText<24>;  // a series' name holds at most 24 characters

struct LegendItem {
  LegendName name;
  std::int16_t color = 15;  // the colour its series was drawn in
  char symbol = 0;          // the character PlotData drew it with; 0 for a line (PlotLine)
};

// Owned and filled by the program (AddLegendItem), like a MenuBar.
struct Legend {
  std::int16_t itemCount = 0;  // items in use, 0 to kMaxLegendItems
  std::array<LegendItem, kMaxLegendItems> items{};
};

// One more series. More than kMaxLegendItems stop the program (a slip); a name longer than 24
// characters is a warning and is cut.
void AddLegendItem(Legend& legend, const char* name, std::int16_t color, char symbol);

// Where DrawLegend puts the legend: in the corner of the viewport where it covers the fewest
// marks already drawn, or in a chosen corner.
enum LegendCorner : std::int16_t {
  kLegendFewestMarks = 0,
  kLegendTopLeft = 1,
  kLegendTopRight = 2,
  kLegendBottomLeft = 3,
  kLegendBottomRight = 4,
};

// The legend in the current viewport: a box in ViewportBackColor framed in the drawing colour,
// one row an item, its symbol (or a line) and its name in the item's colour, clear of the tic
// marks along the edges. kLegendFewestMarks counts, in each corner, the pixels of the box's
// place that differ from ViewportBackColor and takes the corner with the fewest (top right,
// top left, bottom right, bottom left, in that order where they tie). Returns the corner drawn
// in; 0 when the legend is larger than the viewport (a warning on standard error) or empty.
// A corner outside 0 to 4 stops the program (a slip).
std::int16_t DrawLegend(const Legend& legend, std::int16_t corner);

}  // namespace plot
