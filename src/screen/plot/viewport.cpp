// DESCRIPTION: the viewport and scale tables, their definition and selection, and the
// world-to-pixel mapping every plotting routine goes through.
#include "screen/plot/viewport.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/graph.h"
#include "platform/real_math.h"
#include "screen/plot/axes.h"
#include "screen/plot/plotting.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace plot {

using platform::Real;
using platform::Text80;

namespace detail {
// The function pointers start out null and are filled in by DefineLogScale. LogarithmOf calls
// through this table rather than calling platform::Log10 directly, so the general mapping code
// does not itself refer to the logarithm.
LogarithmicSupport logarithmic;
}  // namespace detail

// The three tables are indexed directly by viewport or scale number. ScaleTable and ScaleForms
// describe the same scale under the same index, so they must be written together; DefineScale does
// this by resetting the form whenever it stores new ends.
std::array<ViewportEntry, kViewportCount> ViewportTable{};
std::array<ScaleEntry, kScaleCount> ScaleTable{};
std::array<ScaleForm, kScaleCount> ScaleForms{};

namespace {

const ViewportEntry kNoViewport{};
const ScaleEntry kNoScale{};
const ScaleForm kLinear{};

// The scale each viewport was last drawn through, and the count at that moment.
std::array<std::int16_t, kViewportCount> viewportScale = [] {
  // Filled explicitly because a value-initialised array would hold 0, which is a valid scale
  // number and could not be told from "nothing drawn yet".
  std::array<std::int16_t, kViewportCount> none{};
  none.fill(-1);
  return none;
}();
std::array<long long, kViewportCount> viewportDrawnAt{};
// One counter shared by all the viewports, so the numbers in viewportDrawnAt can be compared with
// each other: the larger was drawn into later.
long long drawCount = 0;

Text80 Numbered(const char* text, std::int16_t n, const char* after = "") {
  Text80 message(text);
  message += ui::RealToText(Real::FromInt(n), 2, 0).view();
  message += after;
  return message;
}

bool ViewportNumberValid(std::int16_t vNum) { return vNum >= 0 && vNum <= kMaxViewport; }
bool ScaleNumberValid(std::int16_t sNum) { return sNum >= 0 && sNum <= kMaxScale; }

}  // namespace

void RequireViewportNumber(const char* routine, std::int16_t vNum) {
  if (!ViewportNumberValid(vNum)) {
    (ui::SlipText(routine) << "viewport " << vNum << "; vNum 0 to 20").Stop();
  }
}

void RequireScaleNumber(const char* routine, std::int16_t sNum) {
  if (!ScaleNumberValid(sNum)) {
    (ui::SlipText(routine) << "scale " << sNum << "; sNum 0 to 20").Stop();
  }
}

namespace {

// nearest(maxPixel × fraction), where a product beyond the range of Real saturates.
std::int16_t FractionPixel(Real maxPixel, Real fraction) {
  // The product is formed in Real first, and only a range error sends it through the wider type.
  // Ordinary fractions therefore keep the rounding of Real arithmetic.
  try {
    return platform::Nearest(maxPixel * fraction);
  } catch (const platform::RealRangeError&) {
    return NearestWide(maxPixel.wide() * fraction.wide());
  }
}

// 1 − yFraction: the y fractions count from the bottom, pixel rows from the top.
std::int16_t TurnedFractionPixel(Real maxPixel, Real yFraction) {
  try {
    // With a largest row of 479, a yFraction of 0 gives row 479, 0.25 gives 359 (from 359.25) and
    // 1 gives row 0.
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
// Slot 0 serves x and slot 1 serves y. A slot is recomputed when the pixel count or either end
// differs, so changing the viewport or the scale needs no explicit invalidation.
std::array<AxisFactor, 2> axisFactors{};

// nearest((from − to) × (pixels / (high − low))) along one axis, in Real, in that order.
std::int16_t AxisPixel(int axis, int pixels, Real low, Real high, Real from, Real to) {
  if (high == low) return 0;  // a scale never defined: no division by its empty range
  try {
    AxisFactor& f = axisFactors[static_cast<std::size_t>(axis)];
    if (!f.known || f.pixels != pixels || f.low != low || f.high != high) {
      // Cleared before the division, which may throw: a range error then leaves the slot marked
      // unknown instead of pairing an old quotient with new keys.
      f.known = false;
      f.k = Real::FromInt(pixels) / (high - low);
      f.pixels = pixels;
      f.low = low;
      f.high = high;
      f.known = true;
    }
    return platform::Nearest((from - to) * f.k);
  } catch (const platform::RealRangeError&) {
    // Reached when the range, the quotient or the product leaves Real. Everything is formed again
    // from the ends in the wider type, because the cached k may not have been computed.
    const platform::Extended k = platform::Extended(pixels) / (high.wide() - low.wide());
    return NearestWide((from.wide() - to.wide()) * k);
  }
}

// Log10 of a clamped value of a logarithmic axis (above 0 but for a scale of reversed ends,
// whose every value clamps to its first end).
Real LogarithmOf(Real v) { return v > Real() ? detail::logarithmic.log10(v) : Real(); }

}  // namespace

std::int16_t NearestWide(platform::Extended v) {
  using platform::Floor;
  // Tested first because every comparison with a NaN is false: it would pass both saturation tests
  // below and reach the integer conversion.
  if (platform::IsNan(v)) return 0;
  // Negative values are mirrored before rounding so that halves move away from zero on both sides:
  // 2.5 gives 3 and -2.5 gives -3, where Floor(v + 0.5) alone would give -2.
  const platform::Extended r = v < 0 ? -Floor(-v + 0.5) : Floor(v + 0.5);
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(static_cast<double>(r));
}

Text80 ViewportBoundsMessage(std::int16_t vNum) {
  return Numbered("Error in definition of bounds of viewport ", vNum);
}

// mended: the text said "vNum must be less than 20." although 20 is accepted.
Text80 ViewportNumberMessage(std::int16_t vNum) {
  return Numbered("Error in viewport number ", vNum, ".  vNum 0 to 20.");
}

Text80 ScaleBoundsMessage(std::int16_t sNum) {
  return Numbered("Error in definition of scale values for scale ", sNum);
}

Text80 ScaleNumberMessage(std::int16_t sNum) {
  return Numbered("Error in scale number ", sNum, ".  sNum 0 to 20.");
}

void DefineViewport(std::int16_t vNum, Real xLow, Real xHigh, Real yLow, Real yHigh) {
  // The bounds are tested first: a call wrong in both ways reports the bounds.
  if (xLow == xHigh || yLow == yHigh) ui::FatalError(ViewportBoundsMessage(vNum));
  if (!ViewportNumberValid(vNum)) ui::FatalError(ViewportNumberMessage(vNum));
  Real maxX = Real::FromInt(platform::GetMaxX());
  Real maxY = Real::FromInt(platform::GetMaxY());
  ViewportEntry& entry = ViewportTable[static_cast<std::size_t>(vNum)];
  entry.x1 = FractionPixel(maxX, xLow);
  entry.x2 = FractionPixel(maxX, xHigh);
  // The two y bounds change places: yHigh becomes the top row y1 and yLow the bottom row y2. With
  // yLow below yHigh, y2 - y1 is then not negative.
  entry.y1 = TurnedFractionPixel(maxY, yHigh);
  entry.y2 = TurnedFractionPixel(maxY, yLow);
}

void OpenViewport(std::int16_t vNum) {
  RequireViewportNumber("OpenViewport", vNum);
  ui::Display.CurrentViewport = vNum;
  const ViewportEntry& v = ViewportTable[static_cast<std::size_t>(vNum)];
  // Set before the fill because the corners below are relative to the viewport's top-left corner,
  // starting at (0, 0).
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  platform::SetFillStyle(platform::SolidFill, ui::Display.ViewportBackColor);
  auto w = static_cast<std::int16_t>(v.x2 - v.x1);
  auto h = static_cast<std::int16_t>(v.y2 - v.y1);
  const platform::PointType corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
  platform::FillPoly(4, corners);
}

void SelectViewport(std::int16_t vNum) {
  RequireViewportNumber("SelectViewport", vNum);
  ui::Display.CurrentViewport = vNum;
  const ViewportEntry& v = ViewportTable[static_cast<std::size_t>(vNum)];
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
}

void DefineScale(std::int16_t sNum, Real xMin, Real xMax, Real yMin, Real yMax) {
  if (xMin == xMax || yMin == yMax) ui::FatalError(ScaleBoundsMessage(sNum));
  if (!ScaleNumberValid(sNum)) ui::FatalError(ScaleNumberMessage(sNum));
  ScaleEntry& entry = ScaleTable[static_cast<std::size_t>(sNum)];
  entry.xMin = xMin;
  entry.yMin = yMin;
  entry.xMax = xMax;
  entry.yMax = yMax;
  // Any earlier logarithmic form under this number is dropped here. DefineLogScale therefore has
  // to fill in its form after calling this function.
  ScaleForms[static_cast<std::size_t>(sNum)] = ScaleForm{};
  ui::Display.CurrentScale = sNum;  // defining a scale also selects it
}

namespace {

ui::SlipText& Ends(ui::SlipText& text, const char* axis, Real low, Real high) {
  return text << axis << " from " << low << " to " << high;
}

void RequireEnds(const char* routine, const char* axis, Real low, Real high) {
  if (low == high) {
    ui::SlipText text(routine);
    (Ends(text, axis, low, high) << "; the ends must differ").Stop();
  }
}

}  // namespace

void DefineLogScale(std::int16_t sNum, Real xMin, Real xMax, Real yMin, Real yMax, bool logX,
                    bool logY) {
  constexpr const char* kRoutine = "DefineLogScale";
  // All the arguments are checked before DefineScale runs, so a bad call stops with a message
  // naming this routine and the axis instead of DefineScale's general one.
  RequireScaleNumber(kRoutine, sNum);
  RequireEnds(kRoutine, "x", xMin, xMax);
  RequireEnds(kRoutine, "y", yMin, yMax);
  const auto requirePositive = [&](bool log, const char* axis, Real low, Real high) {
    if (log && !(low > Real() && high > Real())) {
      ui::SlipText text(kRoutine);
      (Ends(text, axis, low, high) << " on a logarithmic axis; both ends must be above 0").Stop();
    }
  };
  requirePositive(logX, "x", xMin, xMax);
  requirePositive(logY, "y", yMin, yMax);
  DefineScale(sNum, xMin, xMax, yMin, yMax);
  // Installed on every call; repeating it is harmless because the same four functions are stored
  // each time.
  detail::logarithmic = {&platform::Log10, &detail::DrawLogarithmicAxes,
                         &detail::PlotLineOnLogarithmicScale, &detail::PlotDataOnLogarithmicScale};
  ScaleForm& form = ScaleForms[static_cast<std::size_t>(sNum)];
  form.logX = logX;
  form.logY = logY;
  // The logarithms are kept with the scale so that mapping a point takes only the logarithm of the
  // point itself. Ends of 1 and 1000 are stored as 0 and 3, so each decade gets a third of the
  // pixels.
  if (logX) form.xLogMin = platform::Log10(xMin), form.xLogMax = platform::Log10(xMax);
  if (logY) form.yLogMin = platform::Log10(yMin), form.yLogMax = platform::Log10(yMax);
  // Ends that differ can still round to the same logarithm. AxisPixel would treat such an axis as
  // never defined and send every point to pixel 0.
  if ((logX && form.xLogMin == form.xLogMax) || (logY && form.yLogMin == form.yLogMax)) {
    (ui::SlipText(kRoutine) << "the logarithms of an axis's ends are equal").Stop();
  }
}

void DefineEqualScale(std::int16_t sNum, Real xMin, Real xMax, Real yMin, Real yMax) {
  constexpr const char* kRoutine = "DefineEqualScale";
  RequireScaleNumber(kRoutine, sNum);
  RequireEnds(kRoutine, "x", xMin, xMax);
  RequireEnds(kRoutine, "y", yMin, yMax);
  const ViewportEntry& v = CurrentViewportEntry();
  // Absolute values, because DefineViewport accepts fractions in descending order, which make
  // these differences negative.
  const int width = std::abs(v.x2 - v.x1), height = std::abs(v.y2 - v.y1);
  if (width == 0 || height == 0) {
    (ui::SlipText(kRoutine) << "viewport " << ui::Display.CurrentViewport << " is " << width
                            << " by " << height << " pixels; equal units need both")
        .Stop();
  }
  // A pixel is xasp/yasp as wide as it is high: a unit takes w / dx pixel widths across and
  // (h / dy) (yasp / xasp) up.
  std::uint16_t xasp = 0, yasp = 0;
  platform::GetAspectRatio(xasp, yasp);
  try {
    const Real w = Real::FromInt(width), h = Real::FromInt(height);
    const Real shape = Real::FromInt(xasp) / Real::FromInt(yasp);
    const Real dx = xMax - xMin, dy = yMax - yMin;
    // Both are pixels per world unit, measured in pixel widths: dividing by shape converts a count
    // of rows into widths. The axis with the larger figure has room to spare and is the one
    // widened, so the requested rectangle always stays inside the result.
    const Real across = Abs(w / dx), up = Abs(h / dy) / shape;
    const Real two = Real::FromInt(2);
    // For a viewport 400 by 200 with square pixels and both ranges 0 to 10, across is 40 and up is
    // 20. Half becomes 400 × 10 / 200 / 2 = 10 about the middle 5, so x runs from -5 to 15 and
    // takes 400 / 20 = 20 pixels per unit, like y.
    if (across > up) {
      // x is drawn larger than y: x widened to the length that y gives it
      const Real half = (w * shape * Abs(dy) / h) / two;
      const Real middle = (xMin + xMax) / two;
      // Keeps the direction of the axis: ends given in descending order stay descending after the
      // widening.
      const Real sign = dx < Real() ? -Real::FromInt(1) : Real::FromInt(1);
      xMin = middle - sign * half;
      xMax = middle + sign * half;
    } else if (up > across) {
      const Real half = (h * Abs(dx) / (w * shape)) / two;
      const Real middle = (yMin + yMax) / two;
      const Real sign = dy < Real() ? -Real::FromInt(1) : Real::FromInt(1);
      yMin = middle - sign * half;
      yMax = middle + sign * half;
    }
  } catch (const platform::RealRangeError&) {
    ui::SlipText text(kRoutine);
    text << "the widened ";
    Ends(text, "x", xMin, xMax) << ", ";
    (Ends(text, "y", yMin, yMax) << " leaves the range of Real").Stop();
  }
  DefineScale(sNum, xMin, xMax, yMin, yMax);
}

bool PixelToWorld(std::int16_t column, std::int16_t row, Real& x, Real& y) {
  const ViewportEntry& v = CurrentViewportEntry();
  const ScaleEntry& s = CurrentScaleEntry();
  const ScaleForm& f = CurrentScaleForm();
  const int width = v.x2 - v.x1, height = v.y2 - v.y1;
  if (width <= 0 || height <= 0 || s.xMin == s.xMax || s.yMin == s.yMax) return false;
  // The column equal to width and the row equal to height are accepted, since xMax and yMin map to
  // them.
  if (column < 0 || column > width || row < 0 || row > height) return false;
  try {
    const Real across = Real::FromInt(column) / Real::FromInt(width);
    const Real down = Real::FromInt(row) / Real::FromInt(height);
    const Real ten = Real::FromInt(10);
    // Interpolates between the stored logarithms and raises ten to the result. On an axis from 1
    // to 100 that is 200 pixels wide, column 50 gives 10 to the power 0.5, about 3.16.
    const Real wx = f.logX ? platform::Pow(ten, f.xLogMin + (f.xLogMax - f.xLogMin) * across)
                           : s.xMin + (s.xMax - s.xMin) * across;
    const Real wy = f.logY ? platform::Pow(ten, f.yLogMax - (f.yLogMax - f.yLogMin) * down)
                           : s.yMax - (s.yMax - s.yMin) * down;
    // Assigned only once both values have been computed, so a range error in either leaves the
    // caller's x and y untouched.
    x = wx;
    y = wy;
  } catch (const platform::RealRangeError&) {
    return false;
  }
  return true;
}

void NoteViewportScale() {
  const std::int16_t vNum = ui::Display.CurrentViewport;
  if (!ViewportNumberValid(vNum)) return;
  viewportScale[static_cast<std::size_t>(vNum)] = ui::Display.CurrentScale;
  // Incremented before it is stored, so the first note is 1 and 0 remains free to mean "never".
  viewportDrawnAt[static_cast<std::size_t>(vNum)] = ++drawCount;
}

std::int16_t ScaleOfViewport(std::int16_t vNum) {
  return ViewportNumberValid(vNum) ? viewportScale[static_cast<std::size_t>(vNum)] : -1;
}

long long ViewportDrawnAt(std::int16_t vNum) {
  return ViewportNumberValid(vNum) ? viewportDrawnAt[static_cast<std::size_t>(vNum)] : 0;
}

void SelectScale(std::int16_t sNum) {
  RequireScaleNumber("SelectScale", sNum);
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

const ScaleForm& CurrentScaleForm() {
  std::int16_t sNum = ui::Display.CurrentScale;
  return ScaleNumberValid(sNum) ? ScaleForms[static_cast<std::size_t>(sNum)] : kLinear;
}

void WorldToPixel(Real x, Real y, std::int16_t& column, std::int16_t& row) {
  const ViewportEntry& v = CurrentViewportEntry();
  const ScaleEntry& s = CurrentScaleEntry();
  // Clamped to the scale, upper end first: a point outside lands on the nearest edge.
  Real xc = x;
  if (xc > s.xMax) xc = s.xMax;
  if (xc < s.xMin) xc = s.xMin;
  const ScaleForm& f = CurrentScaleForm();
  // A logarithmic axis maps the logarithm; its clamped value lies above 0, as its ends do.
  if (f.logX) {
    // Both the value and the ends are passed as logarithms; mixing in s.xMin here would subtract a
    // world value from a logarithm.
    column = AxisPixel(0, v.x2 - v.x1, f.xLogMin, f.xLogMax, LogarithmOf(xc), f.xLogMin);
  } else {
    column = AxisPixel(0, v.x2 - v.x1, s.xMin, s.xMax, xc, s.xMin);
  }
  Real yc = y;
  if (yc > s.yMax) yc = s.yMax;
  if (yc < s.yMin) yc = s.yMin;
  if (f.logY) {
    // Measured down from the upper end, because row 0 is at the top of the viewport.
    row = AxisPixel(1, v.y2 - v.y1, f.yLogMin, f.yLogMax, f.yLogMax, LogarithmOf(yc));
  } else {
    row = AxisPixel(1, v.y2 - v.y1, s.yMin, s.yMax, s.yMax, yc);
  }
}

void MappedToPixel(Real mx, Real my, std::int16_t& column, std::int16_t& row) {
  const ScaleForm& f = CurrentScaleForm();
  // With two linear axes the scale's own coordinates are the world coordinates, so WorldToPixel
  // does the whole job.
  if (!f.logX && !f.logY) {
    WorldToPixel(mx, my, column, row);
    return;
  }
  const ViewportEntry& v = CurrentViewportEntry();
  const ScaleEntry& s = CurrentScaleEntry();
  // Each axis picks its own pair of ends, which covers scales with just one logarithmic axis. The
  // values arrive already in these units, so no logarithm is taken here, and the ends match those
  // WorldToPixel passes, so both share the cached factors.
  const Real xLow = f.logX ? f.xLogMin : s.xMin, xHigh = f.logX ? f.xLogMax : s.xMax;
  const Real yLow = f.logY ? f.yLogMin : s.yMin, yHigh = f.logY ? f.yLogMax : s.yMax;
  if (mx > xHigh) mx = xHigh;
  if (mx < xLow) mx = xLow;
  if (my > yHigh) my = yHigh;
  if (my < yLow) my = yLow;
  column = AxisPixel(0, v.x2 - v.x1, xLow, xHigh, mx, xLow);
  row = AxisPixel(1, v.y2 - v.y1, yLow, yHigh, yHigh, my);
}

void ResetViewports() {
  ViewportTable.fill(ViewportEntry{});
  ScaleTable.fill(ScaleEntry{});
  ScaleForms.fill(ScaleForm{});
  // The factors and the drawing notes are cleared along with the tables. The selected viewport and
  // scale numbers in ui::Display and the installed logarithmic functions are left as they are.
  axisFactors.fill(AxisFactor{});
  viewportScale.fill(-1);
  viewportDrawnAt.fill(0);
  drawCount = 0;
}

}  // namespace plot
