// Data plotting and automatic scaling.
#include "screen/plot/plotting.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "plot_support.h"
#include "screen/plot/axes.h"

using platform::operator""_ext;

namespace {

using platform::DataVector;
using platform::Real;
using plot_test::Picture;
using plot_test::R;

DataVector Vector(std::initializer_list<platform::Extended> values) {
  DataVector v;
  int i = 1;
  for (platform::Extended value : values) v[i++] = R(value);
  return v;
}

class PlottingTest : public plot_test::PlotTest {
 protected:
  // Viewport 1 opened, scale 0 current: plots scale themselves.
  void SetUp() override {
    PlotTest::SetUp();
    UsePlotArea();
    plot::OpenViewport(1);
    plot::SelectScale(0);
  }
};

struct ScaleCase {
  std::initializer_list<platform::Extended> x;
  std::initializer_list<platform::Extended> y;
  platform::Extended xMin, xMax, yMin, yMax;
};

TEST_F(PlottingTest, AutomaticScalingRoundsTheRangesOutwardToPowersOfTen) {
  const ScaleCase cases[] = {
      {{-7.3_ext, 12.4_ext}, {2.5_ext, 7.25_ext}, -10, 20, 2, 8},
      {{3, 3, 3}, {3.5_ext, 3.5_ext, 3.5_ext}, 2, 4, 3, 4},  // widened only when empty
      {{0, 10}, {0, 10.5_ext}, 0, 10, 0, 20},
      {{-0.15_ext, 0.35_ext}, {-1234, -5}, -0.2_ext, 0.4_ext, -2000, 0},
  };
  for (const ScaleCase& c : cases) {
    DataVector x = Vector(c.x), y = Vector(c.y);
    plot::AutoScale(0, x, y, static_cast<std::int16_t>(c.x.size()));
    const plot::ScaleEntry& s = plot::ScaleTable[0];
    EXPECT_EQ(s.xMin, R(c.xMin)) << c.xMin;
    EXPECT_EQ(s.xMax, R(c.xMax)) << c.xMax;
    EXPECT_EQ(s.yMin, R(c.yMin)) << c.yMin;
    EXPECT_EQ(s.yMax, R(c.yMax)) << c.yMax;
    EXPECT_EQ(ui::Display.CurrentScale, 0);
  }
}

TEST_F(PlottingTest, AutomaticAxesCrossAtZeroOrAtTheLowerEnd) {
  DataVector x = Vector({-7.3_ext, 12.4_ext}), y = Vector({2.5_ext, 7.25_ext});
  plot::PlotData(x, y, 2, '.');
  // Scale -10..20 by -2..8 in 256 x 383 pixels: x = 0 is column 85, y = 2 the bottom row.
  const platform::Framebuffer& screen = platform::Screen();
  auto at = [&](int column, int row) { return screen.at(351 + column, 48 + row); };
  const std::uint8_t back = static_cast<std::uint8_t>(ui::Display.ViewportBackColor);
  EXPECT_EQ(at(85, 100), 15);  // the vertical axis at x = 0
  EXPECT_EQ(at(84, 100), back);
  EXPECT_EQ(at(86, 100), back);
  // x tics every 10 (columns 0, 85, 171, 256), none at 5 (column 128)
  EXPECT_EQ(at(171, 381), 15);
  EXPECT_EQ(at(128, 381), back);
  // y tics every 1: y = 3 is row 319
  EXPECT_EQ(at(2, 319), 15);
  EXPECT_EQ(at(2, 300), back);
}

TEST_F(PlottingTest, WithAScaleSelectedOnlyThePointsAreDrawn) {
  plot::DefineScale(1, R(-10), R(10), R(-10), R(10));
  std::vector<std::uint8_t> frame = Picture();
  DataVector x = Vector({0, 50}), y = Vector({0, -50});
  plot::PlotData(x, y, 2, '.');
  std::vector<std::uint8_t> actual = Picture();
  EXPECT_EQ(plot::ScaleTable[0].xMax, Real());  // scale 0 untouched

  plot::ClearGraphics();
  plot::OpenViewport(1);
  EXPECT_SAME_PICTURE(frame, Picture());
  platform::SetViewPort(351, 48, 607, 431, true);
  platform::SetTextJustify(platform::CenterText, platform::VCenterText);
  platform::OutTextXY(128, 192, ".");
  platform::OutTextXY(256, 383, ".");  // beyond the scale: on the corner, not dropped
  EXPECT_SAME_PICTURE(actual, Picture());
}

TEST_F(PlottingTest, PlottingLeavesTheViewportClippedAndTheJustificationLeftTop) {
  plot::DefineScale(1, R(-10), R(10), R(-10), R(10));
  platform::SetViewPort(0, 0, 639, 479, false);
  plot::PlotData(Vector({1}), Vector({1}), 1, '*');
  platform::ViewPortSettings port = platform::GetViewSettings();
  EXPECT_EQ(port.x1, 351);
  EXPECT_EQ(port.y2, 431);
  EXPECT_TRUE(port.clip);
  EXPECT_EQ(platform::GetTextSettings().horizontal, platform::LeftText);
  EXPECT_EQ(platform::GetTextSettings().vertical, platform::TopText);
}

TEST_F(PlottingTest, NoPointsButAxesFromElementOneWhenTheCountIsZero) {
  DataVector x = Vector({3, 100}), y = Vector({5, -100});
  plot::PlotData(x, y, 0, '.');
  std::vector<std::uint8_t> actual = Picture();
  const plot::ScaleEntry& s = plot::ScaleTable[0];
  EXPECT_EQ(s.xMin, R(2));
  EXPECT_EQ(s.xMax, R(4));
  EXPECT_EQ(s.yMin, R(4));
  EXPECT_EQ(s.yMax, R(6));

  plot::ClearGraphics();
  plot::OpenViewport(1);
  plot::AutoScale(0, x, y, 1);  // the same axes, and no point
  EXPECT_SAME_PICTURE(actual, Picture());
}

TEST_F(PlottingTest, CountsBeyondTheVectorsPlotTheirFourHundredAndOnePoints) {
  plot::DefineScale(1, R(0), R(500), R(0), R(500));
  DataVector x, y;
  for (int i = 1; i <= DataVector::kSize; ++i) x[i] = y[i] = Real::FromInt(i);
  plot::PlotData(x, y, 401, 'o');
  std::vector<std::uint8_t> all = Picture();
  for (std::int16_t n : {402, 500, 32767}) {
    plot::ClearGraphics();
    plot::OpenViewport(1);
    plot::PlotData(x, y, n, 'o');
    EXPECT_SAME_PICTURE(all, Picture()) << n;
  }
  plot::ClearGraphics();
  plot::OpenViewport(1);
  std::vector<std::uint8_t> frame = Picture();
  plot::PlotData(x, y, -3, 'o');
  EXPECT_SAME_PICTURE(frame, Picture());
}

// mended: a spread so small that it is widened (below 10^-6) once kept the tic size of the
// spread itself, so DrawAxes refused it with "Error in ticSize or Scale Selection" and a key,
// and drew no axes. The tic size now comes from the widened range: axes, no message, no key.
TEST_F(PlottingTest, ATinySpreadGetsAxesWithTheTicSizeOfItsWidenedRange) {
  DataVector x = Vector({1, 1.0000001_ext}), y = Vector({1, 1.0000001_ext});
  const std::vector<std::uint8_t> bar = plot_test::TopBar();
  plot::PlotData(x, y, 2, '+');  // no key is queued: a wait for one would end the test
  EXPECT_EQ(plot_test::TopBar(), bar) << "no message";
  const plot::ScaleEntry& s = plot::ScaleTable[0];
  EXPECT_EQ(s.xMin, R(0));  // 1 - 1 and 1.0000001 + 1 rounded out to the tic size 1
  EXPECT_EQ(s.xMax, R(3));
  // x labels 0 to 3 under the viewport, y labels left of it: the axes are drawn
  std::string labels;
  for (const platform::TextRun& run : platform::ScreenTextRuns(0, 431 + 6, 639, 431 + 13)) {
    labels += run.text + "|";
  }
  EXPECT_EQ(labels, "  0|  1|  2|  3|");
}

// Programs of their own on the library: axes asked for with a tic size the scale refuses,
// then points; once by the caller (DrawAxes, then PlotData on a chosen scale), once by
// automatic scaling of data with a tiny spread, in a viewport so low that its middle, taken in
// whole-screen coordinates, lies on the top bar. The message stands on the top bar and the
// points are drawn as if there had been none: in the viewport, clipped, in the caller's colour.
TEST_F(PlottingTest, PointsAfterTheTicSizeMessageLandInTheViewportInTheCallersColour) {
  struct Case {
    const char* what;
    bool automatic;
    std::int16_t viewport;
    std::initializer_list<platform::Extended> x, y;
  };
  const Case cases[] = {
      // corners and edges of the scale 0..25: the symbols' cells reach beyond the viewport
      {"DrawAxes, then PlotData",
       false,
       1,
       {0, 25, 0, 25, 12.5_ext, 3},
       {25, 25, 0, 0, 12.5_ext, 24}},
      {"automatic scaling asked for a tic size too small",
       true,
       3,
       {1, 1.0000001_ext, 1},
       {2, 2.0000001_ext, 2.0000001_ext}},
  };
  constexpr std::int16_t kCallersColour = 14;
  plot::DefineViewport(3, R(0.55_ext), R(0.95_ext), R(0.9_ext), R(0.95_ext));
  const int width = platform::Screen().width;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataVector x = Vector(c.x), y = Vector(c.y);
    const auto count = static_cast<std::int16_t>(c.x.size());
    auto drawFrame = [&](std::int16_t scale) {
      plot::ClearGraphics();
      platform::SetColor(10);
      plot::OpenViewport(c.viewport);
      plot::SelectScale(scale);
    };

    if (!c.automatic) plot::DefineScale(2, R(0), R(25), R(0), R(25));
    if (c.automatic) plot::SetTicSpacing(0, R(0.0001_ext), R(1));
    drawFrame(c.automatic ? 0 : 2);
    platform::SetColor(kCallersColour);
    backend.QueueKey(' ');
    if (!c.automatic) plot::DrawAxes(R(0), R(0), R(0.24_ext), R(1));
    plot::PlotData(x, y, count, '+');
    EXPECT_TRUE(backend.QueueEmpty());  // the message waited for its key
    const std::vector<std::uint8_t> shown = Picture();
    const plot::ViewportEntry& v = plot::ViewportTable[static_cast<std::size_t>(c.viewport)];

    // The same points on the frame alone, on the scale that was in use, then the message.
    const plot::ScaleEntry used = plot::ScaleTable[c.automatic ? 0 : 2];
    plot::DefineScale(2, used.xMin, used.xMax, used.yMin, used.yMax);
    drawFrame(2);
    const std::vector<std::uint8_t> frame = Picture();
    platform::SetColor(kCallersColour);
    plot::PlotData(x, y, count, '+');
    const std::vector<std::uint8_t> points = Picture();
    ui::ShowMessage(plot::kTicSizeMessage);
    EXPECT_SAME_PICTURE(Picture(), shown);

    // Every pixel the points changed is in the caller's colour and inside the viewport.
    int changed = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
      if (points[i] == frame[i]) continue;
      ++changed;
      const int column = static_cast<int>(i) % width, row = static_cast<int>(i) / width;
      EXPECT_EQ(points[i], kCallersColour) << column << ", " << row;
      EXPECT_TRUE(column >= v.x1 && column <= v.x2 && row >= v.y1 && row <= v.y2)
          << column << ", " << row;
    }
    EXPECT_GT(changed, 0);  // the points show
  }
}

TEST_F(PlottingTest, DataAtTheLimitsOfRealDoNotEndTheProgram) {
  Real big = platform::RealMax();
  DataVector x, y;
  x[1] = big;
  x[2] = -big;
  y[1] = R(1);
  y[2] = R(2);
  EXPECT_NO_THROW(plot::PlotData(x, y, 2, '.'));
  // No range can be rounded out: the extremes are the ends.
  EXPECT_EQ(plot::ScaleTable[0].xMin, -big);
  EXPECT_EQ(plot::ScaleTable[0].xMax, big);
  EXPECT_EQ(plot::ScaleTable[0].yMin, R(1));
  EXPECT_EQ(plot::ScaleTable[0].yMax, R(2));
}

}  // namespace
