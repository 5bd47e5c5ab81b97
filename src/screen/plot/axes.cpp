// DESCRIPTION: axes, tic marks and their labels, world lines and captions around a viewport.
#include "screen/plot/axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "platform/real_math.h"
#include "screen/plot/viewport.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace plot {

using platform::Real;
using platform::Text80;
using platform::operator""_ext;

namespace {

using platform::RealRangeError;

struct LabelFormat {
  std::int16_t width;
  std::int16_t decimals;
};

// Decimals by the size of the spacing; a spacing below 0.001 keeps the 3 decimals of the
// 0.001 row for the values that the power-of-ten form cannot write.
std::int16_t DecimalsFor(Real ticSize) {
  if (ticSize >= Real::FromInt(1)) return 0;
  if (ticSize >= Real::Round(0.1_ext)) return 1;
  if (ticSize >= Real::Round(0.01_ext)) return 2;
  return 3;
}

// The decimals a spacing of 0.001 or more is written with exactly: 2.5 needs 1, 0.25 needs 2,
// a power of ten, and 2 or 5 times one, no more than DecimalsFor gives. 3 at most.
std::int16_t DecimalsOfSpacing(Real ticSize) {
  const double size = ticSize.value();
  double scaled = size;
  for (std::int16_t d = 0; d < 3; ++d, scaled *= 10) {
    if (std::abs(scaled - std::nearbyint(scaled)) <= 1e-9 * scaled) return d;
  }
  return 3;
}

// mended: a spacing that is no power of ten (2.5, 0.25, which a program may ask for) was
// written with the decimals of the power of ten below it, so its tics read other values: "3"
// for 2.5, "0.8" for 0.75. Such labels get the decimals the spacing needs.
std::int16_t LabelDecimals(Real ticSize) {
  const std::int16_t rule = DecimalsFor(ticSize);
  if (!(ticSize >= Real::Round(0.001_ext))) return rule;
  return std::max(rule, DecimalsOfSpacing(ticSize));
}

LabelFormat XFormat(Real ticSize) {
  if (ticSize > Real::FromInt(10)) return {4, LabelDecimals(ticSize)};
  return {3, LabelDecimals(ticSize)};
}

LabelFormat YFormat(Real ticSize) { return {4, LabelDecimals(ticSize)}; }

// A label right-aligned to the label's width.
TicLabel Aligned(std::string_view number, std::int16_t width) {
  TicLabel out;
  for (std::size_t i = number.size(); i < static_cast<std::size_t>(width); ++i) out.push_back(' ');
  out.append(number);
  return out;
}

// m 10^k written as a whole number and a power of ten, its trailing zeros moved into the
// power: "3E-5", "-12E6", "4E8"; "7" when the power is 0, "0" for 0.
std::string PowerText(long long m, int k) {
  if (m == 0) return "0";
  while (m % 10 == 0) {
    m /= 10;
    ++k;
  }
  char text[32];
  if (k == 0) {
    std::snprintf(text, sizeof text, "%lld", m);
  } else {
    std::snprintf(text, sizeof text, "%lldE%d", m, k);
  }
  return text;
}

// t as a whole number m of the power of ten 10^k at or below the spacing (m rounded, halves
// away from zero; for a tic value, which is a multiple of the spacing, exact). False for a
// spacing of 0 or below, or a t too far from 0 in units of the spacing to count (m kept
// below 10^15 by moving digits into the power, which makes it inexact).
bool PowerOfTen(Real t, Real ticSize, long long& m, int& k, bool& exact) {
  if (!(ticSize > Real())) return false;
  const Real ten = Real::FromInt(10);
  Real unit = Real::FromInt(1);
  k = 0;
  try {
    while (unit * ten <= ticSize) {
      unit = unit * ten;
      ++k;
    }
    while (unit > ticSize && unit != Real()) {
      unit = unit / ten;
      --k;
    }
    if (unit == Real()) return false;
    Real q = t / unit;
    exact = true;
    const Real limit = Real::Round(1e15_ext);
    while (q >= limit || q <= -limit) {
      q = q / ten;
      ++k;
      exact = false;
    }
    m = std::llround(q.value());  // halves away from zero
  } catch (const RealRangeError&) {
    return false;
  }
  return true;
}

// The digits of a fixed-point text from its first nonzero one on.
int SignificantDigits(std::string_view text) {
  int digits = 0;
  bool started = false;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    started = started || c != '0';
    if (started) ++digits;
  }
  return digits;
}

TicLabel Format(Real t, Real ticSize, LabelFormat format) {
  const std::size_t room = TicLabel::kCapacity;
  long long m = 0;
  int k = 0;
  bool exact = false;
  const bool counted = PowerOfTen(t, ticSize, m, k, exact);
  const std::string power = counted ? PowerText(m, k) : std::string();
  // Below a spacing of 0.001 three decimals no longer tell small tics apart (0.00001, 0.00002
  // and 0.00003 would all read "0.000"): the power-of-ten form first, where it fits.
  if (counted && exact && ticSize < Real::Round(0.001_ext) && power.size() <= room) {
    return Aligned(power, format.width);
  }
  // The fixed-point form, wherever it fits: the labels as they always were.
  const Text80 fixed = ui::RealToText(t, format.width, format.decimals);
  if (fixed.size() <= room) return TicLabel(fixed.view());
  // mended: a longer text was cut to its first five characters, which showed another value
  // ("-10000" as "-1000", 400000000 as "40000", -0.005 as "-0.00"). The value exactly in the
  // power-of-ten form instead; else rounded to fewer decimals, if two significant digits or
  // more remain; else in the power-of-ten form rounded to the digits that fit.
  if (counted && exact && power.size() <= room) return Aligned(power, format.width);
  for (std::int16_t d = static_cast<std::int16_t>(format.decimals - 1); d >= 0; --d) {
    const Text80 shorter = ui::RealToText(t, format.width, d);
    if (shorter.size() <= room && SignificantDigits(shorter.view()) >= 2) {
      return TicLabel(shorter.view());
    }
  }
  if (counted) {
    // Rounded once from m, halves away from zero, by as few digits as make it fit.
    long long drop = 10;
    for (int d = 1; d <= 18 && (m >= drop / 10 || m <= -drop / 10); ++d, drop *= 10) {
      const long long half = drop / 2;
      const std::string rounded = PowerText((m + (m < 0 ? -half : half)) / drop, k + d);
      if (rounded.size() <= room && rounded != "0") return Aligned(rounded, format.width);
      if (d == 18) break;
    }
  }
  return TicLabel(fixed.view());  // beyond every form: cut, as before
}

std::int16_t Offset(std::int16_t pixel, int delta) {
  return static_cast<std::int16_t>(std::clamp(pixel + delta, -32768, 32767));
}

// Labels lie outside the viewport: the same rectangle with clipping off.
void UnclippedViewport() {
  const ViewportEntry& v = CurrentViewportEntry();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, false);
}

// An x label centred under the pixel (column, row) of the bottom edge, a y label right of the
// pixel (column, row) of the left edge, outside the viewport.
void PutXLabel(std::int16_t column, std::int16_t row, std::string_view label) {
  UnclippedViewport();
  platform::SetTextJustify(platform::CenterText, platform::TopText);
  platform::OutTextXY(column, Offset(row, 6), label);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void PutYLabel(std::int16_t column, std::int16_t row, std::string_view label) {
  UnclippedViewport();
  platform::SetTextJustify(platform::RightText, platform::VCenterText);
  platform::OutTextXY(Offset(column, -5), row, label);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void PutXTicLabel(Real t, Real xTicSize, const ScaleEntry& s) {
  TicLabel label = XTicLabelText(t, xTicSize);
  std::int16_t column, row;
  WorldToPixel(t, s.yMin, column, row);
  PutXLabel(column, row, label.view());
}

void PutYTicLabel(Real t, Real yTicSize, const ScaleEntry& s) {
  TicLabel label = YTicLabelText(t, yTicSize);
  std::int16_t column, row;
  WorldToPixel(s.xMin, t, column, row);
  PutYLabel(column, row, label.view());
}

// mended: a caption left of the viewport stood over its y tic labels, one right of a
// viewport near the screen's edge ran off the screen, and one above or below could leave the
// screen or stand under the top bar. The caption's box (centred on column, row, in viewport
// coordinates) is moved, where the viewport leaves room, clear of the tic labels (left: of the
// widest, five characters right-aligned 5 pixels left of the edge; below: of the x labels 6
// pixels under the bottom edge) and of the top bar, and always onto the screen.
void KeepCaptionClear(std::uint8_t position, const ViewportEntry& v, std::size_t length,
                      std::int16_t direction, int& column, int& row) {
  const int s = std::clamp<int>(ui::Display.TextSize, 1, 10);
  const int along = 8 * s * static_cast<int>(length), thickness = 8 * s;
  const bool vertical = direction == platform::VertDir;
  const int boxWidth = vertical ? thickness : along, boxHeight = vertical ? along : thickness;
  int left = column - boxWidth / 2, top = row - boxHeight / 2;
  constexpr int kGap = 2;
  if (position == 0) {
    const int labelsLeft = -5 - 5 * 8 * s;
    left = std::min(left, labelsLeft - kGap - boxWidth);
  } else if (position == 3) {
    const int labelsBottom = (v.y2 - v.y1) + 6 + 8 * s - 1;
    top = std::max(top, labelsBottom + 1 + kGap);
  } else if (position == 2) {
    const int barBottom = ui::TopBarBottom() - v.y1;  // in viewport rows
    if (top <= barBottom && -1 - barBottom >= boxHeight) top = barBottom + 1;
  }
  // On the screen, where the caption fits it.
  const int maxX = platform::GetMaxX() - v.x1, maxY = platform::GetMaxY() - v.y1;
  if (boxWidth <= platform::GetMaxX() + 1) left = std::clamp(left, -v.x1, maxX - boxWidth + 1);
  if (boxHeight <= platform::GetMaxY() + 1) top = std::clamp(top, -v.y1, maxY - boxHeight + 1);
  column = left + boxWidth / 2;
  row = top + boxHeight / 2;
}

// (high − low) / ticSize > 100. A spacing of 0 or below never fails the test (such an axis
// gets no tics); a quotient beyond the range of Real is compared in extended precision.
bool TooManyIntervals(Real low, Real high, Real ticSize) {
  if (ticSize == Real()) return false;
  try {
    return (high - low) / ticSize > Real::FromInt(100);
  } catch (const RealRangeError&) {
    return (high.wide() - low.wide()) / ticSize.wide() > 100;
  }
}

// The next tic value, or false when the walk must stop: the spacing no longer changes the
// running value, or the value would leave the range of Real.
bool Step(Real& t, Real spacing, bool up) {
  Real next;
  try {
    next = up ? t + spacing : t - spacing;
  } catch (const RealRangeError&) {
    return false;
  }
  if (next == t) return false;
  t = next;
  return true;
}

void DrawXTics(Real originX, Real xTicSize, const ScaleEntry& s) {
  Real lx, bottomEnd, topEnd;
  try {
    lx = (s.yMax - s.yMin) * Real::Round(0.02_ext);
    bottomEnd = s.yMin + lx;
    topEnd = s.yMax - lx;
  } catch (const RealRangeError&) {
    return;  // a scale this wide has no room for tic lengths in Real
  }
  Real t = originX;
  for (int i = 0; i < kMaxTicSteps && t <= s.xMax; ++i) {
    WorldLine(t, s.yMin, t, bottomEnd);
    PutXTicLabel(t, xTicSize, s);
    WorldLine(t, s.yMax, t, topEnd);
    if (!Step(t, xTicSize, true)) break;
  }
  // The tic at originX is drawn and labelled by both walks.
  t = originX;
  for (int i = 0; i < kMaxTicSteps && t >= s.xMin; ++i) {
    WorldLine(t, s.yMin, t, bottomEnd);
    WorldLine(t, s.yMax, t, topEnd);
    PutXTicLabel(t, xTicSize, s);
    if (!Step(t, xTicSize, false)) break;
  }
}

// `twice`: as DrawAxes walks (see below); otherwise the downward walk draws only the tics the
// upward one did not.
void DrawYTics(Real originY, Real yTicSize, const ScaleEntry& s, bool twice) {
  Real ly, leftEnd, rightEnd, upperLimit;
  try {
    ly = (s.xMax - s.xMin) * Real::Round(0.02_ext);
    leftEnd = s.xMin + ly;
    rightEnd = s.xMax - ly;
    upperLimit = s.yMax - yTicSize;
  } catch (const RealRangeError&) {
    return;
  }
  Real t = originY;
  int up = 0;
  for (int i = 0; i < kMaxTicSteps && t <= upperLimit; ++i, ++up) {
    WorldLine(s.xMin, t, leftEnd, t);
    PutYTicLabel(t, yTicSize, s);
    WorldLine(s.xMax, t, rightEnd, t);
    if (!Step(t, yTicSize, true)) break;
  }
  // kept: the downward walk goes on from where the upward one stopped, so the tics from
  // originY up to one spacing below the top are drawn twice, as the original drew them. The
  // running value of the second pass may differ from the first's in its last places, and
  // then its labels stand a pixel off the first's, smeared: the automatic scales, whose labels
  // must stay readable, draw them once.
  for (int i = 0; i < kMaxTicSteps && t >= s.yMin; ++i) {
    if (twice || i == 0 || i > up) {
      WorldLine(s.xMin, t, leftEnd, t);
      WorldLine(s.xMax, t, rightEnd, t);
      PutYTicLabel(t, yTicSize, s);
    }
    if (!Step(t, yTicSize, false)) break;
  }
}

// The tics of the axes last drawn through each scale, for DrawGrid.
struct AxesRecord {
  bool drawn = false;
  Real ticX, ticY, xTicSize, yTicSize;
};
std::array<AxesRecord, kScaleCount> axesRecords{};

void RecordAxes(Real ticX, Real ticY, Real xTicSize, Real yTicSize) {
  const std::int16_t sNum = ui::Display.CurrentScale;
  if (sNum < 0 || sNum > kMaxScale) return;
  axesRecords[static_cast<std::size_t>(sNum)] = {true, ticX, ticY, xTicSize, yTicSize};
}

// The pixels along an axis of the current viewport: its width for x, its height for y.
int AxisPixels(bool xAxis) {
  const ViewportEntry& v = CurrentViewportEntry();
  return xAxis ? v.x2 - v.x1 : v.y2 - v.y1;
}

// The pixel of a value along an axis of the current scale: its column, or its row.
std::int16_t PixelAlong(bool xAxis, Real value) {
  const ScaleEntry& s = CurrentScaleEntry();
  std::int16_t column, row;
  if (xAxis) {
    WorldToPixel(value, s.yMin, column, row);
    return column;
  }
  WorldToPixel(s.xMin, value, column, row);
  return row;
}

// The label of decade k: "1E-3", "1E0", "1E12".
TicLabel DecadeLabel(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "1E%d", k);
  return TicLabel(text);
}

// The decades k of a logarithmic axis: from the first at or above its low end to the last at or
// below its high end (false when it holds none), and 10^k.
bool Decades(Real logLow, Real logHigh, int& first, int& last) {
  if (logLow > logHigh) std::swap(logLow, logHigh);
  first = platform::Nearest(platform::Ceil(logLow));
  last = platform::Nearest(platform::Floor(logHigh));
  return first <= last;
}

Real Decade(int k) { return platform::Pow(Real::FromInt(10), Real::FromInt(k)); }

// The tics of one axis of a scale with a logarithmic axis, placed in pixels: marks on both
// edges 2 % of the other extent long, pointing inward, and their labels. A logarithmic axis
// has a mark at every decade, and at 2 to 9 times it, half as long, where a decade spans 40
// pixels or more; its labels "1E-3", "1E-2" ... stand at every decade, or at every 2nd, 5th,
// 10th ... where they would run into each other. A linear axis has its marks every `spacing`
// from `start`, none for a spacing of 0 or below.
void DrawPixelTics(bool xAxis, Real start, Real spacing) {
  const ScaleEntry& s = CurrentScaleEntry();
  const ScaleForm& form = CurrentScaleForm();
  const ViewportEntry& v = CurrentViewportEntry();
  const int width = v.x2 - v.x1, height = v.y2 - v.y1;
  const int length =
      platform::Nearest(Real::FromInt(xAxis ? height : width) * Real::Round(0.02_ext));
  const auto mark = [&](Real value, int markLength) {
    const std::int16_t p = PixelAlong(xAxis, value);
    platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
    if (xAxis) {
      platform::Line(p, static_cast<std::int16_t>(height), p,
                     static_cast<std::int16_t>(height - markLength));
      platform::Line(p, 0, p, static_cast<std::int16_t>(markLength));
    } else {
      platform::Line(0, p, static_cast<std::int16_t>(markLength), p);
      platform::Line(static_cast<std::int16_t>(width), p,
                     static_cast<std::int16_t>(width - markLength), p);
    }
  };
  const auto label = [&](Real value, std::string_view text) {
    const std::int16_t p = PixelAlong(xAxis, value);
    if (xAxis) {
      PutXLabel(p, static_cast<std::int16_t>(height), text);
    } else {
      PutYLabel(0, p, text);
    }
  };
  const bool log = xAxis ? form.logX : form.logY;
  if (log) {
    const Real logLow = xAxis ? form.xLogMin : form.yLogMin;
    const Real logHigh = xAxis ? form.xLogMax : form.yLogMax;
    int first = 0, last = 0;
    const int step = DecadeLabelStep(xAxis, logLow, logHigh);
    const int pixels = xAxis ? width : height;
    const bool minor = Real::FromInt(pixels) >= Real::FromInt(40) * platform::Abs(logHigh - logLow);
    const Real low = std::min(xAxis ? s.xMin : s.yMin, xAxis ? s.xMax : s.yMax);
    const Real high = std::max(xAxis ? s.xMin : s.yMin, xAxis ? s.xMax : s.yMax);
    // The decade below the first one, for the marks between it and the low end.
    const int below = platform::Nearest(platform::Floor(std::min(logLow, logHigh)));
    for (int k = below; k <= platform::Nearest(platform::Ceil(std::max(logLow, logHigh))); ++k) {
      const Real decade = Decade(k);
      if (decade >= low && decade <= high) mark(decade, length);
      if (!minor) continue;
      for (int m = 2; m <= 9; ++m) {
        const Real value = Real::FromInt(m) * decade;
        if (value >= low && value <= high) mark(value, length / 2);
      }
    }
    if (Decades(logLow, logHigh, first, last)) {
      for (int k = first; k <= last; ++k) {
        if (k % step == 0) label(Decade(k), DecadeLabel(k).view());
      }
    }
    return;
  }
  if (!(spacing > Real())) return;
  const Real low = xAxis ? s.xMin : s.yMin, high = xAxis ? s.xMax : s.yMax;
  Real t = start;
  for (int i = 0; i < kMaxTicSteps && t <= high; ++i) {
    if (t >= low) {
      mark(t, length);
      label(t, xAxis ? XTicLabelText(t, spacing).view() : YTicLabelText(t, spacing).view());
    }
    if (!Step(t, spacing, true)) break;
  }
  t = start;
  for (int i = 0; i < kMaxTicSteps && Step(t, spacing, false) && t >= low; ++i) {
    if (t <= high) {
      mark(t, length);
      label(t, xAxis ? XTicLabelText(t, spacing).view() : YTicLabelText(t, spacing).view());
    }
  }
}

// One dotted line of the grid across the viewport at the pixel p along an axis: every third
// pixel, in the drawing colour, where the viewport shows its fill, so that the grid runs behind
// the frame, the axes, the tics and whatever was plotted.
void GridLine(bool xAxis, std::int16_t p) {
  const ViewportEntry& v = CurrentViewportEntry();
  const platform::Framebuffer& screen = platform::Screen();
  const std::uint8_t back = platform::DisplayColor(ui::Display.ViewportBackColor);
  const int extent = xAxis ? v.y2 - v.y1 : v.x2 - v.x1;
  const std::int16_t color = platform::GetColor();
  for (int q = 0; q <= extent; q += 3) {
    const int x = v.x1 + (xAxis ? p : q), y = v.y1 + (xAxis ? q : p);
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height || screen.at(x, y) != back) {
      continue;
    }
    if (xAxis) {
      platform::PutPixel(p, static_cast<std::int16_t>(q), color);
    } else {
      platform::PutPixel(static_cast<std::int16_t>(q), p, color);
    }
  }
}

}  // namespace

TicLabel XTicLabelText(Real t, Real xTicSize) { return Format(t, xTicSize, XFormat(xTicSize)); }

TicLabel YTicLabelText(Real t, Real yTicSize) { return Format(t, yTicSize, YFormat(yTicSize)); }

void WorldLine(Real x1, Real y1, Real x2, Real y2) {
  std::int16_t c1, r1, c2, r2;
  WorldToPixel(x1, y1, c1, r1);
  WorldToPixel(x2, y2, c2, r2);
  platform::Line(c1, r1, c2, r2);
}

namespace {

void DrawAxesWalking(Real originX, Real originY, Real ticX, Real ticY, Real xTicSize, Real yTicSize,
                     bool twice);

}  // namespace

void DrawAxes(Real originX, Real originY, Real xTicSize, Real yTicSize) {
  DrawAxesWalking(originX, originY, originX, originY, xTicSize, yTicSize, true);
}

void DrawAxesFrom(Real originX, Real originY, Real ticX, Real ticY, Real xTicSize, Real yTicSize) {
  DrawAxesWalking(originX, originY, ticX, ticY, xTicSize, yTicSize, false);
}

namespace {

void DrawAxesWalking(Real originX, Real originY, Real ticX, Real ticY, Real xTicSize, Real yTicSize,
                     bool twice) {
  platform::SetTextStyle(ui::Display.TextFont, platform::HorizDir, ui::Display.TextSize);
  const ScaleEntry s = CurrentScaleEntry();
  const ScaleForm form = CurrentScaleForm();
  NoteViewportScale();
  if (form.logX || form.logY) {
    detail::logarithmic.drawAxes(originX, originY, ticX, ticY, xTicSize, yTicSize);
    return;
  }
  if (TooManyIntervals(s.xMin, s.xMax, xTicSize) || TooManyIntervals(s.yMin, s.yMax, yTicSize)) {
    // mended: the message leaves the whole screen as the viewport, unclipped, in the bar's
    // colours; the caller's viewport, colour and fill come back, so that points plotted after
    // it still land where the scale puts them, clipped, in the caller's colour.
    const platform::ViewPortSettings viewport = platform::GetViewSettings();
    const std::int16_t color = platform::GetColor();
    const platform::FillSettings fill = platform::GetFillSettings();
    ui::ShowMessage(kTicSizeMessage);
    ui::WaitKey();
    platform::SetViewPort(viewport.x1, viewport.y1, viewport.x2, viewport.y2, viewport.clip);
    platform::SetColor(color);
    platform::SetFillStyle(fill.pattern, fill.color);
    return;
  }
  // The axis lines and the first tics go into the viewport the caller set, clipped.
  WorldLine(originX, s.yMin, originX, s.yMax);
  WorldLine(s.xMin, originY, s.xMax, originY);
  if (xTicSize > Real()) DrawXTics(ticX, xTicSize, s);
  if (yTicSize > Real()) DrawYTics(ticY, yTicSize, s, twice);
  RecordAxes(ticX, ticY, xTicSize, yTicSize);
}

}  // namespace

bool LabelsClear(bool xAxis, std::span<const PlacedLabel> labels) {
  const int cell = 8 * std::clamp<int>(ui::Display.TextSize, 1, 10);
  struct Extent {
    int from, to;
  };
  std::array<Extent, kMaxPlacedLabels> extents{};
  std::size_t count = 0;
  for (const PlacedLabel& label : labels) {
    const std::string_view text = label.text.view();
    const std::size_t blanks = std::min(text.find_first_not_of(' '), text.size());
    if (blanks == text.size()) continue;  // nothing drawn
    if (count == extents.size()) return false;
    if (xAxis) {
      // centred: the box's left edge half its width left of the pixel; the ink after the blanks
      const int left = label.pixel - cell * static_cast<int>(text.size()) / 2;
      extents[count++] = {left + cell * static_cast<int>(blanks),
                          left + cell * static_cast<int>(text.size()) - 1};
    } else {
      const int top = label.pixel - cell / 2;
      extents[count++] = {top, top + cell - 1};
    }
  }
  // In order along the axis (the walks come up, then down: nearly in order already).
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = i; j > 0 && extents[j].from < extents[j - 1].from; --j) {
      std::swap(extents[j], extents[j - 1]);
    }
  }
  // Half a character between two x labels, two pixels between two y labels.
  const int gap = xAxis ? cell / 2 : 2;
  for (std::size_t i = 1; i < count; ++i) {
    if (extents[i].from - extents[i - 1].to - 1 < gap) return false;
  }
  return true;
}

bool TicLabelsClear(bool xAxis, Real low, Real high, Real start, Real spacing) {
  if (!(spacing > Real()) || low == high) return true;
  // Beyond these every step below would leave the range of Real: no labels to judge.
  const Real large = Real::Round(1e37_ext), small = Real::Round(1e-30_ext);
  if (platform::Abs(low) > large || platform::Abs(high) > large || platform::Abs(start) > large ||
      platform::Abs(high - low) < small) {
    return true;
  }
  std::array<PlacedLabel, kMaxPlacedLabels> labels{};
  std::size_t count = 0;
  const Real k = Real::FromInt(AxisPixels(xAxis)) / (high - low);
  const auto place = [&](Real t) {
    if (count == labels.size()) return false;
    const Real offset = xAxis ? t - low : high - t;
    labels[count++] = {platform::Nearest(offset * k),
                       xAxis ? XTicLabelText(t, spacing) : YTicLabelText(t, spacing)};
    return true;
  };
  const Real lo = std::min(low, high), hi = std::max(low, high);
  Real t = start;
  for (int i = 0; i < kMaxTicSteps && t <= hi; ++i) {
    if (t >= lo && !place(t)) return false;
    if (!Step(t, spacing, true)) break;
  }
  t = start;
  for (int i = 0; i < kMaxTicSteps && Step(t, spacing, false) && t >= lo; ++i) {
    if (t <= hi && !place(t)) return false;
  }
  return LabelsClear(xAxis, std::span<const PlacedLabel>(labels.data(), count));
}

int DecadeLabelStep(bool xAxis, Real logLow, Real logHigh) {
  int first = 0, last = 0;
  if (!Decades(logLow, logHigh, first, last)) return 1;
  const int pixels = AxisPixels(xAxis);
  const Real span = logHigh - logLow;
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200}) {
    std::array<PlacedLabel, kMaxPlacedLabels> labels{};
    std::size_t count = 0;
    for (int k = first; k <= last && count < labels.size(); ++k) {
      if (k % step != 0) continue;
      const Real offset = xAxis ? Real::FromInt(k) - logLow : logHigh - Real::FromInt(k);
      labels[count++] = {platform::Nearest(offset * Real::FromInt(pixels) / span), DecadeLabel(k)};
    }
    if (LabelsClear(xAxis, std::span<const PlacedLabel>(labels.data(), count))) return step;
  }
  return 200;
}

void DrawGrid() {
  const std::int16_t sNum = ui::Display.CurrentScale;
  const AxesRecord record =
      sNum >= 0 && sNum <= kMaxScale ? axesRecords[static_cast<std::size_t>(sNum)] : AxesRecord{};
  if (!record.drawn) {
    (ui::SlipText("DrawGrid") << "no axes were drawn through scale " << sNum << ": no grid").Warn();
    return;
  }
  const ViewportEntry& v = CurrentViewportEntry();
  const ScaleEntry& s = CurrentScaleEntry();
  const ScaleForm& form = CurrentScaleForm();
  NoteViewportScale();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  for (const bool xAxis : {true, false}) {
    const bool log = xAxis ? form.logX : form.logY;
    if (log) {
      int first = 0, last = 0;
      if (!Decades(xAxis ? form.xLogMin : form.yLogMin, xAxis ? form.xLogMax : form.yLogMax, first,
                   last)) {
        continue;
      }
      for (int k = first; k <= last; ++k) GridLine(xAxis, PixelAlong(xAxis, Decade(k)));
      continue;
    }
    const Real spacing = xAxis ? record.xTicSize : record.yTicSize;
    if (!(spacing > Real())) continue;
    const Real low = std::min(xAxis ? s.xMin : s.yMin, xAxis ? s.xMax : s.yMax);
    const Real high = std::max(xAxis ? s.xMin : s.yMin, xAxis ? s.xMax : s.yMax);
    const Real start = xAxis ? record.ticX : record.ticY;
    Real t = start;
    for (int i = 0; i < kMaxTicSteps && t <= high; ++i) {
      if (t >= low) GridLine(xAxis, PixelAlong(xAxis, t));
      if (!Step(t, spacing, true)) break;
    }
    t = start;
    for (int i = 0; i < kMaxTicSteps && Step(t, spacing, false) && t >= low; ++i) {
      if (t <= high) GridLine(xAxis, PixelAlong(xAxis, t));
    }
  }
}

void WorldText(Real x, Real y, const Text80& text) {
  const ViewportEntry& v = CurrentViewportEntry();
  NoteViewportScale();
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  std::int16_t column, row;
  WorldToPixel(x, y, column, row);
  platform::SetTextStyle(ui::Display.TextFont, platform::HorizDir, ui::Display.TextSize);
  platform::SetTextJustify(platform::LeftText, platform::VCenterText);
  platform::OutTextXY(column, row, text.view());
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void ResetAxes() { axesRecords.fill(AxesRecord{}); }

void detail::DrawLogarithmicAxes(Real originX, Real originY, Real ticX, Real ticY, Real xTicSize,
                                 Real yTicSize) {
  // A logarithmic axis has its decades, whatever its tic size: every mark is placed in pixels,
  // since a length along a logarithmic axis is no length in its values.
  const ScaleEntry s = CurrentScaleEntry();
  const ScaleForm form = CurrentScaleForm();
  if (!form.logX && TooManyIntervals(s.xMin, s.xMax, xTicSize)) xTicSize = Real();
  if (!form.logY && TooManyIntervals(s.yMin, s.yMax, yTicSize)) yTicSize = Real();
  WorldLine(originX, s.yMin, originX, s.yMax);
  WorldLine(s.xMin, originY, s.xMax, originY);
  DrawPixelTics(true, ticX, xTicSize);
  DrawPixelTics(false, ticY, yTicSize);
  RecordAxes(ticX, ticY, xTicSize, yTicSize);
}

int LabelRoom(std::uint8_t position) {
  const ViewportEntry& v = CurrentViewportEntry();
  const int cell = 8 * std::clamp<int>(ui::Display.TextSize, 1, 10);
  const int length = position <= 1 ? std::abs(v.y2 - v.y1) : std::abs(v.x2 - v.x1);
  return std::clamp((length + 1) / cell, 0, static_cast<int>(Text80::kCapacity));
}

void PutLabel(std::uint8_t position, const Text80& given) {
  if (position > 4) {
    (ui::SlipText("PutLabel") << "position " << position << "; positions 0 to 4: '" << given.view()
                              << "' not drawn")
        .Warn();
  }
  Text80 text = given;
  if (position <= 4 && static_cast<int>(text.size()) > LabelRoom(position)) {
    // mended: a caption longer than its viewport ran on over the screen.
    const int room = LabelRoom(position);
    text = Text80(given.view().substr(0, static_cast<std::size_t>(room)));
    (ui::SlipText("PutLabel") << "caption '" << given.view() << "' has " << given.size()
                              << " characters; at position " << position << " viewport "
                              << ui::Display.CurrentViewport << " holds " << room << ": it reads '"
                              << text.view() << "'")
        .Warn();
  }
  if (position <= 4) {
    const ViewportEntry& v = CurrentViewportEntry();
    int w = v.x2 - v.x1;
    int h = v.y2 - v.y1;
    int b = platform::GetMaxX() / 30;
    platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, false);
    platform::SetTextJustify(platform::CenterText, platform::VCenterText);
    struct Place {
      std::int16_t direction;
      int column, row;
    };
    const Place places[5] = {
        {platform::VertDir, -2 * b, h / 2},  // left of the viewport
        {platform::VertDir, w + b, h / 2},   // right of the viewport
        {platform::HorizDir, w / 2, -b},     // above
        {platform::HorizDir, w / 2, h + b},  // below
        {platform::HorizDir, w / 2, b},      // inside, below the top edge (the title)
    };
    Place place = places[position];
    if (position != 4)
      KeepCaptionClear(position, v, text.size(), place.direction, place.column, place.row);
    platform::SetTextStyle(ui::Display.TextFont, place.direction, ui::Display.TextSize);
    platform::OutTextXY(Offset(0, place.column), Offset(0, place.row), text.view());
  }
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  platform::SetTextStyle(ui::Display.TextFont, platform::HorizDir, ui::Display.TextSize);
}

}  // namespace plot
