// Viewports, scales and the world-to-pixel mapping.
#include "screen/plot/viewport.h"

#include <functional>

#include "plot_support.h"
#include "screen/plot/plotting.h"
#include "screen/ui/topbar.h"
#include "support/slips.h"
#include "support/view.h"

using platform::operator""_ext;

namespace {

using platform::Real;
using plot::ScaleTable;
using plot::ViewportTable;
using plot_test::R;

// Adds nothing to PlotTest, whose SetUp starts graphics. Each test that needs the plot area calls
// UsePlotArea itself, so the tests of the definitions can begin without viewport 1 or scale 1
// defined.
class ViewportTest : public plot_test::PlotTest {};

// Fractions of the screen in DefineViewport's argument order, then the expected corners. The y
// fractions count upward from the bottom edge while rows count downward, so y1 comes from yHigh
// and y2 from yLow.
struct FractionCase {
  platform::Extended xLow, xHigh, yLow, yHigh;
  std::int16_t x1, y1, x2, y2;
};

TEST_F(ViewportTest, FractionsBecomePixelsOfThe640By480Screen) {
  const FractionCase cases[] = {
      {0.55_ext, 0.95_ext, 0.1_ext, 0.9_ext, 351, 48, 607, 431},
      {0.1_ext, 0.9_ext, 0.1_ext, 0.9_ext, 64, 48, 575, 431},
      {0.0_ext, 1.0_ext, 0.0_ext, 1.0_ext, 0, 0, 639, 479},
      {0.9_ext, 0.1_ext, 0.1_ext, 0.9_ext, 575, 48, 64, 431},  // reversed x is accepted as it is
      {-1e30_ext, 1e30_ext, -1e30_ext, 1e30_ext, -32768, -32768, 32767, 32767},  // saturated
  };
  for (const FractionCase& c : cases) {
    plot::DefineViewport(3, R(c.xLow), R(c.xHigh), R(c.yLow), R(c.yHigh));
    const plot::ViewportEntry& v = ViewportTable[3];
    EXPECT_EQ(v.x1, c.x1) << c.xLow;
    EXPECT_EQ(v.y1, c.y1) << c.yHigh;
    EXPECT_EQ(v.x2, c.x2) << c.xHigh;
    EXPECT_EQ(v.y2, c.y2) << c.yLow;
  }
}

// Scaling the largest Real up to pixels leaves Real's own range, so the conversion has to end at
// the 16-bit limits without raising an overflow. Because of the flip, the low y fraction -big
// saturates y2 at 32767 and the high one saturates y1 at -32768.
TEST_F(ViewportTest, FractionsAtTheLimitsOfRealSaturateInsteadOfFailing) {
  Real big = platform::RealMax();
  plot::DefineViewport(4, -big, big, -big, big);
  const plot::ViewportEntry& v = ViewportTable[4];
  EXPECT_EQ(v.x1, -32768);
  EXPECT_EQ(v.x2, 32767);
  EXPECT_EQ(v.y1, -32768);
  EXPECT_EQ(v.y2, 32767);
}

// Number 20 is the last one accepted. Its left edge is 0.1 * 639 = 63.9, rounded to 64, and the
// current viewport stays 0 because defining a viewport does not open it.
TEST_F(ViewportTest, DefiningAViewportLeavesTheCurrentOneAndNumber20IsAccepted) {
  plot::DefineViewport(20, R(0.1_ext), R(0.2_ext), R(0.3_ext), R(0.4_ext));
  EXPECT_EQ(ui::Display.CurrentViewport, 0);
  EXPECT_EQ(ViewportTable[20].x1, 64);
}

// The arguments run xMin, xMax, yMin, yMax; four different values make any mix-up of the fields
// show. Unlike DefineViewport, DefineScale also makes its entry current. SelectScale then accepts
// 5, a number inside the table that this test never defined.
TEST_F(ViewportTest, DefiningAScaleStoresItInItsOwnOrderAndSelectsIt) {
  plot::DefineScale(20, R(1), R(2), R(3), R(4));
  EXPECT_EQ(ui::Display.CurrentScale, 20);
  EXPECT_EQ(ScaleTable[20].xMin, R(1));
  EXPECT_EQ(ScaleTable[20].yMin, R(3));
  EXPECT_EQ(ScaleTable[20].xMax, R(2));
  EXPECT_EQ(ScaleTable[20].yMax, R(4));
  plot::SelectScale(5);
  EXPECT_EQ(ui::Display.CurrentScale, 5);
}

// The frame takes the drawing colour in force when the viewport is opened, so colour 10 is set
// first. Both corners belong to the viewport: columns 351 and 607 carry the frame, while their
// outer neighbours 350 and 608 keep colour 0.
TEST_F(ViewportTest, OpeningAViewportFillsAndFramesItWithClippingOn) {
  UsePlotArea();
  platform::SetColor(10);
  plot::OpenViewport(1);
  EXPECT_EQ(ui::Display.CurrentViewport, 1);
  EXPECT_EQ(testing_support::CurrentView(), (testing_support::View{351, 48, 607, 431, true}));
  const platform::Framebuffer& screen = platform::Screen();
  EXPECT_EQ(screen.at(351, 200), 10);  // frame
  EXPECT_EQ(screen.at(607, 431), 10);
  EXPECT_EQ(screen.at(400, 200), ui::Display.ViewportBackColor);  // inside
  EXPECT_EQ(screen.at(350, 200), 0);                              // outside
  EXPECT_EQ(screen.at(608, 200), 0);
}

// A program goes on drawing into a viewport after a message on the top bar: SelectViewport
// gives back the viewport as OpenViewport left it (current, clipped) without touching what is
// drawn in it.
TEST_F(ViewportTest, SelectingAViewportSetsItWithoutDrawing) {
  UsePlotArea();
  platform::SetColor(10);
  plot::OpenViewport(1);
  plot::DefineScale(1, R(0), R(1), R(0), R(1));
  platform::SetColor(14);
  plot::PlotSymbol(R(0.25_ext), R(0.5_ext), '+');
  ui::ShowMessage("computing ...");
  // A copy, not a reference, since the screen is drawn on further down and the earlier pixels are
  // still needed for comparison.
  const platform::Framebuffer before = platform::Screen();
  // Cleared by hand so that the next check can pass only if SelectViewport itself sets the number
  // again.
  ui::Display.CurrentViewport = 0;
  plot::SelectViewport(1);
  EXPECT_EQ(ui::Display.CurrentViewport, 1);
  EXPECT_EQ(testing_support::CurrentView(), (testing_support::View{351, 48, 607, 431, true}));
  EXPECT_EQ(platform::Screen().pixels, before.pixels) << "nothing drawn";
  // A point drawn now lands where it would have right after OpenViewport.
  platform::SetColor(14);
  plot::PlotSymbol(R(0.75_ext), R(0.5_ext), '+');
  std::int16_t column = 0, row = 0;
  // WorldToPixel counts from the viewport's corner, so screen positions add 351 and 48. Here 0.75
  // * 256 = 192 is screen column 543, and 0.5 * 383 = 191.5 rounds to 192, screen row 240. The
  // first symbol, at column 64 of the viewport, is well outside the 9 by 9 window searched below.
  plot::WorldToPixel(R(0.75_ext), R(0.5_ext), column, row);
  int lit = 0, litBefore = 0;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      lit += platform::Screen().at(351 + column + dx, 48 + row + dy) == 14;
      litBefore += before.at(351 + column + dx, 48 + row + dy) == 14;
    }
  }
  EXPECT_GT(lit, 4);
  EXPECT_EQ(litBefore, 0);
  // The diagonal starts at the viewport's corner and moves one row per column, so it meets the
  // right edge after 256 steps, at column 607, row 48 + 256 = 304. The next pixel, (608, 305),
  // must keep its old colour.
  platform::Line(0, 0, 2000, 2000);  // clipped at the viewport's right edge
  EXPECT_EQ(platform::Screen().at(607, 304), 14);
  EXPECT_EQ(platform::Screen().at(608, 305), before.at(608, 305));
  backend.QueueKey(' ');
  testing_support::ExpectStopOnSlip(
      backend, [] { plot::SelectViewport(21); },
      "error: SelectViewport: viewport 21; vNum 0 to 20");
}

struct MapCase {
  platform::Extended x, y;
  std::int16_t column, row;
};

// The plot area spans 256 columns and 383 rows. For (5, -5) the column is 15 / 20 * 256 = 192 and
// the row, counted from the top, is 15 / 20 * 383 = 287.25, rounded to 287. Values beyond the
// scale stop at its ends: (-20, 30) lands on the same pixel as (-10, 10).
TEST_F(ViewportTest, WorldPointsMapThroughTheScaleAndClampToItsEdges) {
  UsePlotArea();
  plot::OpenViewport(1);
  const MapCase cases[] = {
      {5, -5, 192, 287}, {10, -10, 256, 383}, {-10, 10, 0, 0},
      {-20, 30, 0, 0},   {0, 0, 128, 192},    {50, -50, 256, 383},
  };
  for (const MapCase& c : cases) {
    // No case expects -1, so an output left unwritten fails the comparison.
    std::int16_t column = -1, row = -1;
    plot::WorldToPixel(R(c.x), R(c.y), column, row);
    EXPECT_EQ(column, c.column) << c.x << ", " << c.y;
    EXPECT_EQ(row, c.row) << c.x << ", " << c.y;
  }
}

// A scale with its ends swapped is accepted but does not mirror the picture. Plain interpolation
// would put 0 halfway, at column 128; instead every value tried, inside or outside the range,
// lands at column 0 and row 383, the pixels of the minimum ends.
TEST_F(ViewportTest, ReversedScalesMapToTheFirstColumnAndTheBottomRow) {
  UsePlotArea();
  plot::OpenViewport(1);
  plot::DefineScale(2, R(10), R(-10), R(10), R(-10));
  for (platform::Extended v : {-20.0_ext, -3.0_ext, 0.0_ext, 7.0_ext, 20.0_ext}) {
    std::int16_t column = -1, row = -1;
    plot::WorldToPixel(R(v), R(v), column, row);
    EXPECT_EQ(column, 0) << v;
    EXPECT_EQ(row, 383) << v;
  }
}

// With both ranges zero there is nothing to divide by, and the mapping must still return a pixel.
// The row is 0 here, not the bottom row that a reversed scale gives.
TEST_F(ViewportTest, AScaleNeverDefinedMapsEverythingToTheCorner) {
  UsePlotArea();
  plot::OpenViewport(1);
  plot::SelectScale(7);  // never defined: both ranges 0
  std::int16_t column = -1, row = -1;
  plot::WorldToPixel(R(3), R(-4), column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
}

// From -big to big the range is twice the largest Real, so the mapping cannot hold it in a Real.
// The ends must still reach 256 and 383, and zero must still fall in the middle, at 256 / 2 = 128.
TEST_F(ViewportTest, AScaleAsWideAsRealAllowsStillMaps) {
  UsePlotArea();
  plot::OpenViewport(1);
  Real big = platform::RealMax();
  plot::DefineScale(2, -big, big, -big, big);  // the ranges themselves exceed Real
  std::int16_t column = -1, row = -1;
  plot::WorldToPixel(big, -big, column, row);
  EXPECT_EQ(column, 256);
  EXPECT_EQ(row, 383);
  plot::WorldToPixel(R(0), big, column, row);
  EXPECT_EQ(column, 128);
  EXPECT_EQ(row, 0);
}

// The number is padded to two characters, hence the two spaces before 1 and 3 and the single one
// before 21 and -1.
TEST_F(ViewportTest, MessagesOfTheDefinitionErrors) {
  EXPECT_EQ(plot::ViewportBoundsMessage(1).view(), "Error in definition of bounds of viewport  1");
  EXPECT_EQ(plot::ViewportNumberMessage(21).view(), "Error in viewport number 21.  vNum 0 to 20.");
  EXPECT_EQ(plot::ViewportNumberMessage(-1).view(), "Error in viewport number -1.  vNum 0 to 20.");
  EXPECT_EQ(plot::ScaleBoundsMessage(3).view(), "Error in definition of scale values for scale  3");
  EXPECT_EQ(plot::ScaleNumberMessage(21).view(), "Error in scale number 21.  sNum 0 to 20.");
}

struct FatalCase {
  const char* what;
  std::function<void()> call;
  const char* message;
};

// Each case but one breaks a single rule, using the unequal pair a and b wherever the arguments
// are meant to be valid. "bounds before number" breaks two, and the bounds message must win. These
// errors end the program with status 0 after a key.
TEST_F(ViewportTest, DefinitionAndSelectionErrorsAreFatalAndChangeNothing) {
  const Real a = R(0.2_ext), b = R(0.4_ext);
  const FatalCase cases[] = {
      {"viewport 21", [&] { plot::DefineViewport(21, a, b, a, b); },
       "Error in viewport number 21.  vNum 0 to 20."},
      {"viewport -1", [&] { plot::DefineViewport(-1, a, b, a, b); },
       "Error in viewport number -1.  vNum 0 to 20."},
      {"equal x fractions", [&] { plot::DefineViewport(1, a, a, a, b); },
       "Error in definition of bounds of viewport  1"},
      {"equal y fractions", [&] { plot::DefineViewport(2, a, b, b, b); },
       "Error in definition of bounds of viewport  2"},
      {"bounds before number", [&] { plot::DefineViewport(21, a, a, a, b); },
       "Error in definition of bounds of viewport 21"},
      {"scale 21", [&] { plot::DefineScale(21, a, b, a, b); },
       "Error in scale number 21.  sNum 0 to 20."},
      {"scale -1", [&] { plot::DefineScale(-1, a, b, a, b); },
       "Error in scale number -1.  sNum 0 to 20."},
      {"equal x ends", [&] { plot::DefineScale(3, b, b, a, b); },
       "Error in definition of scale values for scale  3"},
      {"equal y ends", [&] { plot::DefineScale(4, a, b, a, a); },
       "Error in definition of scale values for scale  4"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The preceding case ended its program with a message on the screen, so each case starts from
    // a fresh state with graphics opened again. The log is cleared after that, leaving in it only
    // what the call itself does.
    testing_support::ResetEverything();
    plot::OpenGraphics();
    backend.ClearLog();
    backend.QueueKey(' ');
    std::optional<int> status = testing_support::RunUntilEnd(c.call);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(backend.QueueEmpty());  // the key was waited for
    ASSERT_FALSE(backend.Log().empty());
    EXPECT_EQ(backend.Log().back(), "exit 0");
    plot_test::ExpectTopBarShows(c.message);
    EXPECT_EQ(ui::Display.CurrentViewport, 0);
    EXPECT_EQ(ui::Display.CurrentScale, 0);
    // Entry 0 is left out; entries 1 to 20 must still be zero, which shows that the refused
    // definition stored nothing.
    for (std::size_t i = 1; i < plot::kViewportCount; ++i) {
      EXPECT_EQ(ViewportTable[i].x2, 0) << i;
      EXPECT_EQ(ScaleTable[i].xMax, Real()) << i;
    }
  }
}

// The routines that only select or use a number, which the original did not check, stop the
// program at a number outside the tables: a slip of the program, named on standard error with
// status 2, no key waited for and nothing drawn.
TEST_F(ViewportTest, ANumberOutsideTheTablesStopsTheRoutinesThatUseIt) {
  const Real a = R(0.2_ext), b = R(0.4_ext);
  const struct {
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {[] { plot::OpenViewport(21); }, "error: OpenViewport: viewport 21; vNum 0 to 20"},
      {[] { plot::OpenViewport(-5); }, "error: OpenViewport: viewport -5; vNum 0 to 20"},
      {[] { plot::SelectScale(21); }, "error: SelectScale: scale 21; sNum 0 to 20"},
      {[] { plot::SelectScale(-1); }, "error: SelectScale: scale -1; sNum 0 to 20"},
      {[&] { plot::DefineLogScale(21, a, b, a, b, true, false); },
       "error: DefineLogScale: scale 21; sNum 0 to 20"},
      {[&] { plot::DefineEqualScale(-2, a, b, a, b); },
       "error: DefineEqualScale: scale -2; sNum 0 to 20"},
  };
  // The queued key must still be there after the stop, the reverse of the fatal definition errors
  // above, which consume theirs. The state is then rebuilt for the next case.
  for (const auto& c : cases) {
    backend.QueueKey(' ');
    testing_support::ExpectStopOnSlip(backend, c.call, c.line);
    EXPECT_FALSE(backend.QueueEmpty()) << "no key was waited for: " << c.line;
    backend.ClearLog();
    testing_support::ResetEverything();
    plot::OpenGraphics();
  }
}

// UsePlotArea first gives viewport 1 and scale 1 values other than zero, x1 = 351 and xMax = 10,
// so the zeros afterwards can only come from the reset.
TEST_F(ViewportTest, ResetClearsBothTables) {
  UsePlotArea();
  plot::ResetViewports();
  EXPECT_EQ(ViewportTable[1].x1, 0);
  EXPECT_EQ(ViewportTable[0].x2, 0);
  EXPECT_EQ(ScaleTable[1].xMax, Real());
}

}  // namespace
