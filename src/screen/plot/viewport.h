// DESCRIPTION: numbered viewports (rectangles given as screen fractions) and scales (world
// rectangles), and the mapping of a world point to a pixel of the current viewport.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace plot {

// Viewports and scales are numbered 0 to 20: 21 entries each. Numbers outside are refused
// by every routine that takes one, so no entry outside the tables is ever read.
constexpr std::int16_t kMaxViewport = 20;
constexpr std::int16_t kMaxScale = 20;
constexpr std::size_t kViewportCount = kMaxViewport + 1;
constexpr std::size_t kScaleCount = kMaxScale + 1;

// Screen pixels, row 0 at the top; computed from the screen size when the viewport is defined.
struct ViewportEntry {
  std::int16_t x1 = 0;  // left column
  std::int16_t y1 = 0;  // top row
  std::int16_t x2 = 0;  // right column
  std::int16_t y2 = 0;  // bottom row
};

// World ranges, stored in this order (DefineScale takes xMin, xMax, yMin, yMax).
struct ScaleEntry {
  platform::Real xMin;
  platform::Real yMin;
  platform::Real xMax;
  platform::Real yMax;
};

extern std::array<ViewportEntry, kViewportCount> ViewportTable;  // all (0, 0, 0, 0) at start
extern std::array<ScaleEntry, kScaleCount> ScaleTable;           // all 0 at start

// Stores the pixel rectangle of the fractions (0 = left or bottom edge, 1 = right or top
// edge). Fatal when the x or y fractions are equal, or vNum is outside 0..20. Pixels beyond
// the 16-bit range saturate. CurrentViewport is not changed.
void DefineViewport(std::int16_t vNum, platform::Real xLow, platform::Real xHigh,
                    platform::Real yLow, platform::Real yHigh);

// Makes vNum current, sets the graphics viewport to it with clipping on and fills it in
// ViewportBackColor, outlined in the current drawing colour. Fatal when vNum is outside 0..20.
void OpenViewport(std::int16_t vNum);

// Stores the ranges and makes sNum current. Fatal when the x or y ends are equal, or sNum is
// outside 0..20.
void DefineScale(std::int16_t sNum, platform::Real xMin, platform::Real xMax, platform::Real yMin,
                 platform::Real yMax);

// Makes sNum current; nothing is drawn. Fatal when sNum is outside 0..20.
void SelectScale(std::int16_t sNum);

// The pixel (relative to the current viewport's top-left corner) of the world point (x, y)
// through the current scale. A point outside the scale lands on the nearest edge. An axis
// whose range is 0 (a scale never defined) maps everything to column or row 0; an
// intermediate beyond the range of Real is carried on in extended precision, and the pixel
// saturates at the 16-bit range. Never throws.
void WorldToPixel(platform::Real x, platform::Real y, std::int16_t& column, std::int16_t& row);

// The entries selected by CurrentViewport and CurrentScale (an all-zero entry should the
// settings ever hold a number outside the tables).
const ViewportEntry& CurrentViewportEntry();
const ScaleEntry& CurrentScaleEntry();

// The texts of the definition errors, the number formatted in two characters.
platform::Text80 ViewportBoundsMessage(std::int16_t vNum);
platform::Text80 ViewportNumberMessage(std::int16_t vNum);
platform::Text80 ScaleBoundsMessage(std::int16_t sNum);
platform::Text80 ScaleNumberMessage(std::int16_t sNum);

// nearest(v) of a value held wider than Real: halves away from zero, saturated to 16 bits.
std::int16_t NearestWide(platform::Extended v);

// Both tables back to all zeros.
void ResetViewports();

}  // namespace plot
