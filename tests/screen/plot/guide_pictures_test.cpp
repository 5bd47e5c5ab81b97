// The pictures of docs/LIBRARY.md's plots for a lesson, drawn by the guide's own fragments
// (the regions marked below, which the guide quotes word for word) on the VGA screen and
// compared pixel for pixel with docs/pictures/NAME.png. With SCATTER2D_UPDATE_GOLDEN=1 the
// pictures are written anew: look at each before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/png.h"
#include "platform/real_math.h"
#include "platform/services.h"
#include "plot_support.h"
#include "screen/plot/axes.h"
#include "screen/plot/legend.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"
#include "screen/plot/world_click.h"

namespace {

using platform::DataVector;
using platform::Real;
using platform::operator""_ext;

constexpr std::int16_t kPlot = 1;
constexpr std::int16_t kFrameColor = 10, kDataColor = 14, kOtherColor = 12, kGridColor = 7;

// [doc:auto-tics]
// The height of a ball thrown up at 12 m/s, 401 points over 2.5 s, on an automatic scale
// with at most 5 tic intervals along t (the heights' tics chosen as usual).
void DrawThrow() {
  const Real g = Real::Round(9.81_ext), v0 = Real::FromInt(12), dt = Real::Round(0.00625_ext);
  DataVector t, y;
  for (int i = 1; i <= DataVector::kSize; ++i) {
    t[i] = Real::FromInt(i - 1) * dt;
    y[i] = v0 * t[i] - g * t[i] * t[i] / Real::FromInt(2);
  }
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::SetTicCount(kPlot, 5, 0);
  plot::AutoScale(kPlot, t, y, DataVector::kSize);
  plot::PutLabel(2, "height y (m) vs. t (s)");
  platform::SetColor(kDataColor);
  plot::PlotLine(t, y, DataVector::kSize);
}
// [/doc]

// [doc:equal-units]
// An orbit of eccentricity 0.6 about the focus at the origin, r = p / (1 + e cos phi): drawn
// on equal units it is an ellipse as the eye sees one, and the circle of radius p round.
void DrawOrbit() {
  const Real p = Real::FromInt(2), e = Real::Round(0.6_ext);
  const Real step = Real::FromInt(2) * platform::Pi() / Real::FromInt(400);
  DataVector x, y, cx, cy;
  for (int i = 1; i <= DataVector::kSize; ++i) {
    const Real phi = Real::FromInt(i - 1) * step;
    const Real r = p / (Real::FromInt(1) + e * platform::Cos(phi));
    x[i] = r * platform::Cos(phi);
    y[i] = r * platform::Sin(phi);
    cx[i] = p * platform::Cos(phi);
    cy[i] = p * platform::Sin(phi);
  }
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::AutoScaleEqual(kPlot, x, y, DataVector::kSize);
  plot::PutLabel(2, "y (AU) vs. x (AU), equal units");
  platform::SetColor(kDataColor);
  plot::PlotLine(x, y, DataVector::kSize);
  platform::SetColor(kOtherColor);
  plot::PlotLine(cx, cy, DataVector::kSize);
}
// [/doc]

// [doc:log-axes]
// A power law y = 3 x^1.5 is a straight line on logarithmic axes; so are its measured points.
void DrawPowerLaw() {
  DataVector x, y;
  for (int i = 1; i <= 40; ++i) {
    x[i] = platform::Pow(Real::FromInt(10), Real::FromInt(i - 11) / Real::FromInt(10));
    y[i] = Real::FromInt(3) * platform::Pow(x[i], Real::Round(1.5_ext));
  }
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::AutoScaleLog(kPlot, x, y, 40, true, true);
  plot::PutLabel(2, "y vs. x, both logarithmic: slope 1.5");
  platform::SetColor(kDataColor);
  plot::PlotData(x, y, 40, '+');
}
// [/doc]

// [doc:legend]
// Two series on one scale, named in a legend in their colours: the legend takes the corner
// where it covers the fewest marks.
void DrawDampedAndFree() {
  const Real dt = Real::Round(0.05_ext), decay = Real::Round(0.15_ext);
  DataVector t, free, damped;
  for (int i = 1; i <= DataVector::kSize; ++i) {
    t[i] = Real::FromInt(i - 1) * dt;
    free[i] = platform::Cos(Real::FromInt(2) * t[i]);
    damped[i] = platform::Exp(-decay * t[i]) * free[i];
  }
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::DefineScale(kPlot, Real(), Real::FromInt(20), Real::Round(-1.5_ext), Real::Round(1.5_ext));
  plot::DrawAxes(Real(), Real(), Real::FromInt(2), Real::Round(0.5_ext));
  plot::PutLabel(2, "x (m) vs. t (s)");
  platform::SetColor(kOtherColor);
  plot::PlotLine(t, free, DataVector::kSize);
  platform::SetColor(kDataColor);
  plot::PlotData(t, damped, DataVector::kSize, '.');
  plot::Legend legend;
  plot::AddLegendItem(legend, "no damping", kOtherColor, 0);
  plot::AddLegendItem(legend, "damped, b = 0.3 kg/s", kDataColor, '.');
  platform::SetColor(kFrameColor);
  plot::DrawLegend(legend, plot::kLegendFewestMarks);
}
// [/doc]

// [doc:grid-text]
// Grid lines at the tics of the axes just drawn, and the top of the throw named at its point.
void DrawThrowWithGrid() {
  DrawThrow();
  platform::SetColor(kGridColor);
  plot::DrawGrid();
  const Real top = Real::FromInt(144) / (Real::FromInt(2) * Real::Round(9.81_ext));
  platform::SetColor(15);
  plot::WorldText(Real::FromInt(12) / Real::Round(9.81_ext), top, " top: 7.34 m");
}
// [/doc]

// [doc:error-bars]
// Counts of 12 bins of a histogram, each with its statistical error, the square root of the
// count, as a bar at the bin's middle: the steps of the histogram by PlotLine.
void DrawCounts() {
  const int counts[12] = {3, 9, 22, 41, 58, 66, 61, 45, 27, 13, 6, 2};
  DataVector middle, count, error, stepX, stepY;
  for (int i = 1; i <= 12; ++i) {
    middle[i] = Real::FromInt(10 * i - 5);
    count[i] = Real::FromInt(counts[i - 1]);
    error[i] = platform::Sqrt(count[i]);
    stepX[2 * i - 1] = Real::FromInt(10 * (i - 1));  // the bin's left edge
    stepX[2 * i] = Real::FromInt(10 * i);            // and its right edge, at its count
    stepY[2 * i - 1] = count[i];
    stepY[2 * i] = count[i];
  }
  platform::SetColor(kFrameColor);
  plot::OpenViewport(kPlot);
  plot::DefineScale(kPlot, Real(), Real::FromInt(120), Real(), Real::FromInt(80));
  plot::DrawAxes(Real(), Real(), Real::FromInt(10), Real::FromInt(10));
  plot::PutLabel(2, "counts per 10 degrees, with their errors");
  platform::SetColor(kDataColor);
  plot::PlotLine(stepX, stepY, 24);
  platform::SetColor(kOtherColor);
  plot::PlotErrorBars(middle, count, error, 12);
}
// [/doc]

// [doc:world-click]
// The student clicks points of the plot (its viewport and scale are the current ones): each
// is marked, its world coordinates written beside it. A key ends the reading; a click beside
// the plot is passed over.
void ShowClickedPoints() {
  std::int16_t vNum = 0;
  Real x, y;
  for (;;) {
    if (!plot::ReadWorldClick(vNum, x, y)) {
      if (platform::KeyPressed()) return;  // the key waits for the program
      continue;
    }
    platform::Text80 where(" (");
    where += ui::RealToText(x, 1, 2).view();
    where += ", ";
    where += ui::RealToText(y, 1, 2).view();
    where += ")";
    platform::SetColor(15);
    plot::WorldText(x, y, where);
    plot::PlotSymbol(x, y, '+');
  }
}
// [/doc]

class GuidePicturesTest : public plot_test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    plot::DefineViewport(kPlot, Real::Round(0.12_ext), Real::Round(0.95_ext), Real::Round(0.1_ext),
                         Real::Round(0.88_ext));
  }

  // The screen as docs/pictures/NAME.png shows it.
  void ExpectPicture(const std::string& name) {
    const std::string path = std::string(SCATTER2D_SOURCE_DIR) + "/docs/pictures/" + name;
    const char* update = std::getenv("SCATTER2D_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      std::string why;
      ASSERT_TRUE(platform::WritePng(platform::Screen(), path, &why)) << why;
      return;
    }
    platform::Framebuffer expected;
    std::string why;
    ASSERT_TRUE(platform::ReadPng(path, expected, &why)) << why;
    EXPECT_EQ(expected.width, platform::Screen().width);
    EXPECT_EQ(expected.height, platform::Screen().height);
    EXPECT_SAME_PICTURE(platform::Screen().pixels, expected.pixels) << " for " << name;
  }
};

TEST_F(GuidePicturesTest, EachFragmentDrawsItsPicture) {
  const struct {
    const char* name;
    void (*draw)();
  } pictures[] = {
      {"auto_tics.png", &DrawThrow},         {"equal_units.png", &DrawOrbit},
      {"log_axes.png", &DrawPowerLaw},       {"legend.png", &DrawDampedAndFree},
      {"grid_text.png", &DrawThrowWithGrid}, {"error_bars.png", &DrawCounts},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    testing_support::ResetEverything();
    plot::OpenGraphics();
    SetUp();
    p.draw();
    ExpectPicture(p.name);
  }
}

// The clicks of the picture: two points of the throw's plot, then a key.
TEST_F(GuidePicturesTest, ClickedPointsAreWrittenWhereTheyWereClicked) {
  DrawThrow();
  const plot::ViewportEntry& v = plot::ViewportTable[kPlot];
  std::int16_t column, row;
  plot::WorldToPixel(Real::Round(0.5_ext), Real::FromInt(5), column, row);
  backend.QueueClick(v.x1 + column, v.y1 + row);
  plot::WorldToPixel(Real::FromInt(2), Real::FromInt(2), column, row);
  backend.QueueClick(v.x1 + column, v.y1 + row);
  backend.QueueKey('q');
  ShowClickedPoints();
  EXPECT_EQ(platform::ReadKey(), 'q');
  ExpectPicture("world_click.png");
}

}  // namespace
