// DESCRIPTION: axes, tic marks and their labels, world lines and captions around a viewport.
#include "screen/plot/axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "screen/plot/viewport.h"
#include "screen/ui/settings.h"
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

LabelFormat XFormat(Real ticSize) {
  if (ticSize > Real::FromInt(10)) return {4, 0};
  return {3, DecimalsFor(ticSize)};
}

LabelFormat YFormat(Real ticSize) { return {4, DecimalsFor(ticSize)}; }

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

void PutXTicLabel(Real t, Real xTicSize, const ScaleEntry& s) {
  UnclippedViewport();
  TicLabel label = XTicLabelText(t, xTicSize);
  std::int16_t column, row;
  WorldToPixel(t, s.yMin, column, row);
  platform::SetTextJustify(platform::CenterText, platform::TopText);
  platform::OutTextXY(column, Offset(row, 6), label.view());
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void PutYTicLabel(Real t, Real yTicSize, const ScaleEntry& s) {
  UnclippedViewport();
  TicLabel label = YTicLabelText(t, yTicSize);
  std::int16_t column, row;
  WorldToPixel(s.xMin, t, column, row);
  platform::SetTextJustify(platform::RightText, platform::VCenterText);
  platform::OutTextXY(Offset(column, -5), row, label.view());
  platform::SetTextJustify(platform::LeftText, platform::TopText);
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

void DrawYTics(Real originY, Real yTicSize, const ScaleEntry& s) {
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
  for (int i = 0; i < kMaxTicSteps && t <= upperLimit; ++i) {
    WorldLine(s.xMin, t, leftEnd, t);
    PutYTicLabel(t, yTicSize, s);
    WorldLine(s.xMax, t, rightEnd, t);
    if (!Step(t, yTicSize, true)) break;
  }
  // kept: the downward walk goes on from where the upward one stopped, so the tics from
  // originY up to one spacing below the top are drawn twice, as the original drew them.
  for (int i = 0; i < kMaxTicSteps && t >= s.yMin; ++i) {
    WorldLine(s.xMin, t, leftEnd, t);
    WorldLine(s.xMax, t, rightEnd, t);
    PutYTicLabel(t, yTicSize, s);
    if (!Step(t, yTicSize, false)) break;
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

void DrawAxes(Real originX, Real originY, Real xTicSize, Real yTicSize) {
  platform::SetTextStyle(ui::Display.TextFont, platform::HorizDir, ui::Display.TextSize);
  const ScaleEntry s = CurrentScaleEntry();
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
  if (xTicSize > Real()) DrawXTics(originX, xTicSize, s);
  if (yTicSize > Real()) DrawYTics(originY, yTicSize, s);
}

void PutLabel(std::uint8_t position, const Text80& text) {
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
