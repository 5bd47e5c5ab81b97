// Axes, tic marks, tic labels and captions.
#include "screen/plot/axes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plot_support.h"
#include "screen/plot/plotting.h"
#include "support/canvas.h"
#include "support/ink_box.h"

using platform::operator""_ext;

namespace {

using platform::Real;
using plot_test::Picture;
using plot_test::R;

// Pixel columns and rows of the tic values -10, -8, ..., 10 through the scale -10..10 in the
// 256 x 383 viewport 1.
const std::int16_t kColumns[] = {0, 26, 51, 77, 102, 128, 154, 179, 205, 230, 256};
const std::int16_t kRows[] = {383, 345, 306, 268, 230, 192, 153, 115, 77, 38, 0};

class AxesTest : public plot_test::PlotTest {
 protected:
  // Viewport 1 opened and framed in colour 10, as the scattering program opens it.
  static void OpenPlotFrame() {
    platform::SetColor(10);
    plot::OpenViewport(1);
  }

  // Back to a blank screen with the frame alone, to draw the expected picture on.
  static void StartExpectedPicture() {
    plot::ClearGraphics();
    OpenPlotFrame();
    platform::SetViewPort(351, 48, 607, 431, true);
  }

  // x tic at column c: tic marks on the bottom and top edges (0.02 of the range long) and
  // its label centred below the bottom edge.
  static void ExpectedXTic(std::int16_t c, const char* label) {
    platform::SetViewPort(351, 48, 607, 431, true);
    platform::Line(c, 383, c, 375);
    platform::Line(c, 0, c, 8);
    platform::SetViewPort(351, 48, 607, 431, false);
    platform::SetTextJustify(platform::CenterText, platform::TopText);
    platform::OutTextXY(c, 389, label);
    platform::SetTextJustify(platform::LeftText, platform::TopText);
  }

  static void ExpectedYTic(std::int16_t r, const char* label) {
    platform::SetViewPort(351, 48, 607, 431, true);
    platform::Line(0, r, 5, r);
    platform::Line(256, r, 251, r);
    platform::SetViewPort(351, 48, 607, 431, false);
    platform::SetTextJustify(platform::RightText, platform::VCenterText);
    platform::OutTextXY(-5, r, label);
    platform::SetTextJustify(platform::LeftText, platform::TopText);
  }
};

TEST_F(AxesTest, TheScatteringPlotFrame) {
  UsePlotArea();
  OpenPlotFrame();
  plot::DrawAxes(R(0), R(0), R(2), R(2));
  std::vector<std::uint8_t> actual = Picture();
  platform::ViewPortSettings port = platform::GetViewSettings();
  EXPECT_FALSE(port.clip);  // the labels leave the viewport unclipped
  EXPECT_EQ(port.x1, 351);
  EXPECT_EQ(platform::GetTextSettings().horizontal, platform::LeftText);
  EXPECT_EQ(platform::GetTextSettings().vertical, platform::TopText);

  StartExpectedPicture();
  platform::Line(128, 0, 128, 383);
  platform::Line(0, 192, 256, 192);
  const char* xLabels[] = {"-10", " -8", " -6", " -4", " -2", "  0",
                           "  2", "  4", "  6", "  8", " 10"};
  const char* yLabels[] = {" -10", "  -8", "  -6", "  -4", "  -2", "   0",
                           "   2", "   4", "   6", "   8", "  10"};
  for (int i = 0; i < 11; ++i) {
    ExpectedXTic(kColumns[i], xLabels[i]);
    ExpectedYTic(kRows[i], yLabels[i]);
  }
  EXPECT_SAME_PICTURE(actual, Picture());
}

TEST_F(AxesTest, ACrossingPointLeftOfTheScalePutsTheAxisAndItsTicsOnTheEdge) {
  UsePlotArea();
  plot::DefineScale(2, R(0), R(10), R(0), R(10));
  OpenPlotFrame();
  plot::DrawAxes(R(-5), R(0), R(1), R(-1));  // no y tics
  std::vector<std::uint8_t> actual = Picture();

  StartExpectedPicture();
  platform::Line(0, 0, 0, 383);
  platform::Line(0, 383, 256, 383);
  for (const char* label : {" -5", " -4", " -3", " -2", " -1"}) ExpectedXTic(0, label);
  const char* labels[] = {"  0", "  1", "  2", "  3", "  4", "  5",
                          "  6", "  7", "  8", "  9", " 10"};
  for (int i = 0; i < 11; ++i) ExpectedXTic(kColumns[i], labels[i]);
  EXPECT_SAME_PICTURE(actual, Picture());
}

TEST_F(AxesTest, ATicSizeOfZeroOrBelowGivesTheAxisLineAlone) {
  UsePlotArea();
  OpenPlotFrame();
  plot::DrawAxes(R(0), R(0), R(0), R(-2));
  std::vector<std::uint8_t> actual = Picture();
  StartExpectedPicture();
  platform::Line(128, 0, 128, 383);
  platform::Line(0, 192, 256, 192);
  EXPECT_SAME_PICTURE(actual, Picture());
  EXPECT_EQ(plot_test::TopBar(), std::vector<std::uint8_t>(plot_test::TopBar().size(), 0));
}

TEST_F(AxesTest, ExactlyOneHundredIntervalsPass) {
  UsePlotArea();
  plot::DefineScale(2, R(0), R(25), R(0), R(25));
  OpenPlotFrame();
  std::vector<std::uint8_t> frame = Picture();
  plot::DrawAxes(R(0), R(0), R(0.25_ext), R(0.25_ext));  // no key queued: a wait would throw
  EXPECT_NE(Picture(), frame);
  EXPECT_EQ(plot_test::TopBar(), std::vector<std::uint8_t>(plot_test::TopBar().size(), 0));
}

TEST_F(AxesTest, MoreThanOneHundredIntervalsOnEitherAxisShowTheMessageAndDrawNothing) {
  struct Case {
    platform::Extended xTicSize, yTicSize;
  };
  for (Case c : {Case{0.24_ext, 1}, Case{1, 0.24_ext}}) {
    testing_support::ResetEverything();
    plot::OpenGraphics();
    UsePlotArea();
    plot::DefineScale(2, R(0), R(25), R(0), R(25));
    OpenPlotFrame();
    std::vector<std::uint8_t> frame = Picture();
    backend.QueueKey(' ');
    std::optional<int> status = testing_support::RunUntilEnd(
        [&] { plot::DrawAxes(R(0), R(0), R(c.xTicSize), R(c.yTicSize)); });
    EXPECT_EQ(status, std::nullopt);  // not fatal
    EXPECT_TRUE(backend.QueueEmpty());
    plot_test::ExpectTopBarShows(plot::kTicSizeMessage);
    std::size_t barEnd = plot_test::TopBar().size();
    std::vector<std::uint8_t> now = Picture();
    EXPECT_TRUE(std::equal(frame.begin() + static_cast<std::ptrdiff_t>(barEnd), frame.end(),
                           now.begin() + static_cast<std::ptrdiff_t>(barEnd)))
        << c.xTicSize << " " << c.yTicSize;
  }
}

TEST_F(AxesTest, AWalkWhoseSpacingCannotMoveTheValueStops) {
  UsePlotArea();
  Real far = R(1e15_ext);  // a Real's last place here is 1024: adding 100 changes nothing
  plot::DefineScale(2, far, far + R(4096), R(0), R(10));
  OpenPlotFrame();
  std::vector<std::uint8_t> frame = Picture();
  plot::DrawAxes(far, R(0), R(100), R(1));
  EXPECT_NE(Picture(), frame);
}

TEST_F(AxesTest, AWalkFromFarOutsideTheScaleReachesItOrIsCutAfterItsStepLimit) {
  // A bottom tic of x = 5 stands at the viewport's middle column, 2 % of its height tall.
  const int middle = 351 + 128, bottom = 431;
  const platform::Framebuffer& screen = platform::Screen();
  UsePlotArea();
  plot::DefineScale(2, R(0), R(10), R(0), R(10));

  // 5000 steps on the left edge, then the tics 0 to 10 in place.
  OpenPlotFrame();
  plot::DrawAxes(R(-5000), R(0), R(1), R(-1));
  EXPECT_EQ(screen.at(middle, bottom - 2), 10);

  // 10^9 steps would never end in reasonable time: the walk stops on the edge.
  OpenPlotFrame();
  plot::DrawAxes(R(-1e9_ext), R(0), R(1), R(-1));
  EXPECT_EQ(screen.at(351, bottom - 2), 10);
  EXPECT_EQ(screen.at(middle, bottom - 2), ui::Display.ViewportBackColor);
}

struct LabelCase {
  platform::Extended t, ticSize;
  const char* x;
  const char* y;
};

TEST(TicLabelText, FollowsTheTicSize) {
  const LabelCase cases[] = {
      {0, 2, "  0", "   0"},
      {-2, 2, " -2", "  -2"},
      {-10, 2, "-10", " -10"},
      {10, 2, " 10", "  10"},
      {10, 10, " 10", "  10"},
      // (a spacing of 10.5 needs a decimal, so that its tics read 10.5, 21.0, 31.5)
      {21, 10.5_ext, "21.0", "21.0"},
      // Longer than five characters: the power-of-ten form, not a cut that shows another
      // value (once "-1000" and "12345").
      {-10000, 1000, "-1E4", "-1E4"},
      {123456, 100000, " 1E5", " 1E5"},
      {0.5_ext, 0.5_ext, "0.5", " 0.5"},
      {-0.2_ext, 0.1_ext, "-0.2", "-0.2"},
      {0.05_ext, 0.05_ext, "0.05", "0.05"},
      {0.002_ext, 0.001_ext, "0.002", "0.002"},
      // Below 0.001 three decimals would read 0.000 for every small tic: a whole number of
      // the power of ten at or below the size instead, where it fits five characters.
      {0.0004_ext, 0.0001_ext, "4E-4", "4E-4"},
      {0, 0.00001_ext, "  0", "   0"},
      {0.00003_ext, 0.00001_ext, "3E-5", "3E-5"},
      {-0.00002_ext, 0.00001_ext, "-2E-5", "-2E-5"},
      {0.0001_ext, 0.00001_ext, "1E-4", "1E-4"},
      {0.000012_ext, 0.000001_ext, "12E-6", "12E-6"},
      {0.0015_ext, 0.0005_ext, "15E-4", "15E-4"},
      {1e-12_ext, 1e-12_ext, "1E-12", "1E-12"},
      // Where it does not fit, the three decimals stay where they fit, and a text too long
      // for them is rounded to the digits that fit (once cut to "-0.00").
      {-0.000012_ext, 0.000001_ext, "-1E-5", "-1E-5"},
      {1.25_ext, 0.0000001_ext, "1.250", "1.250"},
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(plot::XTicLabelText(R(c.t), R(c.ticSize)).view(), c.x) << c.t << " by " << c.ticSize;
    EXPECT_EQ(plot::YTicLabelText(R(c.t), R(c.ticSize)).view(), c.y) << c.t << " by " << c.ticSize;
  }
}

// Labels of large values, and of others whose fixed-point text is longer than five characters:
// never cut so that they show another value. Those that fit stay as they were.
TEST(TicLabelText, LongLabelsShowTheirValueInThePowerOfTenForm) {
  const LabelCase cases[] = {
      {400000000, 100000000, " 4E8", " 4E8"},
      {-300000000, 100000000, "-3E8", "-3E8"},
      {12000000, 1000000, "12E6", "12E6"},
      {100000, 10000, " 1E5", " 1E5"},
      {110000, 10000, "11E4", "11E4"},
      {-50000, 10000, "-5E4", "-5E4"},
      {50000, 10000, "50000", "50000"},  // fits: unchanged
      {99999, 1, "99999", "99999"},      // fits: unchanged
      {1.5e38_ext, 1e37_ext, "15E37", "15E37"},
      {-0.005_ext, 0.001_ext, "-5E-3", "-5E-3"},
      {-0.001_ext, 0.001_ext, "-1E-3", "-1E-3"},
      // Too many digits for five characters: rounded to those that fit, never cut.
      {-1.5e38_ext, 1e37_ext, "-2E38", "-2E38"},
      {123456789, 1, "123E6", "123E6"},
      {123.46_ext, 0.01_ext, "123.5", "123.5"},
      {-12.345_ext, 0.001_ext, "-12.3", "-12.3"},
      {-0.12345_ext, 0.00001_ext, "-0.12", "-0.12"},
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(plot::XTicLabelText(R(c.t), R(c.ticSize)).view(), c.x) << c.t << " by " << c.ticSize;
    EXPECT_EQ(plot::YTicLabelText(R(c.t), R(c.ticSize)).view(), c.y) << c.t << " by " << c.ticSize;
  }
}

// Data up to 4e8 scaled automatically: the x labels read 0 to 4E8, not 0 to 40000.
TEST_F(AxesTest, LargeDataGetsLabelsOfTheirOwnMagnitude) {
  platform::DataVector x, y;
  x[1] = R(0);
  x[2] = R(400000000);
  y[1] = R(0);
  y[2] = R(1);
  plot::DefineViewport(2, R(0.2_ext), R(0.9_ext), R(0.2_ext), R(0.8_ext));
  plot::OpenViewport(2);
  plot::AutoScale(0, x, y, 2);
  const plot::ViewportEntry& v = plot::ViewportTable[2];
  std::int16_t column, row;
  plot::WorldToPixel(R(400000000), R(0), column, row);
  testing_support::Canvas expected = testing_support::Canvas::OfScreen();
  // " 4E8" centred under the last tic, 6 pixels below the bottom edge.
  const int left = v.x1 + column - 16;
  expected.Fill(left, v.y1 + row + 6, left + 31, v.y1 + row + 13, 0);
  expected.Text(left, v.y1 + row + 6, " 4E8", platform::GetColor());
  EXPECT_EQ(testing_support::Difference(expected, left, v.y1 + row + 6, left + 31, v.y1 + row + 13),
            "same");
}

struct PlaceCase {
  std::uint8_t position;
  std::int16_t direction;
  std::int16_t column, row;
};

TEST_F(AxesTest, CaptionsStandAtFivePlacesAroundTheViewport) {
  // b = 639 div 30 = 21; the viewport is 256 wide and 383 high. The caption left of the
  // viewport stands clear of the widest y tic labels (five characters, from column -45): its
  // 8-pixel column ends 2 pixels before them, centred on -51 (once -2b = -42, over them).
  const PlaceCase cases[] = {
      {0, platform::VertDir, -51, 191},  {1, platform::VertDir, 277, 191},
      {2, platform::HorizDir, 128, -21}, {3, platform::HorizDir, 128, 404},
      {4, platform::HorizDir, 128, 21},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    plot::ClearGraphics();
    UsePlotArea();
    plot::OpenViewport(1);
    std::vector<std::uint8_t> frame = Picture();
    plot::PutLabel(c.position, "y vs. x");
    std::vector<std::uint8_t> actual = Picture();
    EXPECT_NE(actual, frame);
    platform::TextSettings text = platform::GetTextSettings();
    EXPECT_EQ(text.direction, platform::HorizDir);
    EXPECT_EQ(text.horizontal, platform::LeftText);
    EXPECT_EQ(text.vertical, platform::TopText);

    plot::ClearGraphics();
    plot::OpenViewport(1);
    platform::SetViewPort(351, 48, 607, 431, false);
    platform::SetTextJustify(platform::CenterText, platform::VCenterText);
    platform::SetTextStyle(0, c.direction, 1);
    platform::OutTextXY(c.column, c.row, "y vs. x");
    EXPECT_SAME_PICTURE(actual, Picture());
  }
}

// Captions stay on the screen, and clear of the tic labels (and of the top bar) where the
// viewport leaves room; where it leaves none, the screen wins. Each caption is drawn alone in
// yellow on the cleared screen, its box then compared with where the labels stand.
TEST_F(AxesTest, CaptionsStayOnTheScreenAndClearOfTheTicLabels) {
  struct Case {
    const char* what;
    std::uint8_t position;
    platform::Extended xLow, xHigh, yLow, yHigh;
    int minLeft, maxRight, minTop, maxBottom;  // where the caption's ink must lie
  };
  // The viewports' pixels: x = fraction * 639 rounded, y = (1 - fraction) * 479 rounded.
  const Case cases[] = {
      // x1 = 351: the y labels reach from 306 to 345; the caption ends 2 pixels before them.
      {"left, room for it", 0, 0.55_ext, 0.95_ext, 0.1_ext, 0.9_ext, 0, 303, 0, 479},
      // x1 = 32: no room left of the labels; the caption stays on the screen.
      {"left, at the screen's edge", 0, 0.05_ext, 0.5_ext, 0.1_ext, 0.9_ext, 0, 639, 0, 479},
      // x2 = 620: once 641, off the screen.
      {"right, the viewport ending at 0.97", 1, 0.6_ext, 0.97_ext, 0.55_ext, 0.9_ext, 621, 639, 0,
       479},
      {"right, room for it", 1, 0.1_ext, 0.5_ext, 0.55_ext, 0.9_ext, 321, 639, 0, 479},
      // y1 = 5: the caption would stand above the screen; it stays on it.
      {"above, the viewport at the top", 2, 0.6_ext, 0.97_ext, 0.5_ext, 0.99_ext, 0, 639, 0, 479},
      // y1 = 38: once at row 17, in the top bar (rows 0 to 20); now below it, above the viewport.
      {"above, under the top bar", 2, 0.6_ext, 0.97_ext, 0.5_ext, 0.92_ext, 0, 639, 21, 37},
      // y2 = 474: the x labels reach row 487, off the screen; the caption stays on it.
      {"below, the viewport at the bottom", 3, 0.6_ext, 0.97_ext, 0.01_ext, 0.5_ext, 0, 639, 0,
       479},
      // y2 = 431: x labels on rows 437 to 444; the caption below them.
      {"below, room for it", 3, 0.6_ext, 0.97_ext, 0.1_ext, 0.5_ext, 0, 639, 447, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plot::ClearGraphics();
    plot::DefineViewport(3, R(c.xLow), R(c.xHigh), R(c.yLow), R(c.yHigh));
    ui::Display.CurrentViewport = 3;
    platform::SetColor(14);
    plot::PutLabel(c.position, "E (J) vs. t (s)");
    const testing_support::Box ink = testing_support::BoxOf(14);
    ASSERT_FALSE(ink.empty()) << "the caption shows";
    EXPECT_GE(ink.left, c.minLeft);
    EXPECT_LE(ink.right, c.maxRight);
    EXPECT_GE(ink.top, c.minTop);
    EXPECT_LE(ink.bottom, c.maxBottom);
    // The whole caption: 15 characters of 8 pixels along its direction, nothing cut away.
    const int along = c.position <= 1 ? ink.bottom - ink.top : ink.right - ink.left;
    EXPECT_GT(along, 8 * 14) << "no character lost off the screen";
  }
}

TEST_F(AxesTest, ACaptionAtAnUndefinedPlaceDrawsNothing) {
  UsePlotArea();
  plot::OpenViewport(1);
  platform::SetTextJustify(platform::RightText, platform::BottomText);
  platform::SetTextStyle(0, platform::VertDir, 2);
  std::vector<std::uint8_t> frame = Picture();
  plot::PutLabel(5, "nowhere");
  plot::PutLabel(255, "nowhere");
  EXPECT_SAME_PICTURE(frame, Picture());
  platform::TextSettings text = platform::GetTextSettings();
  EXPECT_EQ(text.direction, platform::HorizDir);
  EXPECT_EQ(text.size, 1);
  EXPECT_EQ(text.horizontal, platform::LeftText);
  EXPECT_EQ(text.vertical, platform::TopText);
}

TEST_F(AxesTest, AWorldLineIsClampedToTheScale) {
  UsePlotArea();
  plot::OpenViewport(1);
  platform::SetColor(14);
  plot::WorldLine(R(-50), R(0), R(50), R(0));
  const platform::Framebuffer& screen = platform::Screen();
  EXPECT_EQ(screen.at(351 + 1, 48 + 192), 14);
  EXPECT_EQ(screen.at(351 + 255, 48 + 192), 14);
}

}  // namespace
