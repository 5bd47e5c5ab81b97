// DESCRIPTION: the viewport and scale tables, their definition and selection, and the
// world-to-pixel mapping every plotting routine goes through.
#include "screen/plot/viewport.h"

#include <cmath>

#include "platform/graph.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"

namespace plot {

using platform::Real;
using platform::Text80;

std::array<ViewportEntry, kViewportCount> ViewportTable{};
std::array<ScaleEntry, kScaleCount> ScaleTable{};

namespace {

const ViewportEntry kNoViewport{};
const ScaleEntry kNoScale{};

Text80 Numbered(const char* text, std::int16_t n, const char* after = "") {
  Text80 message(text);
  message += ui::RealToText(Real::FromInt(n), 2, 0).view();
  message += after;
  return message;
}

bool ViewportNumberValid(std::int16_t vNum) { return vNum >= 0 && vNum <= kMaxViewport; }
bool ScaleNumberValid(std::int16_t sNum) { return sNum >= 0 && sNum <= kMaxScale; }

void RequireViewportNumber(std::int16_t vNum) {
  if (!ViewportNumberValid(vNum)) ui::FatalError(ViewportNumberMessage(vNum));
}

void RequireScaleNumber(std::int16_t sNum) {
  if (!ScaleNumberValid(sNum)) ui::FatalError(ScaleNumberMessage(sNum));
}

// nearest(maxPixel × fraction), where a product beyond the range of Real saturates.
std::int16_t FractionPixel(Real maxPixel, Real fraction) {
  try {
    return platform::Nearest(maxPixel * fraction);
  } catch (const platform::RealRangeError&) {
    return NearestWide(maxPixel.wide() * fraction.wide());
  }
}

// 1 − yFraction: the y fractions count from the bottom, pixel rows from the top.
std::int16_t TurnedFractionPixel(Real maxPixel, Real yFraction) {
  try {
    return platform::Nearest(maxPixel * (Real::FromInt(1) - yFraction));
  } catch (const platform::RealRangeError&) {
    return NearestWide(maxPixel.wide() * (1 - yFraction.wide()));
  }
}

// pixels / (high − low) of the scale last mapped through, one for each axis. The same three
// values always give the same quotient, so it is formed once per scale instead of once for
// every point plotted.
struct AxisFactor {
  bool known = false;
  int pixels = 0;
  Real low, high, k;
};
std::array<AxisFactor, 2> axisFactors{};

// nearest((from − to) × (pixels / (high − low))) along one axis, in Real, in that order.
std::int16_t AxisPixel(int axis, int pixels, Real low, Real high, Real from, Real to) {
  if (high == low) return 0;  // a scale never defined: no division by its empty range
  try {
    AxisFactor& f = axisFactors[static_cast<std::size_t>(axis)];
    if (!f.known || f.pixels != pixels || f.low != low || f.high != high) {
      f.known = false;
      f.k = Real::FromInt(pixels) / (high - low);
      f.pixels = pixels;
      f.low = low;
      f.high = high;
      f.known = true;
    }
    return platform::Nearest((from - to) * f.k);
  } catch (const platform::RealRangeError&) {
    const platform::Extended k = platform::Extended(pixels) / (high.wide() - low.wide());
    return NearestWide((from.wide() - to.wide()) * k);
  }
}

}  // namespace

std::int16_t NearestWide(platform::Extended v) {
  using platform::Floor;
  if (platform::IsNan(v)) return 0;
  const platform::Extended r = v < 0 ? -Floor(-v + 0.5) : Floor(v + 0.5);
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(static_cast<double>(r));
}

Text80 ViewportBoundsMessage(std::int16_t vNum) {
  return Numbered("Error in definition of bounds of viewport ", vNum);
}

// kept: the texts of the numbers say 20 although 20 is accepted
Text80 ViewportNumberMessage(std::int16_t vNum) {
  return Numbered("Error in viewport number ", vNum, ".  vNum must be less than 20.");
}

Text80 ScaleBoundsMessage(std::int16_t sNum) {
  return Numbered("Error in definition of scale values for scale ", sNum);
}

Text80 ScaleNumberMessage(std::int16_t sNum) {
  return Numbered("Error in scale number ", sNum, ".  sNum must be less than 20.");
}

void DefineViewport(std::int16_t vNum, Real xLow, Real xHigh, Real yLow, Real yHigh) {
  // The bounds are tested first: a call wrong in both ways reports the bounds.
  if (xLow == xHigh || yLow == yHigh) ui::FatalError(ViewportBoundsMessage(vNum));
  RequireViewportNumber(vNum);
  Real maxX = Real::FromInt(platform::GetMaxX());
  Real maxY = Real::FromInt(platform::GetMaxY());
  ViewportEntry& entry = ViewportTable[static_cast<std::size_t>(vNum)];
  entry.x1 = FractionPixel(maxX, xLow);
  entry.x2 = FractionPixel(maxX, xHigh);
  entry.y1 = TurnedFractionPixel(maxY, yHigh);
  entry.y2 = TurnedFractionPixel(maxY, yLow);
}

void OpenViewport(std::int16_t vNum) {
  RequireViewportNumber(vNum);
  ui::Display.CurrentViewport = vNum;
  const ViewportEntry& v = ViewportTable[static_cast<std::size_t>(vNum)];
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  platform::SetFillStyle(platform::SolidFill, ui::Display.ViewportBackColor);
  auto w = static_cast<std::int16_t>(v.x2 - v.x1);
  auto h = static_cast<std::int16_t>(v.y2 - v.y1);
  const platform::PointType corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
  platform::FillPoly(4, corners);
}

void DefineScale(std::int16_t sNum, Real xMin, Real xMax, Real yMin, Real yMax) {
  if (xMin == xMax || yMin == yMax) ui::FatalError(ScaleBoundsMessage(sNum));
  RequireScaleNumber(sNum);
  ScaleEntry& entry = ScaleTable[static_cast<std::size_t>(sNum)];
  entry.xMin = xMin;
  entry.yMin = yMin;
  entry.xMax = xMax;
  entry.yMax = yMax;
  ui::Display.CurrentScale = sNum;  // defining a scale also selects it
}

void SelectScale(std::int16_t sNum) {
  RequireScaleNumber(sNum);
  ui::Display.CurrentScale = sNum;
}

const ViewportEntry& CurrentViewportEntry() {
  std::int16_t vNum = ui::Display.CurrentViewport;
  return ViewportNumberValid(vNum) ? ViewportTable[static_cast<std::size_t>(vNum)] : kNoViewport;
}

const ScaleEntry& CurrentScaleEntry() {
  std::int16_t sNum = ui::Display.CurrentScale;
  return ScaleNumberValid(sNum) ? ScaleTable[static_cast<std::size_t>(sNum)] : kNoScale;
}

void WorldToPixel(Real x, Real y, std::int16_t& column, std::int16_t& row) {
  const ViewportEntry& v = CurrentViewportEntry();
  const ScaleEntry& s = CurrentScaleEntry();
  // Clamped to the scale, upper end first: a point outside lands on the nearest edge.
  Real xc = x;
  if (xc > s.xMax) xc = s.xMax;
  if (xc < s.xMin) xc = s.xMin;
  column = AxisPixel(0, v.x2 - v.x1, s.xMin, s.xMax, xc, s.xMin);
  Real yc = y;
  if (yc > s.yMax) yc = s.yMax;
  if (yc < s.yMin) yc = s.yMin;
  row = AxisPixel(1, v.y2 - v.y1, s.yMin, s.yMax, s.yMax, yc);
}

void ResetViewports() {
  ViewportTable.fill(ViewportEntry{});
  ScaleTable.fill(ScaleEntry{});
  axisFactors.fill(AxisFactor{});
}

}  // namespace plot
