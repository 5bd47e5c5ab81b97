// DESCRIPTION: PlotData, PlotLine, PlotSymbol, PlotErrorBars, AutoScale and its forms with
// equal units and logarithmic axes, and the tic requests.
#include "screen/plot/plotting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/graph.h"
#include "platform/real_math.h"
#include "screen/plot/axes.h"
#include "screen/plot/viewport.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace plot {

using platform::DataVector;
using platform::Real;
using platform::operator""_ext;

namespace {

// Never more points than a DataVector holds.
int PointCount(int n) { return std::min<int>(n, DataVector::kSize); }

// A count beyond the vectors, or below 0, is a slip the plot goes on after.
void WarnOfCount(const char* routine, int n) {
  if (n > DataVector::kSize) {
    (ui::SlipText(routine) << n << " points; a DataVector holds 401: the first 401 are used")
        .Warn();
  } else if (n < 0) {
    (ui::SlipText(routine) << n << " points: none are used").Warn();
  }
}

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

// A whole number next to the range (one below the low end, one above the high end) is
// written in at most 5 characters, as a tic label holds: -9999 to 99999.
bool WholeNeighboursFit(Real low, Real high) {
  const Real one = Real::FromInt(1);
  const Real below = low - one, above = high + one;
  return below != low && above != high && below >= Real::FromInt(-9999) &&
         above <= Real::FromInt(99999);
}

// An empty range is widened by one world unit on each side, whatever the tic size; true when
// it was. mended: where whole numbers next to it cannot be labelled (or 1 no longer changes
// it: 1e30 + 1 is 1e30), by a tenth of the power of ten of its values instead.
bool Widen(Real& low, Real& high) {
  Real d = high - low;
  if (d < Real()) d = -d;
  if (!(d < Real::Round(1e-6_ext))) return false;
  if (WholeNeighboursFit(low, high)) {
    high = high + Real::FromInt(1);
    low = low - Real::FromInt(1);
    return true;
  }
  // A tenth of the power of ten of the values (1e29 for 3e30 and for 1e30, 1000 for 50000):
  // the largest power of ten w with 100 w at most the magnitude, which the rounding of the
  // powers above 1e17 may pass by a last place.
  const Real ten = Real::FromInt(10), hundred = Real::FromInt(100);
  const Real magnitude = std::max(platform::Abs(low), platform::Abs(high));
  const Real limit = magnitude + magnitude / Real::FromInt(1 << 30);
  Real w = Real::FromInt(1);
  while (w * hundred <= limit) w = w * ten;
  high = high + w;
  low = low - w;
  return true;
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

// ---- the choice of an axis ----

struct TicRequest {
  int count = 0;  // at most this many intervals; 0: automatic
  Real spacing;   // exactly this tic size; 0: automatic
};
struct TicRequests {
  TicRequest x, y;
};
std::array<TicRequests, kScaleCount> ticRequests{};

const TicRequests& RequestsOf(std::int16_t sNum) {
  static const TicRequests kNone{};
  return sNum >= 0 && sNum <= kMaxScale ? ticRequests[static_cast<std::size_t>(sNum)] : kNone;
}

struct Axis {
  Real low, high, ticSize;
};

// The extremes of elements 1..n (element 1 even when n is below 1).
void Extremes(const DataVector& v, int n, Real& low, Real& high) {
  low = high = v[1];
  for (int i = 2; i <= PointCount(n); ++i) {
    if (v[i] < low) low = v[i];
    if (v[i] > high) high = v[i];
  }
}

// The 1, 2, 5 steps of a power of ten from `base` on: base, 2 base, 5 base, 10 base, ...
Real Step125(Real base, int i) {
  const int multiples[3] = {1, 2, 5};
  Real decade = base;
  for (int j = 0; j < i / 3; ++j) decade = decade * Real::FromInt(10);
  return decade * Real::FromInt(multiples[i % 3]);
}

int Intervals(Real low, Real high, Real ticSize) {
  return platform::Nearest(platform::Abs((high - low) / ticSize));
}

// One axis of an automatic scale from its data's extremes (see AutoScale). Throws
// RealRangeError where the rounded range leaves the range of Real.
Axis ChooseAxis(bool xAxis, Real dataLow, Real dataHigh, const TicRequest& request) {
  Real low = dataLow, high = dataHigh;
  Real ticSize = Real::FromInt(1);
  // A spread below 10^-6 is widened anyway; its own power of ten, which could fall below the
  // smallest Real, is not needed for that.
  const Real spread = high - low;
  if (!(spread > Real()) || !(spread < Real::Round(1e-6_ext))) {
    ticSize = TicSizeFor(low, high);
    RoundOutward(low, high, ticSize);
  }
  if (Widen(low, high)) {
    // mended: the tic size was that of the empty range, far below the widened one, which
    // DrawAxes refused ("Error in ticSize or Scale Selection") and drew no axes.
    ticSize = TicSizeFor(low, high);
    RoundOutward(low, high, ticSize);
    dataLow = low;
    dataHigh = high;
  }
  if (request.spacing > Real()) {
    Real lo = dataLow, hi = dataHigh;
    // A spacing so fine that the range holds a billion of it is refused by DrawAxes in any
    // case: the ends as they are.
    if (!(dataHigh - dataLow < request.spacing * Real::FromInt(1000000000))) {
      return {lo, hi, request.spacing};
    }
    RoundOutward(lo, hi, request.spacing);
    if (lo == hi) hi = hi + request.spacing;
    return {lo, hi, request.spacing};
  }
  // The power of ten first, as it always was; coarser 1, 2, 5 steps while the labels run into
  // each other. A count asks for the finest step that gives no more intervals.
  const Real base = request.count > 0 ? ticSize / Real::FromInt(100) : ticSize;
  Axis chosen{low, high, ticSize};
  for (int i = 0; i < 60; ++i) {
    const Real step = Step125(base, i);
    Real lo = low, hi = high;
    if (step != ticSize || request.count > 0) {
      lo = dataLow;
      hi = dataHigh;
      RoundOutward(lo, hi, step);
      if (lo == hi) continue;
    }
    chosen = {lo, hi, step};
    if (request.count > 0 && Intervals(lo, hi, step) > request.count) continue;
    if (TicLabelsClear(xAxis, lo, hi, Crossing(lo, hi), step)) return chosen;
    if (Intervals(lo, hi, step) <= 1) return chosen;  // nothing coarser would help
  }
  return chosen;
}

// An axis that cannot be rounded out within Real: its extremes as they are (apart by a half of
// their magnitude when equal), without tics.
Axis ExtremesAxis(Real low, Real high) {
  if (low == high) {
    const Real half = platform::Abs(low) / Real::FromInt(2);
    low = low - half;
    high = high + half;
  }
  return {low, high, Real()};
}

// Within 10^35 of 0 no step of the choice leaves the range of Real.
Axis AutomaticAxis(bool xAxis, Real low, Real high, const TicRequest& request) {
  const Real limit = Real::Round(1e35_ext);
  if (platform::Abs(low) > limit || platform::Abs(high) > limit) return ExtremesAxis(low, high);
  return ChooseAxis(xAxis, low, high, request);
}

// The first multiple of the tic size at or above low: where the tics of an axis whose ends are
// no multiples begin (0 when 0 lies within).
Real FirstTic(Real low, Real high, Real ticSize) {
  if (!(ticSize > Real())) return low;
  if (Crossing(low, high) == Real()) return Real();
  try {
    return platform::Ceil(std::min(low, high) / ticSize) * ticSize;
  } catch (const platform::RealRangeError&) {
    return low;
  }
}

// A message of the plotting routines on the top bar; the caller's viewport, colour, fill and
// text style come back, so that what it draws next lands where it meant.
void ShowPlotMessage(const platform::Text80& text) {
  const platform::ViewPortSettings viewport = platform::GetViewSettings();
  const std::int16_t color = platform::GetColor();
  const platform::FillSettings fill = platform::GetFillSettings();
  const platform::TextSettings style = platform::GetTextSettings();
  ui::ShowMessage(text);
  platform::SetViewPort(viewport.x1, viewport.y1, viewport.x2, viewport.y2, viewport.clip);
  platform::SetColor(color);
  platform::SetFillStyle(fill.pattern, fill.color);
  platform::SetTextStyle(style.font, style.direction, style.size);
  platform::SetTextJustify(style.horizontal, style.vertical);
}

void SayLeftOut(int count) {
  if (count == 0) return;
  platform::Text80 text(ui::RealToText(Real::FromInt(count), 1, 0));
  text += count == 1 ? " point at or below 0 left out of the logarithmic plot"
                     : " points at or below 0 left out of the logarithmic plot";
  ShowPlotMessage(text);
}

// A point has a place on the current scale: nothing at or below 0 on a logarithmic axis.
bool HasPlace(const ScaleForm& form, Real x, Real y) {
  return !(form.logX && !(x > Real())) && !(form.logY && !(y > Real()));
}

// A value in the scale's own coordinates: its Log10 along a logarithmic axis.
Extended Mapped(bool log, Real v) { return log ? detail::logarithmic.log10(v).wide() : v.wide(); }

void MappedPixelOf(const WorldPoint& p, std::int16_t& column, std::int16_t& row) {
  MappedToPixel(Real::Round(p.x), Real::Round(p.y), column, row);
}

}  // namespace

void AutoScale(std::int16_t sNum, const DataVector& x, const DataVector& y, int n) {
  WarnOfCount("AutoScale", n);
  Real xMin, xMax, yMin, yMax;
  Extremes(x, n, xMin, xMax);
  Extremes(y, n, yMin, yMax);
  const TicRequests& request = RequestsOf(sNum);
  const Axis ax = AutomaticAxis(true, xMin, xMax, request.x);
  const Axis ay = AutomaticAxis(false, yMin, yMax, request.y);
  DefineScale(sNum, ax.low, ax.high, ay.low, ay.high);
  // The ends are multiples of the tic sizes: the tics walk from the crossing point, each y
  // tic drawn once.
  const Real originX = Crossing(ax.low, ax.high), originY = Crossing(ay.low, ay.high);
  DrawAxesFrom(originX, originY, originX, originY, ax.ticSize, ay.ticSize);
}

void AutoScaleEqual(std::int16_t sNum, const DataVector& x, const DataVector& y, int n) {
  WarnOfCount("AutoScaleEqual", n);
  RequireScaleNumber("AutoScaleEqual", sNum);
  Real xMin, xMax, yMin, yMax;
  Extremes(x, n, xMin, xMax);
  Extremes(y, n, yMin, yMax);
  const TicRequests& request = RequestsOf(sNum);
  Axis ax = AutomaticAxis(true, xMin, xMax, TicRequest{});
  Axis ay = AutomaticAxis(false, yMin, yMax, TicRequest{});
  // The axis that falls short is widened about the middle of its data, the other keeps its
  // rounded ends: so the data stand in the middle.
  const ViewportEntry& v = CurrentViewportEntry();
  try {
    std::uint16_t xasp = 0, yasp = 0;
    platform::GetAspectRatio(xasp, yasp);
    const Real shape = Real::FromInt(xasp) / Real::FromInt(yasp);
    const Real across = Real::FromInt(std::max(1, std::abs(v.x2 - v.x1))) / (ax.high - ax.low);
    const Real up = Real::FromInt(std::max(1, std::abs(v.y2 - v.y1))) / (ay.high - ay.low) / shape;
    const Real two = Real::FromInt(2);
    Axis& shorter = across > up ? ax : ay;
    const Real dataMiddle = across > up ? (xMin + xMax) / two : (yMin + yMax) / two;
    const Real half = (shorter.high - shorter.low) / two;
    shorter.low = dataMiddle - half;
    shorter.high = dataMiddle + half;
  } catch (const platform::RealRangeError&) {
    // the middle beyond Real: the rounded ranges as they are
  }
  DefineEqualScale(sNum, ax.low, ax.high, ay.low, ay.high);
  const ScaleEntry s = ScaleTable[static_cast<std::size_t>(sNum)];
  // One tic size for both axes: the first 1, 2, 5 step from the finer of the two whose labels
  // stand clear on both and gives no more intervals than asked.
  const Real asked = request.x.spacing > Real() ? request.x.spacing : request.y.spacing;
  Real ticSize = asked;
  if (!(asked > Real())) {
    // mended: where the widened axis spans decades more than its data (data along a line, say),
    // the steps from its data's tic size never reached 100 intervals or fewer, and DrawAxes
    // refused the last ("Error in ticSize or Scale Selection"): no step is taken finer than a
    // tenth of the widened axes' own tic size (100 intervals).
    Real base = std::min(ax.ticSize, ay.ticSize);
    try {
      const Real floor =
          std::min(TicSizeFor(s.xMin, s.xMax), TicSizeFor(s.yMin, s.yMax)) / Real::FromInt(10);
      base = std::max(base, floor);
    } catch (const platform::RealRangeError&) {
      // a range beyond Real: the data's tic sizes as they are
    }
    ticSize = base;
    for (int i = 0; i < 60; ++i) {
      const Real step = Step125(base, i);
      ticSize = step;
      try {
        const int xIntervals = Intervals(s.xMin, s.xMax, step);
        const int yIntervals = Intervals(s.yMin, s.yMax, step);
        if (xIntervals > 100 || yIntervals > 100) continue;
        if (request.x.count > 0 && xIntervals > request.x.count) continue;
        if (request.y.count > 0 && yIntervals > request.y.count) continue;
        if (TicLabelsClear(true, s.xMin, s.xMax, FirstTic(s.xMin, s.xMax, step), step) &&
            TicLabelsClear(false, s.yMin, s.yMax, FirstTic(s.yMin, s.yMax, step), step)) {
          break;
        }
        if (xIntervals <= 1 && yIntervals <= 1) break;
      } catch (const platform::RealRangeError&) {
        break;
      }
    }
  }
  DrawAxesFrom(Crossing(s.xMin, s.xMax), Crossing(s.yMin, s.yMax),
               FirstTic(s.xMin, s.xMax, ticSize), FirstTic(s.yMin, s.yMax, ticSize), ticSize,
               ticSize);
}

namespace {

// A logarithmic axis from the decade at or below the smallest value above 0 to the decade at
// or above the largest; `leftOut` counts the values at or below 0.
Axis LogAxis(const DataVector& v, int n, int& leftOut) {
  bool any = false;
  Real low, high;
  for (int i = 1; i <= std::max(1, PointCount(n)); ++i) {
    if (!(v[i] > Real())) {
      if (i <= PointCount(n)) ++leftOut;
      continue;
    }
    if (!any || v[i] < low) low = v[i];
    if (!any || v[i] > high) high = v[i];
    any = true;
  }
  if (!any) return {Real::FromInt(1), Real::FromInt(10), Real()};
  // Decades within Real: 1E-38 to 1E38.
  const auto decade = [](Real value, bool up) {
    const Real k =
        up ? platform::Ceil(platform::Log10(value)) : platform::Floor(platform::Log10(value));
    return std::clamp(static_cast<int>(platform::Nearest(k)), -38, 38);
  };
  const int first = decade(low, false);
  int last = decade(high, true);
  if (last == first) last = first == 38 ? first : first + 1;
  const int from = last == first ? first - 1 : first;
  return {platform::Pow(Real::FromInt(10), Real::FromInt(from)),
          platform::Pow(Real::FromInt(10), Real::FromInt(last)), Real()};
}

}  // namespace

void AutoScaleLog(std::int16_t sNum, const DataVector& x, const DataVector& y, int n, bool logX,
                  bool logY) {
  WarnOfCount("AutoScaleLog", n);
  RequireScaleNumber("AutoScaleLog", sNum);
  Real xMin, xMax, yMin, yMax;
  Extremes(x, n, xMin, xMax);
  Extremes(y, n, yMin, yMax);
  const TicRequests& request = RequestsOf(sNum);
  int leftOutX = 0, leftOutY = 0;
  const Axis ax = logX ? LogAxis(x, n, leftOutX) : AutomaticAxis(true, xMin, xMax, request.x);
  const Axis ay = logY ? LogAxis(y, n, leftOutY) : AutomaticAxis(false, yMin, yMax, request.y);
  DefineLogScale(sNum, ax.low, ax.high, ay.low, ay.high, logX, logY);
  const Real originX = logX ? ax.low : Crossing(ax.low, ax.high);
  const Real originY = logY ? ay.low : Crossing(ay.low, ay.high);
  DrawAxesFrom(originX, originY, logX ? ax.low : FirstTic(ax.low, ax.high, ax.ticSize),
               logY ? ay.low : FirstTic(ay.low, ay.high, ay.ticSize), ax.ticSize, ay.ticSize);
  // A point is left out when either of its values has no place.
  int leftOut = 0;
  const ScaleForm& form = CurrentScaleForm();
  for (int i = 1; i <= PointCount(n); ++i) {
    if (!HasPlace(form, x[i], y[i])) ++leftOut;
  }
  SayLeftOut(leftOut);
}

void SetTicCount(std::int16_t sNum, int xIntervals, int yIntervals) {
  RequireScaleNumber("SetTicCount", sNum);
  for (const int count : {xIntervals, yIntervals}) {
    if (count < 0 || count > 100) {
      (ui::SlipText("SetTicCount")
       << count << " intervals; 1 to 100, or 0 for the automatic choice")
          .Stop();
    }
  }
  ticRequests[static_cast<std::size_t>(sNum)] = {{xIntervals, Real()}, {yIntervals, Real()}};
}

void SetTicSpacing(std::int16_t sNum, Real xTicSize, Real yTicSize) {
  RequireScaleNumber("SetTicSpacing", sNum);
  for (const Real size : {xTicSize, yTicSize}) {
    if (size < Real()) {
      (ui::SlipText("SetTicSpacing")
       << "tic size " << size << "; above 0, or 0 for the automatic choice")
          .Stop();
    }
  }
  ticRequests[static_cast<std::size_t>(sNum)] = {{0, xTicSize}, {0, yTicSize}};
}

void ResetPlotting() { ticRequests.fill(TicRequests{}); }

void PlotSymbol(Real x, Real y, char symbol) {
  std::int16_t column, row;
  WorldToPixel(x, y, column, row);
  platform::SetTextJustify(platform::CenterText, platform::VCenterText);
  platform::OutTextXY(column, row, std::string_view(&symbol, 1));
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void PlotLine(const DataVector& x, const DataVector& y, int n) {
  WarnOfCount("PlotLine", n);
  const ViewportEntry& v = CurrentViewportEntry();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  if (ui::Display.CurrentScale == 0) AutoScale(0, x, y, std::clamp(n, -1, 401));
  NoteViewportScale();
  const ScaleEntry& s = CurrentScaleEntry();
  const ScaleForm& form = CurrentScaleForm();
  const int count = std::min(n, DataVector::kSize);
  std::int16_t c1, r1, c2, r2;
  if (form.logX || form.logY) {
    detail::logarithmic.plotLine(x, y, count);
    return;
  }
  // A scale may run either way; the rectangle is the same.
  const Extended xLow = std::min(s.xMin, s.xMax).wide(), xHigh = std::max(s.xMin, s.xMax).wide();
  const Extended yLow = std::min(s.yMin, s.yMax).wide(), yHigh = std::max(s.yMin, s.yMax).wide();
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

void PlotData(const DataVector& first, const DataVector& second, int n, char symbol) {
  WarnOfCount("PlotData", n);
  const ViewportEntry& v = CurrentViewportEntry();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  if (ui::Display.CurrentScale == 0) AutoScale(0, first, second, n);
  NoteViewportScale();
  const ScaleForm& form = CurrentScaleForm();
  if (form.logX || form.logY) {
    detail::logarithmic.plotData(first, second, PointCount(n), symbol);
    return;
  }
  for (int i = 1; i <= PointCount(n); ++i) PlotSymbol(first[i], second[i], symbol);
}

void detail::PlotLineOnLogarithmicScale(const DataVector& x, const DataVector& y, int count) {
  const ScaleEntry& s = CurrentScaleEntry();
  const ScaleForm& form = CurrentScaleForm();
  std::int16_t c1, r1, c2, r2;
  // In the scale's own coordinates (the logarithm along a logarithmic axis), clipped there.
  const Extended xLow =
      (form.logX ? std::min(form.xLogMin, form.xLogMax) : std::min(s.xMin, s.xMax)).wide();
  const Extended xHigh =
      (form.logX ? std::max(form.xLogMin, form.xLogMax) : std::max(s.xMin, s.xMax)).wide();
  const Extended yLow =
      (form.logY ? std::min(form.yLogMin, form.yLogMax) : std::min(s.yMin, s.yMax)).wide();
  const Extended yHigh =
      (form.logY ? std::max(form.yLogMin, form.yLogMax) : std::max(s.yMin, s.yMax)).wide();
  int leftOut = 0;
  for (int i = 1; i <= count; ++i) {
    if (!HasPlace(form, x[i], y[i])) ++leftOut;
  }
  const auto at = [&](int i) {
    return WorldPoint{Mapped(form.logX, x[i]), Mapped(form.logY, y[i])};
  };
  if (count == 1) {
    if (HasPlace(form, x[1], y[1])) {
      WorldPoint a = at(1), b = a;
      if (Clip(a, b, xLow, xHigh, yLow, yHigh)) {
        MappedPixelOf(a, c1, r1);
        platform::Line(c1, r1, c1, r1);
      }
    }
  }
  for (int i = 1; i < count; ++i) {
    if (!HasPlace(form, x[i], y[i]) || !HasPlace(form, x[i + 1], y[i + 1])) continue;
    WorldPoint a = at(i), b = at(i + 1);
    if (!Clip(a, b, xLow, xHigh, yLow, yHigh)) continue;
    MappedPixelOf(a, c1, r1);
    MappedPixelOf(b, c2, r2);
    platform::Line(c1, r1, c2, r2);
  }
  SayLeftOut(leftOut);
}

void detail::PlotDataOnLogarithmicScale(const DataVector& x, const DataVector& y, int count,
                                        char symbol) {
  const ScaleForm& form = CurrentScaleForm();
  int leftOut = 0;
  for (int i = 1; i <= count; ++i) {
    if (HasPlace(form, x[i], y[i])) {
      PlotSymbol(x[i], y[i], symbol);
    } else {
      ++leftOut;
    }
  }
  SayLeftOut(leftOut);
}

void PlotErrorBars(const DataVector& x, const DataVector& y, const DataVector& halfHeight, int n) {
  WarnOfCount("PlotErrorBars", n);
  const ViewportEntry& v = CurrentViewportEntry();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  NoteViewportScale();
  const ScaleEntry& s = CurrentScaleEntry();
  const ScaleForm& form = CurrentScaleForm();
  const Real xLow = std::min(s.xMin, s.xMax), xHigh = std::max(s.xMin, s.xMax);
  const Real yLow = std::min(s.yMin, s.yMax), yHigh = std::max(s.yMin, s.yMax);
  constexpr int kCap = 3;  // pixels on each side of a bar's end
  int leftOut = 0;
  for (int i = 1; i <= PointCount(n); ++i) {
    if (!HasPlace(form, x[i], y[i])) {
      ++leftOut;
      continue;
    }
    if (x[i] < xLow || x[i] > xHigh) continue;
    Real bottom, top;
    try {
      const Real h = platform::Abs(halfHeight[i]);
      bottom = y[i] - h;
      top = y[i] + h;
    } catch (const platform::RealRangeError&) {
      continue;  // a bar beyond the range of Real
    }
    if (top < yLow || bottom > yHigh) continue;  // wholly outside
    std::int16_t column, bottomRow, topRow;
    // Below 0 on a logarithmic axis: to the bottom edge (the mapping clamps the low end).
    WorldToPixel(x[i], form.logY && !(bottom > Real()) ? yLow : bottom, column, bottomRow);
    WorldToPixel(x[i], top, column, topRow);
    platform::Line(column, bottomRow, column, topRow);
    const auto cap = [&](std::int16_t row) {
      platform::Line(static_cast<std::int16_t>(column - kCap), row,
                     static_cast<std::int16_t>(column + kCap), row);
    };
    if (bottom >= yLow && (!form.logY || bottom > Real())) cap(bottomRow);
    if (top <= yHigh) cap(topRow);
  }
  SayLeftOut(leftOut);
}

}  // namespace plot
