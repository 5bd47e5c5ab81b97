// The plots a lesson needs, as the student sees them on the screen: automatic axes for any
// finite data whose labels never run together, tics on request, equal units, logarithmic axes,
// legends, grids, text at a point, error bars and clicks read in world coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/real_math.h"
#include "plot_support.h"
#include "screen/plot/axes.h"
#include "screen/plot/legend.h"
#include "screen/plot/plotting.h"
#include "screen/plot/world_click.h"
#include "support/slips.h"

using platform::operator""_ext;

namespace {

using platform::Adapter;
using platform::DataVector;
using platform::Extended;
using platform::Real;
using plot_test::Picture;
using plot_test::R;

constexpr Adapter kAdapters[] = {Adapter::kVGA, Adapter::kEGA,  Adapter::kEGA64,
                                 Adapter::kCGA, Adapter::kMCGA, Adapter::kHercules};

const char* Name(Adapter a) {
  switch (a) {
    case Adapter::kVGA:
      return "vga";
    case Adapter::kEGA:
      return "ega";
    case Adapter::kEGA64:
      return "ega64";
    case Adapter::kCGA:
      return "cga";
    case Adapter::kMCGA:
      return "mcga";
    case Adapter::kHercules:
      return "herc";
    default:
      return "none";
  }
}

DataVector Vector(std::initializer_list<Extended> values) {
  DataVector v;
  int i = 1;
  for (Extended value : values) v[i++] = R(value);
  return v;
}

// A label as the student reads it: its characters without the blanks around them, and the
// pixels its ink spans along its axis (x: columns; y: rows).
struct ReadLabel {
  std::string text;
  int from, to;
  double value;
};

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The x labels under viewport v (their cells' tops 6 pixels below its bottom edge) and the y
// labels left of it (their tops 4 pixels above their rows), read from the characters on the
// screen, in order along the axis.
std::vector<ReadLabel> Labels(const plot::ViewportEntry& v, bool xAxis) {
  std::vector<ReadLabel> labels;
  const std::vector<platform::TextRun> runs =
      xAxis ? platform::ScreenTextRuns(0, v.y2 + 6, 32767, v.y2 + 6)
            : platform::ScreenTextRuns(0, v.y1 - 4, v.x1 - 1, v.y2 - 4);
  for (const platform::TextRun& run : runs) {
    const std::string text = Trimmed(run.text);
    if (text.empty()) continue;
    const int lead = static_cast<int>(run.text.find_first_not_of(' '));
    const int cell = 8 * run.size;
    ReadLabel label{text, 0, 0, std::strtod(text.c_str(), nullptr)};
    if (xAxis) {
      label.from = run.x + cell * lead;
      label.to = label.from + cell * static_cast<int>(text.size()) - 1;
    } else {
      label.from = run.y;
      label.to = run.y + cell - 1;
    }
    labels.push_back(label);
  }
  std::sort(labels.begin(), labels.end(),
            [](const ReadLabel& a, const ReadLabel& b) { return a.from < b.from; });
  return labels;
}

// What a student expects of an axis: every label a number, the numbers a whole tic size apart
// in order along the axis, every tic of the range labelled, and no two labels running into
// each other (half a character between x labels, 2 pixels between y labels).
void ExpectReadableAxis(const plot::ViewportEntry& v, bool xAxis, double low, double high) {
  SCOPED_TRACE(xAxis ? "x labels" : "y labels");
  const std::vector<ReadLabel> labels = Labels(v, xAxis);
  ASSERT_GE(labels.size(), 2u) << "an axis has labels at both ends at least";
  std::string read;
  for (const ReadLabel& l : labels) read += l.text + " ";
  SCOPED_TRACE("read: " + read);
  const int gap = xAxis ? 4 : 2;
  for (std::size_t i = 1; i < labels.size(); ++i) {
    EXPECT_GE(labels[i].from - labels[i - 1].to - 1, gap) << labels[i - 1].text << labels[i].text;
  }
  // Along x the values grow left to right, along y top to bottom they fall.
  std::vector<double> values;
  for (const ReadLabel& l : labels) values.push_back(l.value);
  if (!xAxis) std::reverse(values.begin(), values.end());
  const double step = values[1] - values[0];
  ASSERT_GT(step, 0);
  for (std::size_t i = 1; i < values.size(); ++i) {
    EXPECT_NEAR(values[i] - values[i - 1], step, 1e-6 * step) << i;
  }
  const double tolerance = 1e-6 * step;
  EXPECT_GE(values.front(), low - tolerance);
  EXPECT_LT(values.front() - step, low + tolerance) << "the lowest tic is labelled";
  EXPECT_LE(values.back(), high + tolerance);
  EXPECT_GT(values.back() + step, high - tolerance) << "the highest tic is labelled";
}

class LessonPlotTest : public plot_test::PlotTest {
 protected:
  // Graphics on another adapter, everything else back at the start.
  void StartOn(Adapter adapter) {
    testing_support::ResetEverything();
    backend.SetAdapter(adapter);
    plot::OpenGraphics();
  }

  // A narrow plot like the Driven Oscillator's lower one: 60 % to 97 % of the width, 10 % to
  // 40 % of the height.
  static void NarrowPlot(std::int16_t vNum) {
    plot::DefineViewport(vNum, R(0.6_ext), R(0.97_ext), R(0.1_ext), R(0.4_ext));
    platform::SetColor(10);
    plot::OpenViewport(vNum);
  }

  // Viewport 1 over 10 % to 90 % of the screen both ways.
  static void WidePlot() {
    plot::DefineViewport(1, R(0.1_ext), R(0.9_ext), R(0.1_ext), R(0.9_ext));
    platform::SetColor(10);
    plot::OpenViewport(1);
  }

  bool TopBarBlank() const {
    const platform::Framebuffer& screen = platform::Screen();
    for (int y = 0; y <= ui::TopBarBottom(); ++y) {
      for (int x = 0; x < screen.width; ++x) {
        if (screen.at(x, y) != ui::Display.BarClearColor) return false;
      }
    }
    return true;
  }
};

// Automatic axes for any finite data, on every adapter in a narrow viewport: drawn (no tic
// error, which would wait for a key none is queued for), every tic labelled, no two labels
// running together: "90100" at the end of 0 to 100, "0.00.10.2" for a small step, once.
TEST_F(LessonPlotTest, AutomaticAxesForAnyFiniteDataHaveLabelsThatNeverRunTogether) {
  struct Case {
    const char* what;
    std::initializer_list<Extended> x, y;
  };
  const Case cases[] = {
      {"a constant", {3, 3, 3}, {-7.5_ext, -7.5_ext, -7.5_ext}},
      {"zero", {0, 0}, {0, 0}},
      {"a range of 1e-12", {0, 1e-12_ext}, {0.001_ext, 0.001000000000001_ext}},
      {"a range of 1e12", {0, 1e12_ext}, {-5e11_ext, 5e11_ext}},
      {"negative", {-1234, -5}, {-0.15_ext, -0.001_ext}},
      {"mixed", {-7.3_ext, 12.4_ext}, {-0.15_ext, 0.35_ext}},
      {"0 to 100", {0, 100}, {0, 100}},
      {"a small step", {0, 0.8_ext}, {0, 0.8_ext}},
      {"a huge constant", {1e30_ext, 1e30_ext}, {-2.5e-30_ext, -2.5e-30_ext}},
      {"whole numbers without a short label", {-50000, -50000}, {123456, 123456}},
      {"a tiny spread", {2.5_ext, 2.50000001_ext}, {12345.6_ext, 12345.6000001_ext}},
  };
  for (const Adapter adapter : kAdapters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " on " + Name(adapter));
      StartOn(adapter);
      NarrowPlot(1);
      const DataVector x = Vector(c.x), y = Vector(c.y);
      ASSERT_NO_THROW(plot::AutoScale(1, x, y, static_cast<int>(c.x.size())));
      EXPECT_TRUE(TopBarBlank()) << "no message";
      const plot::ScaleEntry& s = plot::ScaleTable[1];
      for (std::size_t i = 1; i <= c.x.size(); ++i) {
        EXPECT_LE(s.xMin, x[static_cast<int>(i)]);
        EXPECT_GE(s.xMax, x[static_cast<int>(i)]);
        EXPECT_LE(s.yMin, y[static_cast<int>(i)]);
        EXPECT_GE(s.yMax, y[static_cast<int>(i)]);
      }
      const plot::ViewportEntry& v = plot::ViewportTable[1];
      ExpectReadableAxis(v, true, s.xMin.value(), s.xMax.value());
      ExpectReadableAxis(v, false, s.yMin.value(), s.yMax.value());
      if (HasFailure()) return;
    }
  }
}

// Where the labels have room the tics are the power of ten, as they always were; where they
// would run together the spacing steps to 2, then 5 times it, the range rounded out to it.
TEST_F(LessonPlotTest, TheSpacingStepsUpOnlyWhereTheLabelsWouldRunTogether) {
  const DataVector x = Vector({0, 100}), y = Vector({0, 0.8_ext});
  // 80 % of the screen's width: room for labels every 10.
  WidePlot();
  plot::AutoScale(1, x, y, 2);
  std::vector<ReadLabel> labels = Labels(plot::ViewportTable[1], true);
  ASSERT_EQ(labels.size(), 11u);
  EXPECT_EQ(labels[9].text + " " + labels[10].text, "90 100");
  // The scattering program's plot area, 256 pixels: every 20, as in a narrower one.
  plot::ClearGraphics();
  UsePlotArea();
  plot::OpenViewport(1);
  plot::AutoScale(3, x, y, 2);
  labels = Labels(plot::ViewportTable[1], true);
  ASSERT_EQ(labels.size(), 6u);
  plot::ClearGraphics();
  NarrowPlot(2);
  plot::AutoScale(2, x, y, 2);
  labels = Labels(plot::ViewportTable[2], true);
  std::string read;
  for (const ReadLabel& l : labels) read += l.text + " ";
  EXPECT_EQ(read, "0 20 40 60 80 100 ");
  EXPECT_EQ(plot::ScaleTable[2].xMax, R(100));
}

// A number of tics or a spacing asked for: the finest 1, 2, 5 step that gives no more
// intervals than asked, or the spacing itself with the ends rounded out to it.
TEST_F(LessonPlotTest, TicsCanBeAskedForByCountOrBySpacing) {
  const DataVector x = Vector({0.3_ext, 4.7_ext}), y = Vector({-3, 47});
  struct Case {
    const char* what;
    std::function<void()> ask;
    std::string xLabels, yLabels;
    Extended xMin, xMax, yMin, yMax;
  };
  const Case cases[] = {
      {"automatic", [] {}, "0 1 2 3 4 5 ", "-10 0 10 20 30 40 50 ", 0, 5, -10, 50},
      {"at most 10 and 3 intervals", [] { plot::SetTicCount(1, 10, 3); },
       "0.0 0.5 1.0 1.5 2.0 2.5 3.0 3.5 4.0 4.5 5.0 ", "-50 0 50 ", 0, 5, -50, 50},
      // 2 would give 0 to 6, 3 intervals: 5 is the finest step with no more than 2
      {"at most 2 intervals, y automatic", [] { plot::SetTicCount(1, 2, 0); }, "0 5 ",
       "-10 0 10 20 30 40 50 ", 0, 5, -10, 50},
      {"a spacing of 2.5 and 25", [] { plot::SetTicSpacing(1, R(2.5_ext), R(25)); }, "0.0 2.5 5.0 ",
       "-25 0 25 50 ", 0, 5, -25, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    plot::OpenGraphics();
    WidePlot();
    c.ask();
    plot::AutoScale(1, x, y, 2);
    const plot::ViewportEntry& v = plot::ViewportTable[1];
    std::string xs, ys;
    for (const ReadLabel& l : Labels(v, true)) xs += l.text + " ";
    std::vector<ReadLabel> yl = Labels(v, false);
    std::reverse(yl.begin(), yl.end());
    for (const ReadLabel& l : yl) ys += l.text + " ";
    EXPECT_EQ(xs, c.xLabels);
    EXPECT_EQ(ys, c.yLabels);
    const plot::ScaleEntry& s = plot::ScaleTable[1];
    EXPECT_EQ(s.xMin, R(c.xMin));
    EXPECT_EQ(s.xMax, R(c.xMax));
    EXPECT_EQ(s.yMin, R(c.yMin));
    EXPECT_EQ(s.yMax, R(c.yMax));
  }
}

// mended: a tic size that is no power of ten was labelled with the decimals of the power of
// ten below it, so "3" stood at 2.5 and "0.8" at 0.75; now with the decimals it needs. The
// powers of ten, and 2 and 5 times them, keep their labels.
TEST_F(LessonPlotTest, TicLabelsOfAnySpacingShowTheirOwnValues) {
  const struct {
    Extended t, size;
    const char* x;
    const char* y;
  } cases[] = {
      {2.5_ext, 2.5_ext, "2.5", " 2.5"},
      {7.5_ext, 2.5_ext, "7.5", " 7.5"},
      {0.75_ext, 0.25_ext, "0.75", "0.75"},
      {12.5_ext, 12.5_ext, "12.5", "12.5"},
      {0.375_ext, 0.125_ext, "0.375", "0.375"},
      {4, 2, "  4", "   4"},
      {0.5_ext, 0.5_ext, "0.5", " 0.5"},
      {0.3_ext, 0.1_ext, "0.3", " 0.3"},
      {50, 10, " 50", "  50"},
      {40, 20, "  40", "  40"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plot::XTicLabelText(R(c.t), R(c.size)).view(), c.x) << c.t;
    EXPECT_EQ(plot::YTicLabelText(R(c.t), R(c.size)).view(), c.y) << c.t;
  }
}

// The bounding box of the pixels drawn in viewport v other than its fill.
struct Extent {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Extent InkIn(const plot::ViewportEntry& v) {
  const platform::Framebuffer& screen = platform::Screen();
  const std::uint8_t back = platform::DisplayColor(ui::Display.ViewportBackColor);
  Extent e;
  for (int y = v.y1 + 1; y < v.y2; ++y) {
    for (int x = v.x1 + 1; x < v.x2; ++x) {
      if (screen.at(x, y) == back) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

// Equal units: a circle drawn on an automatic equal scale is as wide as it is high on the
// screen, on every adapter (a pixel is xasp/yasp as wide as high): its width and height agree
// within a pixel each way. The data stand in the middle of the widened axis.
TEST_F(LessonPlotTest, ACircleOnEqualUnitsIsRoundOnEveryAdapter) {
  for (const Adapter adapter : kAdapters) {
    for (const bool tall : {false, true}) {
      SCOPED_TRACE(std::string(Name(adapter)) + (tall ? ", a tall viewport" : ", a wide one"));
      StartOn(adapter);
      if (tall) {
        plot::DefineViewport(1, R(0.6_ext), R(0.8_ext), R(0.1_ext), R(0.9_ext));
      } else {
        plot::DefineViewport(1, R(0.1_ext), R(0.9_ext), R(0.3_ext), R(0.7_ext));
      }
      DataVector x, y;
      for (int i = 1; i <= DataVector::kSize; ++i) {
        const Real angle = Real::FromInt(i - 1) * platform::Pi() / R(200);
        x[i] = R(3.3_ext) + platform::Cos(angle);
        y[i] = R(-2.4_ext) + platform::Sin(angle);
      }
      platform::SetColor(10);
      plot::OpenViewport(1);
      plot::AutoScaleEqual(1, x, y, DataVector::kSize);
      // The circle alone on the viewport, with the scale just made.
      platform::SetColor(ui::Display.ViewportBackColor);
      plot::OpenViewport(1);
      platform::SetColor(15);
      plot::PlotLine(x, y, DataVector::kSize);
      const Extent e = InkIn(plot::ViewportTable[1]);
      std::uint16_t xasp = 0, yasp = 0;
      platform::GetAspectRatio(xasp, yasp);
      const double width = e.right - e.left, height = e.bottom - e.top;
      EXPECT_LE(std::abs(width * xasp - height * yasp), xasp + yasp)
          << width << " by " << height << " pixels, a pixel " << xasp << "/" << yasp;
      // Centred: as much room on either side of the circle along the widened axis.
      const plot::ViewportEntry& v = plot::ViewportTable[1];
      EXPECT_LE(std::abs((e.left - v.x1) - (v.x2 - e.right)) * (tall ? 0 : 1), 2);
      EXPECT_LE(std::abs((e.top - v.y1) - (v.y2 - e.bottom)) * (tall ? 1 : 0), 2);
    }
  }
}

// Equal units for data that stand along one axis (a path that ends 1E23 m away, its x within
// the force square): the other axis widens by 22 decades, and its tics still come out at a 1,
// 2, 5 step with at most 100 intervals: the axes are drawn, no key is waited for.
TEST_F(LessonPlotTest, EqualUnitsForDataAlongOneAxisDrawTheirAxes) {
  for (const Adapter adapter : kAdapters) {
    SCOPED_TRACE(Name(adapter));
    StartOn(adapter);
    UsePlotArea();
    platform::SetColor(10);
    plot::OpenViewport(1);
    DataVector x, y;
    x[1] = R(-16);
    x[2] = R(15.142_ext);
    y[1] = R(-1.60517e23_ext);
    y[2] = R(15);
    backend.QueueKey(' ');
    plot::AutoScaleEqual(1, x, y, 2);
    EXPECT_FALSE(backend.QueueEmpty()) << "DrawAxes refused the tics and waited for a key";
    const plot::ScaleEntry& s = plot::ScaleTable[1];
    EXPECT_LE(s.yMin, y[1]);
    EXPECT_GE(s.yMax, y[2]);
    EXPECT_LE(s.xMin, x[1]);
    EXPECT_GE(s.xMax, x[2]);
    const Extent e = InkIn(plot::ViewportTable[1]);
    EXPECT_GT(e.right - e.left, 10) << "the axes are drawn";
  }
}

// DefineEqualScale keeps one axis and widens the other about its middle: a unit takes the same
// length across as up, and the middle stays.
TEST_F(LessonPlotTest, AnEqualScaleWidensOneAxisAboutItsMiddle) {
  for (const Adapter adapter : kAdapters) {
    SCOPED_TRACE(Name(adapter));
    StartOn(adapter);
    UsePlotArea();
    plot::OpenViewport(1);
    for (const bool wideData : {false, true}) {
      const Real xMin = R(-2), xMax = wideData ? R(38) : R(2), yMin = R(1), yMax = R(5);
      plot::DefineEqualScale(3, xMin, xMax, yMin, yMax);
      EXPECT_EQ(ui::Display.CurrentScale, 3);
      const plot::ScaleEntry& s = plot::ScaleTable[3];
      const plot::ViewportEntry& v = plot::ViewportTable[1];
      std::uint16_t xasp = 0, yasp = 0;
      platform::GetAspectRatio(xasp, yasp);
      const double across = (v.x2 - v.x1) / (s.xMax - s.xMin).value() * xasp;
      const double up = (v.y2 - v.y1) / (s.yMax - s.yMin).value() * yasp;
      EXPECT_NEAR(across / up, 1.0, 1e-9);
      EXPECT_TRUE((s.xMin == xMin && s.xMax == xMax) || (s.yMin == yMin && s.yMax == yMax));
      EXPECT_NEAR((s.xMin + s.xMax).value() / 2, (xMin + xMax).value() / 2, 1e-9);
      EXPECT_NEAR((s.yMin + s.yMax).value() / 2, (yMin + yMax).value() / 2, 1e-9);
      EXPECT_LE(s.xMin, xMin);
      EXPECT_GE(s.xMax, xMax);
      EXPECT_LE(s.yMin, yMin);
      EXPECT_GE(s.yMax, yMax);
    }
  }
}

// Logarithmic axes: decades equally spaced and labelled 1E-3, 1E-2 ...; values at or below 0
// are refused with a message on the top bar and not drawn.
TEST_F(LessonPlotTest, LogarithmicAxesLabelTheirDecadesAndRefuseValuesAtOrBelowZero) {
  UsePlotArea();
  platform::SetColor(10);
  plot::OpenViewport(1);
  const DataVector x = Vector({0.002_ext, 0.05_ext, 3, 70});
  const DataVector y = Vector({5, 400, 1e4_ext, 2e5_ext});
  plot::AutoScaleLog(1, x, y, 4, true, true);
  const plot::ScaleEntry& s = plot::ScaleTable[1];
  EXPECT_EQ(s.xMin, platform::Pow(R(10), R(-3)));
  EXPECT_EQ(s.xMax, R(100));
  EXPECT_EQ(s.yMin, R(1));
  EXPECT_EQ(s.yMax, R(1e6_ext));
  const plot::ViewportEntry& v = plot::ViewportTable[1];
  std::vector<ReadLabel> labels = Labels(v, true);
  std::string read;
  for (const ReadLabel& l : labels) read += l.text + " ";
  EXPECT_EQ(read, "1E-3 1E-2 1E-1 1E0 1E1 1E2 ");
  // Equally spaced: the labels' middles one decade apart in pixels, within one.
  for (std::size_t i = 2; i < labels.size(); ++i) {
    const int a = labels[i - 1].from + labels[i - 1].to, b = labels[i].from + labels[i].to;
    const int c = labels[i - 2].from + labels[i - 2].to;
    EXPECT_LE(std::abs((b - a) - (a - c)), 2) << i;  // halves of pixels
  }
  std::vector<ReadLabel> ys = Labels(v, false);
  read.clear();
  for (auto l = ys.rbegin(); l != ys.rend(); ++l) read += l->text + " ";
  EXPECT_EQ(read, "1E0 1E1 1E2 1E3 1E4 1E5 1E6 ");
  // The points: 10 at 100 lies at the middle of both.
  std::int16_t column, row;
  plot::WorldToPixel(R(0.1_ext), R(1000), column, row);
  EXPECT_NEAR(column, (v.x2 - v.x1) * 2 / 5.0, 1);
  EXPECT_NEAR(row, (v.y2 - v.y1) / 2.0, 1);

  // Values at or below 0: left out, with the count on the top bar.
  const std::vector<std::uint8_t> before = Picture();
  platform::SetColor(14);
  plot::PlotData(Vector({0.01_ext, 1}), Vector({100, 100}), 2, '*');
  std::vector<std::uint8_t> good = Picture();
  ui::ShowMessage("");
  std::vector<std::uint8_t> clean = Picture();
  platform::SetColor(14);
  plot::PlotData(Vector({0.01_ext, -3, 1, 0}), Vector({100, 100, 100, 50}), 4, '*');
  plot_test::ExpectTopBarShows("2 points at or below 0 left out of the logarithmic plot");
  ui::ShowMessage("");
  EXPECT_SAME_PICTURE(Picture(), clean) << "only the two points with a place were drawn";
  EXPECT_NE(good, before);
}

// A scale's logarithmic axis must have both ends above 0: a slip otherwise.
TEST_F(LessonPlotTest, ALogarithmicAxisWithAnEndAtOrBelowZeroStopsTheProgram) {
  const struct {
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {[] { plot::DefineLogScale(1, R(0), R(10), R(1), R(2), true, false); },
       "error: DefineLogScale: x from 0 to 10 on a logarithmic axis; both ends must be above 0"},
      {[] { plot::DefineLogScale(1, R(1), R(10), R(-1), R(2), false, true); },
       "error: DefineLogScale: y from -1 to 2 on a logarithmic axis; both ends must be above 0"},
      {[] { plot::DefineLogScale(1, R(1), R(1), R(1), R(2), true, true); },
       "error: DefineLogScale: x from 1 to 1; the ends must differ"},
      {[] { plot::DefineEqualScale(1, R(1), R(2), R(3), R(3)); },
       "error: DefineEqualScale: y from 3 to 3; the ends must differ"},
  };
  for (const auto& c : cases) testing_support::ExpectStopOnSlip(backend, c.call, c.line);
  // Below 0 on the linear axis of a logarithmic scale is a place like any other.
  plot::DefineLogScale(1, R(-5), R(5), R(1), R(100), false, true);
  EXPECT_TRUE(plot::ScaleForms[1].logY);
  EXPECT_FALSE(plot::ScaleForms[1].logX);
}

// The pixel of a world point and the world point of a pixel undo each other on linear and
// logarithmic scales, and a click read in world coordinates finds its viewport.
TEST_F(LessonPlotTest, PixelsAndWorldPointsUndoEachOther) {
  UsePlotArea();
  plot::OpenViewport(1);
  for (const bool log : {false, true}) {
    SCOPED_TRACE(log ? "logarithmic" : "linear");
    plot::DefineLogScale(2, log ? R(0.01_ext) : R(-10), R(10), R(1), R(1e5_ext), log, log);
    const plot::ViewportEntry& v = plot::ViewportTable[1];
    for (int column = 0; column <= v.x2 - v.x1; column += 7) {
      for (int row = 0; row <= v.y2 - v.y1; row += 11) {
        Real x, y;
        ASSERT_TRUE(plot::PixelToWorld(static_cast<std::int16_t>(column),
                                       static_cast<std::int16_t>(row), x, y));
        std::int16_t c, r;
        plot::WorldToPixel(x, y, c, r);
        EXPECT_EQ(c, column);
        EXPECT_EQ(r, row);
      }
    }
    Real x, y;
    EXPECT_FALSE(plot::PixelToWorld(-1, 0, x, y));
    EXPECT_FALSE(plot::PixelToWorld(0, static_cast<std::int16_t>(v.y2 - v.y1 + 1), x, y));
  }
}

// Two plots side by side, each drawn through its scale: a click is read as the world point
// of the viewport it falls in; elsewhere, or for a key, none.
TEST_F(LessonPlotTest, AClickIsReadInTheWorldCoordinatesOfItsViewport) {
  plot::DefineViewport(1, R(0.1_ext), R(0.45_ext), R(0.1_ext), R(0.9_ext));
  plot::DefineViewport(2, R(0.55_ext), R(0.95_ext), R(0.1_ext), R(0.9_ext));
  plot::OpenViewport(1);
  plot::DefineScale(1, R(0), R(10), R(0), R(100));
  plot::DrawAxes(R(0), R(0), R(1), R(10));
  plot::OpenViewport(2);
  plot::DefineLogScale(2, R(1), R(1000), R(-1), R(1), true, false);
  plot::DrawAxes(R(1), R(0), R(1), R(0.5_ext));
  plot::SelectScale(5);  // whatever is current, the click is read through the viewport's own
  const plot::ViewportEntry& one = plot::ViewportTable[1];
  const plot::ViewportEntry& two = plot::ViewportTable[2];
  struct Case {
    int x, y;
    bool hit;
    std::int16_t vNum;
    double wx, wy, tx, ty;  // the world point, within a pixel's worth
  };
  const double w1 = one.x2 - one.x1, h1 = one.y2 - one.y1;
  const Case cases[] = {
      {one.x1, one.y2, true, 1, 0, 0, 10 / w1, 100 / h1},
      {one.x2, one.y1, true, 1, 10, 100, 10 / w1, 100 / h1},
      {(one.x1 + one.x2) / 2, (one.y1 + one.y2) / 2, true, 1, 5, 50, 10 / w1, 100 / h1},
      {(two.x1 + two.x2) / 2, two.y1, true, 2, std::sqrt(1000.0), 1, 0.6, 0.01},
      {two.x2, two.y2, true, 2, 1000, -1, 15, 0.01},
      {(one.x2 + two.x1) / 2, 200, false, 0, 0, 0, 0, 0},  // between the two
      {5, 5, false, 0, 0, 0, 0, 0},                        // on the top bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    backend.QueueClick(c.x, c.y);
    std::int16_t vNum = -1;
    Real wx, wy;
    EXPECT_EQ(plot::ReadWorldClick(vNum, wx, wy), c.hit);
    EXPECT_TRUE(backend.QueueEmpty());
    EXPECT_EQ(ui::Display.CurrentScale, 5);
    if (!c.hit) continue;
    EXPECT_EQ(vNum, c.vNum);
    EXPECT_NEAR(wx.value(), c.wx, c.tx);
    EXPECT_NEAR(wy.value(), c.wy, c.ty);
  }
  // A key ends the wait with no point; the key waits for the program.
  backend.QueueKey('q');
  std::int16_t vNum = -1;
  Real wx, wy;
  EXPECT_FALSE(plot::ReadWorldClick(vNum, wx, wy));
  EXPECT_EQ(vNum, -1);
  EXPECT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'q');
}

// A legend takes the corner where it covers the fewest marks, or the corner asked for; each
// name stands in its series' colour, inside the box, clear of the tics along the edges.
TEST_F(LessonPlotTest, ALegendTakesTheEmptiestCornerOrTheOneAskedFor) {
  plot::Legend legend;
  plot::AddLegendItem(legend, "with drag", 14, 0);
  plot::AddLegendItem(legend, "vacuum", 12, '+');
  struct Case {
    std::int16_t asked, expected;
    std::initializer_list<Extended> x, y;  // marks in the other corners
  };
  const Case cases[] = {
      {plot::kLegendFewestMarks, plot::kLegendTopRight, {1, 1, 9}, {9, 1, 1}},
      {plot::kLegendFewestMarks, plot::kLegendTopLeft, {9, 1, 9}, {9, 1, 1}},
      {plot::kLegendFewestMarks, plot::kLegendBottomRight, {1, 9, 1}, {9, 9, 1}},
      {plot::kLegendFewestMarks, plot::kLegendBottomLeft, {1, 9, 9}, {9, 9, 1}},
      {plot::kLegendFewestMarks, plot::kLegendTopRight, {5}, {5}},   // all free: top right
      {plot::kLegendBottomLeft, plot::kLegendBottomLeft, {1}, {1}},  // asked, though marked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    UsePlotArea();
    platform::SetColor(10);
    plot::OpenViewport(1);
    plot::DefineScale(2, R(0), R(10), R(0), R(10));
    plot::DrawAxes(R(0), R(0), R(1), R(1));
    const DataVector x = Vector(c.x), y = Vector(c.y);
    platform::SetColor(14);
    for (int i = 1; i <= static_cast<int>(c.x.size()); ++i) {
      // a cluster of marks around each point
      for (int d = -3; d <= 3; ++d) {
        plot::PlotSymbol(x[i] + R(d) / R(10), y[i], '*');
        plot::PlotSymbol(x[i], y[i] + R(d) / R(10), '*');
      }
    }
    platform::SetColor(10);
    EXPECT_EQ(plot::DrawLegend(legend, c.asked), c.expected);
    const plot::ViewportEntry& v = plot::ViewportTable[1];
    const bool left = c.expected == plot::kLegendTopLeft || c.expected == plot::kLegendBottomLeft;
    const bool top = c.expected == plot::kLegendTopLeft || c.expected == plot::kLegendTopRight;
    const int midX = (v.x1 + v.x2) / 2, midY = (v.y1 + v.y2) / 2;
    std::vector<std::string> names;
    for (const platform::TextRun& run : platform::ScreenTextRuns(
             left ? v.x1 : midX, top ? v.y1 : midY, left ? midX : v.x2, top ? midY : v.y2)) {
      if (run.text != "*") names.push_back(run.text + "/" + std::to_string(run.ink));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"with drag/14", "+/12", "vacuum/12"}));
  }
}

// Grid lines at the tics (dotted, every third pixel, in the drawing colour), text at a world
// point, and error bars with their caps.
TEST_F(LessonPlotTest, GridTextAndErrorBarsStandWhereTheScalePutsThem) {
  UsePlotArea();
  platform::SetColor(10);
  plot::OpenViewport(1);
  plot::DefineScale(2, R(0), R(10), R(0), R(10));
  plot::DrawAxes(R(0), R(0), R(2), R(5));
  platform::SetColor(7);
  plot::DrawGrid();
  const plot::ViewportEntry& v = plot::ViewportTable[1];
  const platform::Framebuffer& screen = platform::Screen();
  const std::uint8_t back = static_cast<std::uint8_t>(ui::Display.ViewportBackColor);
  std::int16_t column, row;
  plot::WorldToPixel(R(4), R(5), column, row);
  for (int r = 30; r <= 60; ++r) {  // along the line at x = 4, clear of the tics
    EXPECT_EQ(screen.at(v.x1 + column, v.y1 + r), r % 3 == 0 ? 7 : back) << r;
  }
  for (int c = 30; c <= 60; ++c) {  // along the line at y = 5
    EXPECT_EQ(screen.at(v.x1 + c, v.y1 + row), c % 3 == 0 ? 7 : back) << c;
  }
  plot::WorldToPixel(R(5), R(5), column, row);  // none at x = 5, no tic there
  EXPECT_EQ(screen.at(v.x1 + column, v.y1 + 30), back);

  // Text at a world point: its left end there, centred on it vertically.
  platform::SetColor(15);
  plot::WorldText(R(1), R(9), "apex");
  plot::WorldToPixel(R(1), R(9), column, row);
  const std::vector<platform::TextRun> runs =
      platform::ScreenTextRuns(v.x1 + column, v.y1 + row - 4, v.x2, v.y1 + row - 4);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "apex");

  // Error bars: from y - h to y + h with a cap 7 pixels wide at each end inside the scale; a
  // bar cut at the top edge has no cap there.
  platform::SetColor(12);
  plot::PlotErrorBars(Vector({7, 3}), Vector({6, 9.5_ext}), Vector({1, -2}), 2);
  std::int16_t bottom, top;
  plot::WorldToPixel(R(7), R(5), column, bottom);
  plot::WorldToPixel(R(7), R(7), column, top);
  for (int r = top; r <= bottom; ++r) EXPECT_EQ(screen.at(v.x1 + column, v.y1 + r), 12) << r;
  EXPECT_NE(screen.at(v.x1 + column, v.y1 + top - 1), 12);
  for (int d = -3; d <= 3; ++d) {
    EXPECT_EQ(screen.at(v.x1 + column + d, v.y1 + top), 12) << d;
    EXPECT_EQ(screen.at(v.x1 + column + d, v.y1 + bottom), 12) << d;
  }
  EXPECT_NE(screen.at(v.x1 + column + 4, v.y1 + top), 12);
  plot::WorldToPixel(R(3), R(7.5_ext), column, bottom);
  EXPECT_EQ(screen.at(v.x1 + column, v.y1), 12) << "cut at the top edge";
  EXPECT_EQ(screen.at(v.x1 + column + 3, v.y1 + bottom), 12) << "the lower cap";
  EXPECT_NE(screen.at(v.x1 + column + 3, v.y1 + 1), 12) << "no cap at the edge";
}

// The slips of the plotting routines a program can go on after are warnings on standard
// error, once each; those it cannot are a stop with status 2.
TEST_F(LessonPlotTest, PlottingSlipsAreNamed) {
  UsePlotArea();
  plot::OpenViewport(1);
  const DataVector x = Vector({1, 2}), y = Vector({1, 2});
  const struct {
    std::function<void()> call;
    const char* line;
  } warnings[] = {
      {[&] { plot::PlotData(x, y, 500, '.'); },
       "warning: PlotData: 500 points; a DataVector holds 401: the first 401 are used"},
      {[&] { plot::PlotLine(x, y, -2); }, "warning: PlotLine: -2 points: none are used"},
      {[] { plot::PutLabel(5, "x (m)"); },
       "warning: PutLabel: position 5; positions 0 to 4: 'x (m)' not drawn"},
      {[] { plot::PutLabel(2, "Range and time of flight with and without drag"); },
       "warning: PutLabel: caption 'Range and time of flight with and without drag' has 46 "
       "characters; at position 2 viewport 1 holds 32: it reads 'Range and time of flight with "
       "an'"},
      {[] {
         plot::SelectScale(7);
         plot::DrawGrid();
       },
       "warning: DrawGrid: no axes were drawn through scale 7: no grid"},
  };
  for (const auto& w : warnings) testing_support::ExpectWarning(backend, w.call, w.line);
  // Once each.
  const std::size_t lines = backend.ErrorLines().size();
  plot::PlotData(x, y, 500, '.');
  EXPECT_EQ(backend.ErrorLines().size(), lines);
  plot::Legend full;
  for (int i = 0; i < plot::kMaxLegendItems; ++i) plot::AddLegendItem(full, "a", 15, 0);
  const struct {
    std::function<void()> call;
    const char* line;
  } stops[] = {
      {[] { plot::SetTicCount(1, 101, 0); },
       "error: SetTicCount: 101 intervals; 1 to 100, or 0 for the automatic choice"},
      {[] { plot::SetTicCount(21, 5, 5); }, "error: SetTicCount: scale 21; sNum 0 to 20"},
      {[] { plot::SetTicSpacing(1, R(1), R(-0.5_ext)); },
       "error: SetTicSpacing: tic size -0.5; above 0, or 0 for the automatic choice"},
      {[&] { plot::AddLegendItem(full, "b", 15, 0); },
       "error: AddLegendItem: item 9; a legend holds 1 to 8"},
      {[&] { plot::DrawLegend(full, 5); },
       "error: DrawLegend: corner 5; 0 (the fewest marks) or 1 to 4 (top left, top right, "
       "bottom left, bottom right)"},
      {[&] { plot::AutoScaleLog(-1, x, y, 2, true, true); },
       "error: AutoScaleLog: scale -1; sNum 0 to 20"},
  };
  for (const auto& s : stops) testing_support::ExpectStopOnSlip(backend, s.call, s.line);
}

}  // namespace
