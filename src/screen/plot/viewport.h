// DESCRIPTION: numbered viewports (rectangles given as screen fractions) and scales (world
// rectangles), and the mapping of a world point to a pixel of the current viewport.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace plot {

// Viewports and scales are numbered 0 to 20: 21 entries each. Numbers outside are refused
// by every routine that takes one, so no entry outside the tables is ever read: the defining
// routines with their fatal errors, the others as a slip of the program.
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

// How a scale maps each axis: linear, as DefineScale makes every scale, or logarithmic, equal
// distances for equal ratios (DefineLogScale). A logarithmic axis keeps the base-10 logarithms
// of its ends, through which its values are mapped.
struct ScaleForm {
  bool logX = false, logY = false;
  platform::Real xLogMin, xLogMax, yLogMin, yLogMax;
};
extern std::array<ScaleForm, kScaleCount> ScaleForms;  // all linear at start

// Stores the pixel rectangle of the fractions (0 = left or bottom edge, 1 = right or top
// edge). Fatal when the x or y fractions are equal, or vNum is outside 0..20. Pixels beyond
// the 16-bit range saturate. CurrentViewport is not changed.
void DefineViewport(std::int16_t vNum, platform::Real xLow, platform::Real xHigh,
                    platform::Real yLow, platform::Real yHigh);

// Makes vNum current, sets the graphics viewport to it with clipping on and fills it in
// ViewportBackColor, outlined in the current drawing colour. A vNum outside 0..20 stops the
// program (a slip, ui::StopOnSlip).
void OpenViewport(std::int16_t vNum);

// Makes vNum current and sets the graphics viewport to it with clipping on, as OpenViewport
// does, but draws nothing: a program goes on drawing into a viewport after it drew elsewhere
// (a message on the top bar during a long computation, say). A vNum outside 0..20 stops the
// program (a slip).
void SelectViewport(std::int16_t vNum);

// Stores the ranges and makes sNum current. Fatal when the x or y ends are equal, or sNum is
// outside 0..20.
void DefineScale(std::int16_t sNum, platform::Real xMin, platform::Real xMax, platform::Real yMin,
                 platform::Real yMax);

// Makes sNum current; nothing is drawn. An sNum outside 0..20 stops the program (a slip).
void SelectScale(std::int16_t sNum);

// A scale with logarithmic axes (x, y or both; a linear axis as DefineScale makes it), stored
// and made current: along a logarithmic axis every decade takes the same number of pixels. The
// ends of a logarithmic axis must both be above 0, and no axis may have equal ends: otherwise
// the program stops (a slip naming the axis and its ends). Points at or below 0 on a
// logarithmic axis have no place: the plotting routines leave them out and say so.
void DefineLogScale(std::int16_t sNum, platform::Real xMin, platform::Real xMax,
                    platform::Real yMin, platform::Real yMax, bool logX, bool logY);

// A scale whose x and y units are the same length on the screen, stored and made current: the
// rectangle (xMin..xMax, yMin..yMax) is widened along one axis, about its middle, until one
// unit takes as many pixels across as up through the current viewport, the adapter's pixel
// shape counted (GetAspectRatio). So a circle is drawn round. Equal ends, or a current viewport
// with no width or height, stop the program (a slip).
void DefineEqualScale(std::int16_t sNum, platform::Real xMin, platform::Real xMax,
                      platform::Real yMin, platform::Real yMax);

// The world point (x, y) at the pixel (column, row) of the current viewport, through the
// current scale: the inverse of WorldToPixel. False, leaving x and y, for a pixel outside the
// viewport or a scale never defined.
bool PixelToWorld(std::int16_t column, std::int16_t row, platform::Real& x, platform::Real& y);

// The scale last drawn through each viewport (by the axes, plots, lines and texts), and when:
// what a click on the viewport is read through (plot/world_click.h). -1 for a viewport nothing
// was drawn into through a scale.
void NoteViewportScale();
std::int16_t ScaleOfViewport(std::int16_t vNum);
long long ViewportDrawnAt(std::int16_t vNum);  // a count that grows with every note; 0: never

// The slip of a routine given a viewport or scale number outside 0..20: "ROUTINE: viewport 21;
// vNum 0 to 20" on standard error, and the program stops. Nothing for a number within.
void RequireViewportNumber(const char* routine, std::int16_t vNum);
void RequireScaleNumber(const char* routine, std::int16_t sNum);

// The pixel (relative to the current viewport's top-left corner) of the world point (x, y)
// through the current scale. A point outside the scale lands on the nearest edge. An axis
// whose range is 0 (a scale never defined) maps everything to column or row 0; an
// intermediate beyond the range of Real is carried on in extended precision, and the pixel
// saturates at the 16-bit range. Never throws.
void WorldToPixel(platform::Real x, platform::Real y, std::int16_t& column, std::int16_t& row);

// The pixel of a point given in the current scale's own coordinates: the value along a
// linear axis, its Log10 along a logarithmic one; clamped to the scale as WorldToPixel clamps.
// For a linear scale it is WorldToPixel.
void MappedToPixel(platform::Real mx, platform::Real my, std::int16_t& column, std::int16_t& row);

namespace detail {

// What a logarithmic axis needs beyond the linear ones, installed by DefineLogScale: so a
// program that never makes one does not carry the logarithm and the decades (the page counts
// its bytes).
struct LogarithmicSupport {
  platform::Real (*log10)(platform::Real) = nullptr;
  // DrawAxesFrom through the current scale, which has a logarithmic axis
  void (*drawAxes)(platform::Real originX, platform::Real originY, platform::Real ticX,
                   platform::Real ticY, platform::Real xTicSize, platform::Real yTicSize) = nullptr;
  // PlotLine and PlotData through such a scale, points 1 to count
  void (*plotLine)(const platform::DataVector& x, const platform::DataVector& y,
                   int count) = nullptr;
  void (*plotData)(const platform::DataVector& x, const platform::DataVector& y, int count,
                   char symbol) = nullptr;
};
extern LogarithmicSupport logarithmic;

}  // namespace detail

// The entries selected by CurrentViewport and CurrentScale (an all-zero entry should the
// settings ever hold a number outside the tables).
const ViewportEntry& CurrentViewportEntry();
const ScaleEntry& CurrentScaleEntry();
const ScaleForm& CurrentScaleForm();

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
