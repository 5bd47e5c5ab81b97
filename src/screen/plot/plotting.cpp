// DESCRIPTION: PlotData, PlotLine, PlotSymbol and AutoScale.
#include "screen/plot/plotting.h"

#include <algorithm>
#include <cmath>

#include "platform/graph.h"
#include "screen/plot/axes.h"
#include "screen/plot/viewport.h"
#include "screen/ui/settings.h"

namespace plot {

using platform::DataVector;
using platform::Real;
using platform::operator""_ext;

namespace {

// Never more points than a DataVector holds.
int PointCount(std::int16_t n) { return std::min<int>(n, DataVector::kSize); }

// int(q): q with its fraction cut off, held as a Real (exact: a Real's integer part is one).
Real IntegerPart(Real q) { return Real::Round(platform::Trunc(q.wide())); }

// d = high − low brought into [1, 10] by powers of ten; the tic size follows (1 when d is 0).
Real TicSizeFor(Real low, Real high) {
  const Real ten = Real::FromInt(10);
  const Real one = Real::FromInt(1);
  Real ticSize = one;
  Real d = high - low;
  while (d > ten) {
    d = d / ten;
    ticSize = ticSize * ten;
  }
  while (d < one && d != Real()) {
    d = d * ten;
    ticSize = ticSize / ten;
  }
  return ticSize;
}

// The range ends moved outward to whole multiples of the tic size.
void RoundOutward(Real& low, Real& high, Real ticSize) {
  const Real one = Real::FromInt(1);
  Real q = low / ticSize;
  Real t = IntegerPart(q);
  low = (t == q || q > Real()) ? ticSize * t : (t - one) * ticSize;
  q = high / ticSize;
  t = IntegerPart(q);
  high = (t == q || q < Real()) ? ticSize * t : (t + one) * ticSize;
}

// An empty range is widened by one world unit on each side, whatever the tic size.
void Widen(Real& low, Real& high) {
  Real d = high - low;
  if (d < Real()) d = -d;
  if (d < Real::Round(1e-6_ext)) {
    high = high + Real::FromInt(1);
    low = low - Real::FromInt(1);
  }
}

Real Crossing(Real low, Real high) { return (high < Real() || low > Real()) ? low : Real(); }

using platform::Extended;

struct WorldPoint {
  Extended x, y;
};

// The part of the line from a to b within the rectangle [xLow, xHigh] x [yLow, yHigh], as the
// stretch t0 <= t <= t1 of a + t (b - a) (Liang and Barsky): false when no part lies within.
// An end within the rectangle is kept exactly.
bool Clip(WorldPoint& a, WorldPoint& b, Extended xLow, Extended xHigh, Extended yLow,
          Extended yHigh) {
  const Extended dx = b.x - a.x, dy = b.y - a.y;
  Extended t0 = 0, t1 = 1;
  // One edge: the line is inside where p t <= q.
  auto edge = [&](Extended p, Extended q) {
    if (p == 0) return q >= 0;  // parallel to the edge: wholly inside or wholly outside
    const Extended t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
    return true;
  };
  if (!edge(-dx, a.x - xLow) || !edge(dx, xHigh - a.x) || !edge(-dy, a.y - yLow) ||
      !edge(dy, yHigh - a.y)) {
    return false;
  }
  const WorldPoint start = a;
  if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
  if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

// The pixel of a world point within the scale (its rounding to Real may step past the edge by
// a last place, which the mapping clamps).
void PixelOf(const WorldPoint& p, std::int16_t& column, std::int16_t& row) {
  WorldToPixel(Real::Round(p.x), Real::Round(p.y), column, row);
}

}  // namespace

void AutoScale(std::int16_t sNum, DataVector& x, DataVector& y, std::int16_t n) {
  Real xMin = x[1], xMax = x[1], yMin = y[1], yMax = y[1];
  for (int i = 2; i <= PointCount(n); ++i) {
    if (x[i] < xMin) xMin = x[i];
    if (x[i] > xMax) xMax = x[i];
    if (y[i] < yMin) yMin = y[i];
    if (y[i] > yMax) yMax = y[i];
  }
  Real xTicSize, yTicSize;
  try {
    xTicSize = TicSizeFor(xMin, xMax);
    yTicSize = TicSizeFor(yMin, yMax);
    RoundOutward(xMin, xMax, xTicSize);
    RoundOutward(yMin, yMax, yTicSize);
    Widen(xMin, xMax);
    Widen(yMin, yMax);
  } catch (const platform::RealRangeError&) {
    return;  // data within a tic size of the limits of Real: no scale can be rounded out
  }
  DefineScale(sNum, xMin, xMax, yMin, yMax);
  DrawAxes(Crossing(xMin, xMax), Crossing(yMin, yMax), xTicSize, yTicSize);
}

void PlotSymbol(Real x, Real y, char symbol) {
  std::int16_t column, row;
  WorldToPixel(x, y, column, row);
  platform::SetTextJustify(platform::CenterText, platform::VCenterText);
  platform::OutTextXY(column, row, std::string_view(&symbol, 1));
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void PlotLine(const DataVector& x, const DataVector& y, int n) {
  const ViewportEntry& v = CurrentViewportEntry();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  if (ui::Display.CurrentScale == 0) {
    DataVector first = x, second = y;
    AutoScale(0, first, second, static_cast<std::int16_t>(std::clamp(n, -1, 401)));
  }
  const ScaleEntry& s = CurrentScaleEntry();
  // A scale may run either way; the rectangle is the same.
  const Extended xLow = std::min(s.xMin, s.xMax).wide(), xHigh = std::max(s.xMin, s.xMax).wide();
  const Extended yLow = std::min(s.yMin, s.yMax).wide(), yHigh = std::max(s.yMin, s.yMax).wide();
  const int count = std::min(n, DataVector::kSize);
  std::int16_t c1, r1, c2, r2;
  if (count == 1) {
    WorldPoint a{x[1].wide(), y[1].wide()}, b = a;
    if (!Clip(a, b, xLow, xHigh, yLow, yHigh)) return;
    PixelOf(a, c1, r1);
    platform::Line(c1, r1, c1, r1);
    return;
  }
  for (int i = 1; i < count; ++i) {
    WorldPoint a{x[i].wide(), y[i].wide()}, b{x[i + 1].wide(), y[i + 1].wide()};
    if (!Clip(a, b, xLow, xHigh, yLow, yHigh)) continue;
    PixelOf(a, c1, r1);
    PixelOf(b, c2, r2);
    platform::Line(c1, r1, c2, r2);
  }
}

void PlotData(DataVector first, DataVector second, std::int16_t n, char symbol) {
  const ViewportEntry& v = CurrentViewportEntry();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  if (ui::Display.CurrentScale == 0) AutoScale(0, first, second, n);
  for (int i = 1; i <= PointCount(n); ++i) PlotSymbol(first[i], second[i], symbol);
}

}  // namespace plot
