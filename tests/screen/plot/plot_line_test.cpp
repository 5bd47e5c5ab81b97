// Line plots: points joined in the drawing colour through the current scale, each line clipped
// to the scale's rectangle so that what shows is the part of the line within it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/real_math.h"
#include "plot_support.h"
#include "screen/plot/axes.h"
#include "screen/plot/plotting.h"

namespace {

using platform::DataVector;
using platform::Real;
using plot_test::Picture;
using plot_test::R;

constexpr int kLineColor = 14;

using Point = std::pair<double, double>;

DataVector Xs(std::initializer_list<Point> points) {
  DataVector v;
  int i = 1;
  for (const Point& p : points) v[i++] = R(p.first);
  return v;
}

DataVector Ys(std::initializer_list<Point> points) {
  DataVector v;
  int i = 1;
  for (const Point& p : points) v[i++] = R(p.second);
  return v;
}

class PlotLineTest : public plot_test::PlotTest {
 protected:
  // The scattering program's plot area: viewport 1, scale 1 from -10 to 10 on both axes.
  void SetUp() override {
    PlotTest::SetUp();
    UsePlotArea();
  }

  // The viewport opened with its outline in white, the lines to come in yellow.
  static void FreshViewport() {
    platform::SetColor(15);
    plot::OpenViewport(1);
    plot::SelectScale(1);
    platform::SetColor(kLineColor);
  }

  // The expected picture: straight lines between the pixels of the given world points, which
  // all lie within the scale.
  static std::vector<std::uint8_t> Expected(const std::vector<std::pair<Point, Point>>& lines) {
    FreshViewport();
    for (const auto& [a, b] : lines) {
      std::int16_t c1, r1, c2, r2;
      plot::WorldToPixel(R(a.first), R(a.second), c1, r1);
      plot::WorldToPixel(R(b.first), R(b.second), c2, r2);
      platform::Line(c1, r1, c2, r2);
    }
    return Picture();
  }
};

struct ClipCase {
  const char* what;
  std::initializer_list<Point> points;
  std::vector<std::pair<Point, Point>> visible;  // the parts within the scale, worked out by hand
};

TEST_F(PlotLineTest, EachLineShowsThePartWithinTheScale) {
  const ClipCase cases[] = {
      {"wholly inside", {{-5, -5}, {5, 5}}, {{{-5, -5}, {5, 5}}}},
      {"out through the left edge", {{0, 0}, {-20, 10}}, {{{0, 0}, {-10, 5}}}},
      {"out through the right edge", {{0, 0}, {20, -10}}, {{{0, 0}, {10, -5}}}},
      {"out through the top edge", {{2, 0}, {6, 40}}, {{{2, 0}, {3, 10}}}},
      {"out through the bottom edge", {{-2, -2}, {-2, -30}}, {{{-2, -2}, {-2, -10}}}},
      {"in from the left, out at the right", {{-30, 0}, {30, 6}}, {{{-10, 2}, {10, 4}}}},
      {"in from the bottom, out at the top",
       {{-4, -30}, {4, 30}},
       {{{-4.0 / 3, -10}, {4.0 / 3, 10}}}},
      {"wholly beyond the right edge", {{11, 0}, {20, 5}}, {}},
      {"past a corner", {{6, 15}, {15, 6}}, {}},
      {"out and back in", {{0, 0}, {20, 0}, {0, 5}}, {{{0, 0}, {10, 0}}, {{10, 2.5}, {0, 5}}}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> expected = Expected(c.visible);
    FreshViewport();
    plot::PlotLine(Xs(c.points), Ys(c.points), static_cast<int>(c.points.size()));
    EXPECT_SAME_PICTURE(Picture(), expected);
  }
}

// Where the point-by-point clamping of WorldLine draws a line bent along the edge, the line
// plot draws nothing: a line wholly beyond the right edge leaves the viewport as it was.
TEST_F(PlotLineTest, NothingIsBentAlongAnEdge) {
  FreshViewport();
  const std::vector<std::uint8_t> empty = Picture();
  plot::WorldLine(R(11), R(0), R(20), R(5));
  EXPECT_NE(Picture(), empty) << "the clamped world line shows on the edge";
  FreshViewport();
  plot::PlotLine(Xs({{11, 0}, {20, 5}}), Ys({{11, 0}, {20, 5}}), 2);
  EXPECT_SAME_PICTURE(Picture(), empty);
}

TEST_F(PlotLineTest, CountsBelowTwo) {
  const struct {
    const char* what;
    std::initializer_list<Point> points;
    int n;
    std::vector<std::pair<Point, Point>> visible;
  } cases[] = {
      {"one point within the scale: one pixel", {{3, 4}, {9, 9}}, 1, {{{3, 4}, {3, 4}}}},
      {"one point beyond it: nothing", {{30, 4}, {0, 0}}, 1, {}},
      {"no points", {{3, 4}, {9, 9}}, 0, {}},
      {"a negative count", {{3, 4}, {9, 9}}, -5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> expected = Expected(c.visible);
    FreshViewport();
    plot::PlotLine(Xs(c.points), Ys(c.points), c.n);
    EXPECT_SAME_PICTURE(Picture(), expected);
  }
}

constexpr std::int16_t kPlot = 1, kFrameColor = 15, kPositionColor = 14, kVelocityColor = 11;

// The guide's example of line plots: two series over one scale, each in its own colour.
// [doc:line-plots]
// x = cos t and v = -sin t for t from 0 to 20 s, 401 points.
void FillSeries(DataVector& t, DataVector& x, DataVector& v) {
  const Real step = Real::Round(0.05_ext);
  for (int i = 1; i <= DataVector::kSize; ++i) {
    t[i] = Real::FromInt(i - 1) * step;
    x[i] = platform::Cos(t[i]);
    v[i] = -platform::Sin(t[i]);
  }
}

// One scale for both series, chosen by the program; then each line in its colour.
void DrawSeries(const DataVector& t, const DataVector& x, const DataVector& v) {
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::DefineScale(kPlot, Real(), Real::FromInt(20), Real::FromInt(-1), Real::FromInt(1));
  plot::DrawAxes(Real(), Real(), Real::FromInt(2), Real::Round(0.5_ext));
  plot::PutLabel(2, "x (m) and v (m/s) vs. t (s)");
  platform::SetColor(kPositionColor);
  plot::PlotLine(t, x, DataVector::kSize);
  platform::SetColor(kVelocityColor);
  plot::PlotLine(t, v, DataVector::kSize);
}
// [/doc]

// Several series, each in its own colour, over the same scale: where the two curves lie apart,
// each vertex shows in its series' colour, and the lines join them without gaps.
TEST_F(PlotLineTest, EachSeriesInTheColourSetBeforeIt) {
  DataVector t, x, v;
  FillSeries(t, x, v);
  DrawSeries(t, x, v);
  const plot::ViewportEntry& port = plot::ViewportTable[kPlot];
  const platform::Framebuffer& screen = platform::Screen();
  int apart = 0;
  for (int i = 1; i <= DataVector::kSize; ++i) {
    if (std::abs(x[i].value() - v[i].value()) < 0.2) continue;
    std::int16_t column, row;
    plot::WorldToPixel(t[i], x[i], column, row);
    EXPECT_EQ(screen.at(port.x1 + column, port.y1 + row), kPositionColor) << "x at " << i;
    plot::WorldToPixel(t[i], v[i], column, row);
    EXPECT_EQ(screen.at(port.x1 + column, port.y1 + row), kVelocityColor) << "v at " << i;
    ++apart;
  }
  EXPECT_GT(apart, 300);
  // A line, not points: every column of the plot holds a pixel of each series.
  std::int16_t first, last, row;
  plot::WorldToPixel(Real(), Real(), first, row);
  plot::WorldToPixel(R(20), Real(), last, row);
  for (int column = first; column <= last; ++column) {
    bool position = false, velocity = false;
    for (int r = port.y1; r <= port.y2; ++r) {
      position = position || screen.at(port.x1 + column, r) == kPositionColor;
      velocity = velocity || screen.at(port.x1 + column, r) == kVelocityColor;
    }
    EXPECT_TRUE(position && velocity) << "column " << column;
  }
}

// While scale 0 is current, the scale and the axes come from the data first, as for PlotData.
TEST_F(PlotLineTest, ScaleZeroScalesToTheDataFirst) {
  const auto points = {Point{-7.3, 2.5}, Point{12.4, 7.25}, Point{3, 4}};
  DataVector x = Xs(points), y = Ys(points);
  FreshViewport();
  plot::SelectScale(0);
  plot::PlotLine(x, y, 3);
  const std::vector<std::uint8_t> plotted = Picture();
  EXPECT_EQ(ui::Display.CurrentScale, 0);
  const plot::ScaleEntry s = plot::ScaleTable[0];
  EXPECT_EQ(s.xMin, R(-10));
  EXPECT_EQ(s.xMax, R(20));
  EXPECT_EQ(s.yMin, R(2));
  EXPECT_EQ(s.yMax, R(8));
  // The same picture: the axes of that scale drawn, then the lines through a fixed copy of it.
  FreshViewport();
  plot::SelectScale(0);
  plot::AutoScale(0, x, y, 3);
  plot::DefineScale(2, s.xMin, s.xMax, s.yMin, s.yMax);
  plot::PlotLine(x, y, 3);
  EXPECT_SAME_PICTURE(Picture(), plotted);
}

}  // namespace
