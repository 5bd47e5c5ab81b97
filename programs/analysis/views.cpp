// DESCRIPTION: the views of Scattering Analysis: axes that fit the data (and survive data
// that are all alike), the points in the colours of their trust, the histograms with their
// error bars beside Rutherford's, the paths equal-scaled in x and y with the force square,
// legends in the corner where they cover the least.
#include "analysis/views.h"

#include <algorithm>
#include <cstdio>

#include "platform/extended.h"
#include "platform/graph.h"
#include "platform/real_math.h"
#include "screen/plot/axes.h"
#include "screen/plot/legend.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"
#include "screen/ui/topbar.h"

namespace analysis {

namespace {

using Ext = platform::Extended;
using platform::formula::R;
using platform::formula::W;

// The viewports: the plot area; the path above the energy along it.
constexpr std::int16_t kPlot = 1;
constexpr std::int16_t kPathPort = 2;
constexpr std::int16_t kEnergyPort = 3;

// The scales of the views.
constexpr std::int16_t kThetaScale = 1;
constexpr std::int16_t kCrossScale = 2;
constexpr std::int16_t kPathScale = 3;
constexpr std::int16_t kEnergyScale = 4;
constexpr std::int16_t kDriftScale = 5;
constexpr std::int16_t kBeamScale = 6;

// Colours of the 16-colour palette.
constexpr std::int16_t kFrameColor = 10;       // light green: outlines, axes, tics, captions
constexpr std::int16_t kDataColor = 14;        // yellow: the measurement (trusted points)
constexpr std::int16_t kWarningColor = 12;     // light red: points not to be trusted
constexpr std::int16_t kRutherfordColor = 11;  // light cyan: Rutherford's deflection, binned
constexpr std::int16_t kCurveColor = 13;       // light magenta: Rutherford's formula
constexpr std::int16_t kKeptColor = 7;         // light grey: the kept pass
constexpr std::int16_t kSquareColor = 3;       // cyan: the edge of the force square
constexpr std::int16_t kNotLeftColor = 6;      // brown: paths that did not leave

constexpr char kTrustedSymbol = '+';
constexpr char kUntrustedSymbol = 'x';

// At most this many of the beam's paths are drawn: every k-th beyond it.
constexpr int kMostPaths = 200;

Real Tenths(int tenths) { return Real::FromInt(tenths) / Real::FromInt(10); }

// Points of one series, plotted 401 at a time in its colour and symbol.
// [doc:analysis_series]
// The points of a series gather in two tables and go on the scale 401 at a time: with a scale
// current, PlotData scales nothing itself.
class Series {
 public:
  Series(std::int16_t color, char symbol) : color_(color), symbol_(symbol) {}
  ~Series() { Flush(); }
  Series(const Series&) = delete;
  Series& operator=(const Series&) = delete;

  void Add(Real x, Real y) {
    ++n_;
    x_[n_] = x;
    y_[n_] = y;
    any_ = true;
    if (n_ == DataVector::kSize) Flush();
  }
  void Flush() {
    if (n_ == 0) return;
    platform::SetColor(color_);
    plot::PlotData(x_, y_, n_, symbol_);
    n_ = 0;
  }
  // [/doc]
  bool Any() const { return any_; }

 private:
  std::int16_t color_;
  char symbol_;
  DataVector x_, y_;
  int n_ = 0;
  bool any_ = false;
};

// A scale from two corners: AutoScale through two points.
void ScaleThrough(std::int16_t scale, Real x1, Real x2, Real y1, Real y2) {
  DataVector xs, ys;
  xs[1] = x1;
  xs[2] = x2;
  ys[1] = y1;
  ys[2] = y2;
  plot::AutoScale(scale, xs, ys, 2);
}

void Open(std::int16_t port) {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(port);
}

// A text inside the current viewport near its top left corner.
void Note(const platform::Text80& text) {
  const plot::ScaleEntry& s = plot::CurrentScaleEntry();
  const plot::ScaleForm& form = plot::CurrentScaleForm();
  platform::SetColor(kFrameColor);
  // A tenth down from the top and a twentieth in from the left, in the scale's terms.
  auto at = [](bool log, Real low, Real high, Real logLow, Real logHigh, int part, int of) {
    if (!log) return R(W(low) + (W(high) - W(low)) * Ext(part) / Ext(of));
    return platform::Pow(Real::FromInt(10),
                         R(W(logLow) + (W(logHigh) - W(logLow)) * Ext(part) / Ext(of)));
  };
  plot::WorldText(at(form.logX, s.xMin, s.xMax, form.xLogMin, form.xLogMax, 1, 20),
                  at(form.logY, s.yMin, s.yMax, form.yLogMin, form.yLogMax, 9, 10), text);
}

// The angle a point shows in the theta view.
Real Shown(const Result& r, bool unwrapped) { return unwrapped ? r.deflection : r.theta; }

// The theta view's scale: b across; theta from -180 to 180 with tics at 90, or Theta fitting
// the points of the passes shown. Axes drawn.
void ThetaScale(bool unwrapped) {
  const Parameters& p = current.parameters;
  Real bLow = p.bMin, bHigh = p.bMax;
  if (kept.number != 0) {
    bLow = std::min(bLow, kept.parameters.bMin);
    bHigh = std::max(bHigh, kept.parameters.bMax);
  }
  if (!unwrapped) {
    plot::SetTicSpacing(kThetaScale, Real(), Real::FromInt(90));
    ScaleThrough(kThetaScale, bLow, bHigh, Real::FromInt(-180), Real::FromInt(180));
    return;
  }
  plot::SetTicSpacing(kThetaScale, Real(), Real());
  bool any = false;
  Real low, high;
  for (const Pass* pass : {&current, &kept}) {
    for (int j = 1; j <= pass->measured; ++j) {
      const Result& r = pass->results[static_cast<std::size_t>(j)];
      if (!r.left) continue;
      if (!any || r.deflection < low) low = r.deflection;
      if (!any || r.deflection > high) high = r.deflection;
      any = true;
    }
  }
  if (!any) {
    low = Real::FromInt(-180);
    high = Real::FromInt(180);
  }
  ScaleThrough(kThetaScale, bLow, bHigh, low, high);
}

void ThetaCaptions(bool unwrapped) {
  platform::SetColor(kFrameColor);
  plot::PutLabel(2, unwrapped ? "Theta (deg) vs. b (m)" : "theta (deg) vs. b (m)");
  plot::PutLabel(3, "b (m)");
}

void PlotKeptTheta(bool unwrapped) {
  Series grey(kKeptColor, kTrustedSymbol);
  for (int j = 1; j <= kept.measured; ++j) {
    const Result& r = kept.results[static_cast<std::size_t>(j)];
    if (r.left) grey.Add(r.b, Shown(r, unwrapped));
  }
}

// Rutherford's theta_R(b) across the b range, a line on each side of b = 0.
void PlotRutherfordTheta() {
  const Parameters& p = current.parameters;
  platform::SetColor(kRutherfordColor);
  DataVector xs, ys;
  constexpr int kSamples = 200;
  for (const bool negative : {true, false}) {
    const Ext from = negative ? W(p.bMin) : std::max(W(p.bMin), Ext(0));
    const Ext to = negative ? std::min(W(p.bMax), Ext(0)) : W(p.bMax);
    if (!(to > from)) continue;
    int n = 0;
    for (int i = 0; i <= kSamples; ++i) {
      Real b = R(from + (to - from) * Ext(i) / Ext(kSamples));
      if (b == Real()) continue;  // the jump from -180 to 180
      ++n;
      xs[n] = b;
      ys[n] = RutherfordAngle(p.mass, p.speed, b);
    }
    plot::PlotLine(xs, ys, n);
  }
}

void DrawTheta() {
  const bool unwrapped = current.parameters.unwrapped;
  Open(kPlot);
  ThetaScale(unwrapped);
  ThetaCaptions(unwrapped);
  if (kept.number != 0) PlotKeptTheta(unwrapped);
  const bool rutherford = current.parameters.caseNumber == 2;
  if (rutherford) PlotRutherfordTheta();
  Series counted(kDataColor, kTrustedSymbol), untrusted(kWarningColor, kUntrustedSymbol);
  for (int j = 1; j <= current.measured; ++j) {
    const Result& r = current.results[static_cast<std::size_t>(j)];
    if (!r.left) continue;
    (Counts(r) ? counted : untrusted).Add(r.b, Shown(r, unwrapped));
  }
  counted.Flush();
  untrusted.Flush();
  plot::Legend legend;
  const bool check = current.parameters.check;
  if (kept.number != 0) {
    plot::AddLegendItem(legend, PassName(current).c_str(), kDataColor, kTrustedSymbol);
  } else {
    plot::AddLegendItem(legend, check ? "trusted" : "measured", kDataColor, kTrustedSymbol);
  }
  if (untrusted.Any()) plot::AddLegendItem(legend, "not trusted", kWarningColor, kUntrustedSymbol);
  if (kept.number != 0) {
    plot::AddLegendItem(legend, PassName(kept).c_str(), kKeptColor, kTrustedSymbol);
  }
  if (rutherford) plot::AddLegendItem(legend, "Rutherford", kRutherfordColor, 0);
  platform::SetColor(kFrameColor);
  plot::DrawLegend(legend, plot::kLegendFewestMarks);
}

// ---- the cross-sections ----

// What a cross-section view shows of a pass's bins.
const std::array<Real, kMaxBins>& Values(const Bins& bins, bool space) {
  return space ? bins.dsigmaDomega : bins.dsigmaDtheta;
}
int CountOf(const Bins& bins, bool space, int k) {
  return space ? bins.spaceCounts[static_cast<std::size_t>(k)]
               : bins.counts[static_cast<std::size_t>(k)];
}

// The histogram of `values` as steps across the bins; on a logarithmic axis a bin of 0 stands
// at the bottom of the scale.
void PlotSteps(const Bins& bins, const std::array<Real, kMaxBins>& values, std::int16_t color,
               Real floor) {
  DataVector xs, ys;
  for (int k = 0; k < bins.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const Real value = values[i] > floor ? values[i] : floor;
    xs[2 * k + 1] = BinLow(bins, k);
    xs[2 * k + 2] = BinHigh(bins, k);
    ys[2 * k + 1] = ys[2 * k + 2] = value;
  }
  platform::SetColor(color);
  plot::PlotLine(xs, ys, 2 * bins.count);
}

// Rutherford's smooth curve over the |theta| the beam reaches, times the sides of b = 0 the
// beam covers there: (k / (2 m v^2)) / sin^2(theta / 2) in the plane, its square in space (the
// side of b above 0 only).
void PlotRutherfordCurve(bool space, Real xLow, Real xHigh) {
  const Parameters& p = current.parameters;
  Real reachLow, reachHigh;
  RutherfordReach(p, reachLow, reachHigh);
  const Real from = std::max(reachLow, xLow), to = std::min(reachHigh, xHigh);
  if (!(to > from)) return;
  platform::SetColor(kCurveColor);
  DataVector xs, ys;
  int n = 0;
  constexpr int kSamples = 400;
  const auto flush = [&] {
    if (n > 1) plot::PlotLine(xs, ys, n);
    n = 0;
  };
  for (int i = 0; i <= kSamples; ++i) {
    const Real theta = R(W(from) + (W(to) - W(from)) * Ext(i) / Ext(kSamples));
    if (!(theta > Real())) continue;
    try {
      // The b of this deflection, and the sides of b = 0 on which the beam holds it.
      const Real half = R(W(theta) * W(platform::Pi()) / 360);
      const Ext b = Ext(10) * W(platform::Cos(half)) / W(platform::Sin(half)) /
                    (W(p.mass) * W(p.speed) * W(p.speed));
      const int sides = space ? (SidesAt(p, b) > 0 && !(W(p.bMax) < b) ? 1 : 0) : SidesAt(p, b);
      if (sides == 0) {
        flush();
        continue;
      }
      const Ext plane = W(Rutherford(p.mass, p.speed, theta));
      ++n;
      xs[n] = theta;
      ys[n] = R(space ? plane * plane : plane * Ext(sides));
    } catch (const platform::RealRangeError&) {
      flush();  // beyond the range of Real here: off the plot
    }
  }
  flush();
}

void DrawCrossSection(bool space) {
  const Parameters& p = current.parameters;
  Bins bins, keptBins;
  FillBins(current, bins);
  if (kept.number != 0) FillBins(kept, keptBins);
  const bool log = p.logScale;
  // The |theta| axis: 0 to 180 with tics at 30, or narrowed to the bins that hold points.
  Real xLow = Real(), xHigh = Real::FromInt(180);
  if (p.narrow) {
    bool any = false;
    for (const auto* b : {&bins, &keptBins}) {
      for (int k = 0; k < b->count; ++k) {
        if (CountOf(*b, space, k) == 0) continue;
        if (!any || BinLow(*b, k) < xLow) xLow = BinLow(*b, k);
        if (!any || BinHigh(*b, k) > xHigh) xHigh = BinHigh(*b, k);
        if (!any) xHigh = BinHigh(*b, k);
        any = true;
      }
    }
  }
  // The values' range: the bins, the tops of their error bars, Rutherford's histogram.
  Real top, bottom;
  bool anyPositive = false;
  const auto take = [&](Real value) {
    if (!(value > Real())) return;
    if (!anyPositive || value > top) top = value;
    if (!anyPositive || value < bottom) bottom = value;
    anyPositive = true;
  };
  for (const auto* b : {&bins, &keptBins}) {
    for (int k = 0; k < b->count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const Real value = Values(*b, space)[i];
      const int n = CountOf(*b, space, k);
      take(value);
      if (n > 0) take(R(W(value) * (1 + 1 / W(platform::Sqrt(Real::FromInt(n))))));
      if (!space && b->rutherford) take(b->rutherfordBins[i]);
    }
  }
  Open(kPlot);
  plot::SetTicSpacing(kCrossScale, p.narrow ? Real() : Real::FromInt(30), Real());
  DataVector xs, ys;
  xs[1] = xLow;
  xs[2] = xHigh;
  ys[1] = anyPositive ? bottom : Real();
  ys[2] = anyPositive ? top : Real::FromInt(1);
  Real floor;
  if (log) {
    plot::AutoScaleLog(kCrossScale, xs, ys, anyPositive ? 2 : 0, false, true);
    floor = plot::CurrentScaleEntry().yMin;
  } else {
    ys[1] = Real();
    plot::AutoScale(kCrossScale, xs, ys, 2);
  }
  platform::SetColor(kFrameColor);
  plot::PutLabel(2, space ? "dsigma/dOmega (m^2/sr)" : "dsigma/dtheta (m/rad)");
  plot::PutLabel(3, space ? "theta (deg), b above 0" : "|theta| (deg)");
  if (kept.number != 0) PlotSteps(keptBins, Values(keptBins, space), kKeptColor, floor);
  const bool rutherford = p.caseNumber == 2;
  if (rutherford && !space) PlotSteps(bins, bins.rutherfordBins, kRutherfordColor, floor);
  if (rutherford) PlotRutherfordCurve(space, xLow, xHigh);
  PlotSteps(bins, Values(bins, space), kDataColor, floor);
  // sqrt(N) error bars at the bins' middles.
  DataVector middles, values, halves;
  int n = 0;
  for (int k = 0; k < bins.count; ++k) {
    const int count = CountOf(bins, space, k);
    if (count == 0) continue;
    ++n;
    middles[n] = R((W(BinLow(bins, k)) + W(BinHigh(bins, k))) / 2);
    values[n] = Values(bins, space)[static_cast<std::size_t>(k)];
    halves[n] = R(W(values[n]) / W(platform::Sqrt(Real::FromInt(count))));
  }
  platform::SetColor(kDataColor);
  if (n > 0) plot::PlotErrorBars(middles, values, halves, n);
  // The passes by their set-ups, and the totals of dsigma/dtheta in a line of text.
  plot::Legend legend;
  char name[40];
  if (kept.number != 0) {
    plot::AddLegendItem(legend, PassName(current).c_str(), kDataColor, 0);
    plot::AddLegendItem(legend, PassName(kept).c_str(), kKeptColor, 0);
    if (!space) {
      std::snprintf(name, sizeof name, "totals %.4g m, %.4g m", bins.total.value(),
                    keptBins.total.value());
      plot::AddLegendItem(legend, name, kFrameColor, ' ');
    }
  } else {
    if (space) {
      std::snprintf(name, sizeof name, "measured, sqrt N bars");
    } else {
      std::snprintf(name, sizeof name, "measured, total %.4g m", bins.total.value());
    }
    plot::AddLegendItem(legend, name, kDataColor, 0);
  }
  if (rutherford && !space) plot::AddLegendItem(legend, "Rutherford, same b", kRutherfordColor, 0);
  if (rutherford) plot::AddLegendItem(legend, "Rutherford's formula", kCurveColor, 0);
  platform::SetColor(kFrameColor);
  plot::DrawLegend(legend, plot::kLegendFewestMarks);
}

// ---- the energy drift ----

void DrawDrift() {
  const Parameters& p = current.parameters;
  Open(kPlot);
  DataVector xs, ys;
  xs[1] = p.bMin;
  xs[2] = p.bMax;
  int n = 0;
  Real low, high;
  for (int j = 1; j <= current.measured; ++j) {
    const Result& r = current.results[static_cast<std::size_t>(j)];
    if (!r.hasDrift || !(r.drift > Real())) continue;
    if (n == 0 || r.drift < low) low = r.drift;
    if (n == 0 || r.drift > high) high = r.drift;
    ++n;
  }
  ys[1] = low;
  ys[2] = high;
  plot::SetTicSpacing(kDriftScale, Real(), Real());
  plot::AutoScaleLog(kDriftScale, xs, ys, n > 0 ? 2 : 0, false, true);
  platform::SetColor(kFrameColor);
  plot::PutLabel(2, "energy drift vs. b (m)");
  plot::PutLabel(3, "b (m)");
  if (!HasPotential(p.caseNumber)) {
    platform::Text80 text = "case ";
    text += ui::RealToText(Real::FromInt(p.caseNumber), 1, 0).view();
    text += ": no potential, no drift";
    Note(text);
    return;
  }
  const Real floor = plot::CurrentScaleEntry().yMin;
  Series counted(kDataColor, kTrustedSymbol), untrusted(kWarningColor, kUntrustedSymbol);
  for (int j = 1; j <= current.measured; ++j) {
    const Result& r = current.results[static_cast<std::size_t>(j)];
    if (!r.hasDrift) continue;
    // A drift of 0 stands at the bottom of the logarithmic axis.
    const Real drift = r.drift > floor ? r.drift : floor;
    (r.trust == Trust::kUntrusted || !r.left ? untrusted : counted).Add(r.b, drift);
  }
  counted.Flush();
  untrusted.Flush();
  if (!counted.Any() && !untrusted.Any()) {
    Note("fewer than two points inside");
    return;
  }
  plot::Legend legend;
  plot::AddLegendItem(legend, p.check ? "trusted" : "measured", kDataColor, kTrustedSymbol);
  if (untrusted.Any()) {
    plot::AddLegendItem(legend, "not trusted, not left", kWarningColor, kUntrustedSymbol);
  }
  platform::SetColor(kFrameColor);
  plot::DrawLegend(legend, plot::kLegendFewestMarks);
}

// ---- the paths ----

Real Edge() { return platform::Sqrt(Real::FromInt(200)); }

// An equal-unit scale holding the force square, the start and the b range, a metre around.
void PathScale(std::int16_t scale, Real yLow, Real yHigh) {
  const Real edge = Edge(), one = Real::FromInt(1);
  DataVector xs, ys;
  xs[1] = std::min(current.parameters.xStart, -edge) - one;
  xs[2] = edge + one;
  ys[1] = std::min(yLow, -edge) - one;
  ys[2] = std::max(yHigh, edge) + one;
  plot::AutoScaleEqual(scale, xs, ys, 2);
}

void DrawSquare() {
  const Real edge = Edge();
  platform::SetColor(kSquareColor);
  plot::WorldLine(-edge, -edge, edge, -edge);
  plot::WorldLine(edge, -edge, edge, edge);
  plot::WorldLine(edge, edge, -edge, edge);
  plot::WorldLine(-edge, edge, -edge, -edge);
}

std::int16_t PathColor(const Result& r) {
  if (!r.left) return kNotLeftColor;
  return Counts(r) ? kDataColor : kWarningColor;
}

void DrawPath() {
  const Parameters& p = current.parameters;
  const int j = std::clamp(p.pathProjectile, 1, std::max(1, current.measured));
  Open(kPathPort);
  Real yLow = p.bMin, yHigh = p.bMax;
  for (int i = 1; i <= state.path.points; ++i) {
    yLow = std::min(yLow, state.path.y[i]);
    yHigh = std::max(yHigh, state.path.y[i]);
  }
  PathScale(kPathScale, yLow, yHigh);
  platform::SetColor(kFrameColor);
  platform::Text80 caption = "path of projectile ";
  caption += ui::RealToText(Real::FromInt(j), 1, 0).view();
  plot::PutLabel(2, caption);
  plot::PutLabel(3, "x (m), y (m)");
  DrawSquare();
  if (current.measured > 0) {
    platform::SetColor(PathColor(current.results[static_cast<std::size_t>(j)]));
    plot::PlotLine(state.path.x, state.path.y, state.path.points);
  }
  // Its energy: (E - E0) / (1/2 m v^2) at the points inside the square, in units of the power
  // of ten of its largest departure where that is small (an automatic scale takes a spread
  // below 1E-6 for none).
  Open(kEnergyPort);
  const int n = state.path.energyPoints;
  Real largest;
  for (int i = 1; i <= n; ++i) largest = std::max(largest, platform::Abs(state.path.departure[i]));
  int power = 0;
  if (largest > Real()) {
    power = std::min(0, static_cast<int>(platform::Floor(platform::Log10(largest)).value()));
  }
  DataVector departures = state.path.departure;
  if (power < 0) {
    const Ext unit = W(platform::Pow(Real::FromInt(10), Real::FromInt(-power)));
    for (int i = 1; i <= n; ++i) departures[i] = R(W(departures[i]) * unit);
  }
  if (n > 0) {
    plot::SetTicSpacing(kEnergyScale, Real(), Real());
    plot::AutoScale(kEnergyScale, state.path.t, departures, n);
  } else {
    ScaleThrough(kEnergyScale, Real(), Real::FromInt(1), Real::FromInt(-1), Real::FromInt(1));
  }
  platform::SetColor(kFrameColor);
  platform::Text80 energyCaption = "(E - E0) / (m v^2 / 2) vs. t";
  if (power < 0) {
    char text[40];
    std::snprintf(text, sizeof text, "(E - E0) / (m v^2/2) in 1E%d", power);
    energyCaption = text;
  }
  plot::PutLabel(2, energyCaption);
  plot::PutLabel(3, "t (s)");
  if (!HasPotential(p.caseNumber)) {
    Note("no potential in this case");
  } else if (n == 0) {
    Note("no point inside the square");
  } else {
    platform::SetColor(kDataColor);
    plot::PlotLine(state.path.t, departures, n);
  }
}

void DrawBeam() {
  const Parameters& p = current.parameters;
  Open(kPlot);
  PathScale(kBeamScale, p.bMin, p.bMax);
  const int every = std::max(1, (current.measured + kMostPaths - 1) / kMostPaths);
  platform::SetColor(kFrameColor);
  platform::Text80 caption = "paths of the beam";
  if (every > 1) {
    caption += ", every ";
    caption += ui::RealToText(Real::FromInt(every), 1, 0).view();
    caption += "th";
  }
  plot::PutLabel(2, caption);
  plot::PutLabel(3, "x (m), y (m)");
  DrawSquare();
  Parameters quick = p;
  quick.check = false;
  PathRecord path;
  bool counted = false, untrusted = false, notLeft = false;
  for (int j = 1; j <= current.measured; j += every) {
    const Result& r = current.results[static_cast<std::size_t>(j)];
    path.every = std::max<long>(1, (r.steps + DataVector::kSize - 2) / (DataVector::kSize - 1));
    MeasureProjectile(quick, r.b, &path);
    platform::SetColor(PathColor(r));
    plot::PlotLine(path.x, path.y, path.points);
    (!r.left ? notLeft : Counts(r) ? counted : untrusted) = true;
  }
  plot::Legend legend;
  if (counted) plot::AddLegendItem(legend, p.check ? "trusted" : "left", kDataColor, 0);
  if (untrusted) plot::AddLegendItem(legend, "not trusted", kWarningColor, 0);
  if (notLeft) plot::AddLegendItem(legend, "not left", kNotLeftColor, 0);
  platform::SetColor(kFrameColor);
  plot::DrawLegend(legend, plot::kLegendFewestMarks);
}

}  // namespace

PassCaption PassName(const Pass& pass) {
  const Parameters& p = pass.parameters;
  PassCaption caption;
  char* text = caption.text;
  const std::size_t size = sizeof caption.text;
  std::snprintf(text, size, "#%d case %d v=%.4g dt=%.4g", pass.number, p.caseNumber,
                p.speed.value(), p.dt.value());
  if (std::string_view(text).size() > 24) {
    std::snprintf(text, size, "#%d c%d v=%.4g dt=%.4g", pass.number, p.caseNumber, p.speed.value(),
                  p.dt.value());
  }
  text[24] = '\0';
  return caption;
}

void DefineViewports() {
  // Room above (the top bar, then a caption) and below (tic labels, then a caption); left of
  // the plot five characters of tic labels clear of the form's frame.
  const int maxY = platform::GetMaxY();
  const Real height = Real::FromInt(maxY), tenth = Tenths(1);
  auto room = [&](int pixels) { return std::max(tenth, Real::FromInt(pixels) / height); };
  const Real hundred = Real::FromInt(100);
  const Real left = Real::FromInt(58) / hundred, right = Real::FromInt(97) / hundred;
  const Real top = Real::FromInt(1) - room(26), bottom = room(32);
  plot::DefineViewport(kPlot, left, right, bottom, top);
  // The path above, the energy below it: each with its captions and labels.
  const Real split = R((W(top) - W(bottom)) * 2 / 5 + W(bottom));
  plot::DefineViewport(kPathPort, left, right, R(W(split) + W(room(60))), top);
  plot::DefineViewport(kEnergyPort, left, right, bottom, split);
}

void DrawView() {
  switch (state.view) {
    case kThetaView:
      DrawTheta();
      break;
    case kCrossSectionView:
      DrawCrossSection(false);
      break;
    case kSpaceView:
      DrawCrossSection(true);
      break;
    case kDriftView:
      DrawDrift();
      break;
    case kPathView:
      DrawPath();
      break;
    case kBeamView:
      DrawBeam();
      break;
  }
}

void DrawMeasuringFrame() {
  Open(kPlot);
  ThetaScale(false);
  ThetaCaptions(false);
  if (kept.number != 0) PlotKeptTheta(false);
}

void PlotMeasured(int j) {
  const Result& r = current.results[static_cast<std::size_t>(j)];
  if (!r.left) return;
  plot::SelectScale(kThetaScale);
  const bool counts = Counts(r);
  platform::SetColor(counts ? kDataColor : kWarningColor);
  plot::PlotSymbol(r.b, r.theta, counts ? kTrustedSymbol : kUntrustedSymbol);
}

}  // namespace analysis
