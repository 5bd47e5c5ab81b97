// The graphics library seen through its framebuffer: start-up on each adapter, the colour
// mapping of the smaller modes, viewports and clipping, the drawing operations and the font.
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture.h"
#include "support/ink_box.h"

namespace {

using namespace platform;

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

using testing_support::Box;
using testing_support::BoxOf;

class GraphTest : public testing_support::HeadlessTest {
 protected:
  // Starts graphics as a program would: detection, then InitGraph.
  void Start(Adapter adapter = Adapter::kVGA) {
    // The adapter has to be chosen before InitGraph, because kDetect picks the driver from the
    // adapter it finds.
    backend.SetAdapter(adapter);
    // InitGraph writes the driver it started back into its argument, so these have to be
    // variables, not constants.
    std::int16_t driver = kDetect, mode = 0;
    InitGraph(driver, mode, "");
    // Reading the result also clears it, so a later GraphResult() in the test reports only what
    // came after the start. A failed ASSERT here leaves Start() alone; the calling test still runs
    // on.
    ASSERT_EQ(GraphResult(), grOk);
  }

  // Takes screen coordinates, not viewport ones: with a viewport at (100, 50), the pixel drawn at
  // (0, 0) is read as At(100, 50).
  static int At(int x, int y) { return Screen().at(x, y); }

  // Every pixel of the screen that is not colour 0.
  static PixelSet Lit() {
    // A pixel drawn in a colour that the mode maps to 0 is missing from this set, just as an
    // untouched one is.
    PixelSet lit;
    const Framebuffer& s = Screen();
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (s.at(x, y) != 0) lit.insert({x, y});
    return lit;
  }

  // The whole screen back to colour 0; the viewport stays as it was.
  static void Blank() {
    // ClearViewPort blanks only the current viewport, so the viewport is widened to the whole
    // screen for the call and then put back. Tests that blank between drawings rely on their
    // viewport still being in force afterwards.
    const ViewPortSettings v = GetViewSettings();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    ClearViewPort();
    SetViewPort(v.x1, v.y1, v.x2, v.y2, v.clip);
  }

  // The pixels a text lights, drawn alone on a blank screen.
  static PixelSet TextPixels(int x, int y, std::string_view text) {
    // Blanking leaves colour, text style and justification alone, so the caller's settings shape
    // the text. The current colour must not show as 0, or the returned set is empty.
    Blank();
    OutTextXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
    return Lit();
  }

  static PixelSet Shifted(const PixelSet& pixels, int dx, int dy) {
    PixelSet out;
    for (auto [x, y] : pixels) out.insert({x + dx, y + dy});
    return out;
  }
};

// ---- start-up ----

TEST_F(GraphTest, DetectionStartsEachAdapterInItsBestMode) {
  // The largest coordinates are one less than the size: 639 and 479 mean 640 by 480. The xasp
  // values agree with height / width * 4/3 * 10000, rounded: 200 / 640 * 4/3 gives 4167, and 348 /
  // 720 * 4/3 gives 6444.
  struct Case {
    Adapter adapter;
    std::int16_t driver, mode;
    int maxX, maxY, colors;
    std::uint16_t xasp;
  };
  const Case cases[] = {
      {Adapter::kVGA, 9, 2, 639, 479, 16, 10000}, {Adapter::kEGA, 3, 1, 639, 349, 16, 7292},
      {Adapter::kEGA64, 4, 1, 639, 349, 4, 7292}, {Adapter::kCGA, 1, 4, 639, 199, 2, 4167},
      {Adapter::kMCGA, 2, 5, 639, 479, 2, 10000}, {Adapter::kHercules, 7, 0, 719, 347, 2, 6444},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    // Leaving graphics closes the display, so the DisplayOpen() check below can only be satisfied
    // by this case's own InitGraph.
    RestoreCrtMode();
    testing_support::ResetEverything();
    backend.SetAdapter(c.adapter);
    std::int16_t driver = 0, mode = 0;
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    // DetectGraph has left a real driver number here. Without putting kDetect back, InitGraph
    // would take it as a chosen driver and its own detection would go untested.
    driver = kDetect;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(driver, c.driver);
    EXPECT_TRUE(GraphicsActive());
    EXPECT_TRUE(backend.DisplayOpen());
    EXPECT_EQ(GetMaxX(), c.maxX);
    EXPECT_EQ(GetMaxY(), c.maxY);
    EXPECT_EQ(ColorCount(), c.colors);
    std::uint16_t xasp = 0, yasp = 0;
    GetAspectRatio(xasp, yasp);
    EXPECT_EQ(xasp, c.xasp);
    EXPECT_EQ(yasp, 10000);
    EXPECT_TRUE(Lit().empty());
  }
}

// Moves the settings away from their defaults and then starts graphics a second time without
// leaving it first. A setting that survived the second InitGraph would show up in one of the
// checks below.
TEST_F(GraphTest, StartAppliesTheDefaults) {
  Start();
  SetColor(3);
  SetFillStyle(SolidFill, 4);
  SetTextStyle(0, VertDir, 2);
  SetTextJustify(CenterText, BottomText);
  SetViewPort(10, 10, 20, 20, false);
  std::int16_t driver = kVGA, mode = 2;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  const ViewPortSettings v = GetViewSettings();
  EXPECT_EQ(v.x1, 0);
  EXPECT_EQ(v.y1, 0);
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 479);
  EXPECT_TRUE(v.clip);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetFillSettings().pattern, SolidFill);
  EXPECT_EQ(GetFillSettings().color, 15);
  const TextSettings t = GetTextSettings();
  EXPECT_EQ(t.font, 0);
  EXPECT_EQ(t.direction, HorizDir);
  EXPECT_EQ(t.size, 1);
  EXPECT_EQ(t.horizontal, LeftText);
  EXPECT_EQ(t.vertical, TopText);
}

// Covers starts that succeed, drivers the adapter cannot show, unknown driver numbers and modes
// out of range for their driver. An adapter may run an older driver, as VGA does with kCGA, and
// the screen then takes that driver's size.
TEST_F(GraphTest, InitGraphWithAChosenDriverAndMode) {
  struct Case {
    Adapter adapter;
    std::int16_t driver, mode;
    std::int16_t result;
    int width, height;
  };
  const Case cases[] = {
      {Adapter::kVGA, kCGA, 4, grOk, 640, 200},
      {Adapter::kVGA, kCGA, 0, grOk, 320, 200},
      {Adapter::kVGA, kEGA, 1, grOk, 640, 350},
      {Adapter::kVGA, kEGA64, 1, grOk, 640, 350},
      {Adapter::kVGA, kMCGA, 4, grOk, 640, 200},
      {Adapter::kVGA, kVGA, 0, grOk, 640, 200},
      {Adapter::kEGA, kCGA, 4, grOk, 640, 200},
      {Adapter::kHercules, kHercMono, 0, grOk, 720, 348},
      {Adapter::kVGA, kHercMono, 0, grNotDetected, 0, 0},  // VGA cannot show Hercules
      {Adapter::kCGA, kVGA, 2, grNotDetected, 0, 0},       // nor CGA the newer ones
      {Adapter::kEGA, kMCGA, 5, grNotDetected, 0, 0},
      {Adapter::kHercules, kCGA, 4, grNotDetected, 0, 0},
      {Adapter::kVGA, 5, 0, grInvalidDriver, 0, 0},
      {Adapter::kVGA, -3, 0, grInvalidDriver, 0, 0},
      {Adapter::kVGA, kVGA, 3, grInvalidMode, 0, 0},
      {Adapter::kVGA, kCGA, 5, grInvalidMode, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.driver << "/" << c.mode);
    RestoreCrtMode();
    testing_support::ResetEverything();
    backend.SetAdapter(c.adapter);
    std::int16_t driver = c.driver, mode = c.mode;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), c.result);
    EXPECT_EQ(GraphicsActive(), c.result == grOk);
    EXPECT_EQ(backend.DisplayOpen(), c.result == grOk);
    // On failure the error code replaces the driver number, so a caller has to set the variable
    // again before it retries.
    EXPECT_EQ(driver, c.result == grOk ? c.driver : c.result);
    // A refused start must leave a screen of 0 by 0, not the size of the mode that was asked for.
    EXPECT_EQ(Screen().width, c.width);
    EXPECT_EQ(Screen().height, c.height);
  }
}

// The missing adapter is reported in two ways: DetectGraph puts the code into the driver variable,
// while InitGraph also makes it available through GraphResult().
TEST_F(GraphTest, NoGraphicsHardwareFailsWithItsText) {
  backend.SetAdapter(Adapter::kNone);
  std::int16_t driver = 0, mode = 0;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, grNotDetected);
  driver = kDetect;
  InitGraph(driver, mode, "");
  // Kept in a variable because the read clears the code: a second GraphResult() would give grOk,
  // and the message check would look up the wrong text.
  const std::int16_t result = GraphResult();
  EXPECT_EQ(result, grNotDetected);
  EXPECT_STREQ(GraphErrorMsg(result), "Graphics hardware not detected");
  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(backend.DisplayOpen());
}

// The first read after a failure returns the code and the second returns grOk. A program therefore
// has to store the result if it needs it twice.
TEST_F(GraphTest, GraphResultIsResetByReading) {
  backend.SetAdapter(Adapter::kCGA);
  std::int16_t driver = kVGA, mode = 2;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_EQ(GraphResult(), grOk);
  driver = kCGA, mode = 4;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GraphResult(), grOk);
}

// The length check catches a code whose text is blank or only a stub; the last check catches two
// neighbouring codes sharing one fallback text.
TEST_F(GraphTest, ErrorTextsExistForEveryCode) {
  for (std::int16_t code : {grOk, grNoInitGraph, grNotDetected, grFileNotFound, grInvalidDriver,
                            grNoLoadMem, grInvalidMode}) {
    EXPECT_GT(std::string(GraphErrorMsg(code)).size(), 3u) << code;
  }
  EXPECT_STRNE(GraphErrorMsg(grInvalidMode), GraphErrorMsg(grInvalidDriver));
}

// The path belongs to the latest InitGraph call, so the second call must replace what the first
// one recorded. By then driver holds the detected number, so the second call is a start with a
// chosen driver.
TEST_F(GraphTest, TheDriverDirectoryIsRecorded) {
  std::int16_t driver = kDetect, mode = 0;
  InitGraph(driver, mode, "C:\\TP\\BGI");
  EXPECT_EQ(GraphDriverPath(), "C:\\TP\\BGI");
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphDriverPath(), "");
}

// RestoreCrtMode closes the display but leaves the framebuffer readable. The second bar covers
// both sample points, so a drawing call that still took effect would turn (15, 15) from 4 to 5 and
// (50, 50) from 0 to 5.
TEST_F(GraphTest, TextModeKeepsThePictureAndDrawsNothing) {
  Start();
  SetFillStyle(SolidFill, 4);
  Bar(10, 10, 20, 20);
  RestoreCrtMode();
  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(backend.DisplayOpen());
  EXPECT_EQ(At(15, 15), 4);
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, 100, 100);
  EXPECT_EQ(At(15, 15), 4);
  EXPECT_EQ(At(50, 50), 0);
}

// Unlike RestoreCrtMode, ResetGraph drops the picture, and the screen becomes 0 wide. The
// generation must go up rather than start again from zero, so that code comparing it with an
// earlier value sees the change.
TEST_F(GraphTest, ResetGoesBackToNoGraphics) {
  Start(Adapter::kEGA);
  const std::uint64_t before = DrawGeneration();
  ResetGraph();
  EXPECT_FALSE(GraphicsActive());
  EXPECT_EQ(Screen().width, 0);
  EXPECT_GT(DrawGeneration(), before);
  EXPECT_EQ(GetTextSettings().size, 1);
  EXPECT_EQ(GetColor(), 15);
}

// With no backend set, the adapter comes from a stored value that starts as kVGA, that
// SetInstalledAdapter changes and that ResetGraph puts back. Once a backend is set, its own
// adapter is the one reported.
TEST_F(GraphTest, DetectionWithoutABackendFindsTheInstalledAdapter) {
  platform::SetBackend(nullptr);
  EXPECT_EQ(InstalledAdapter(), Adapter::kVGA);
  SetInstalledAdapter(Adapter::kHercules);
  std::int16_t driver = 0, mode = 0;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, kHercMono);
  ResetGraph();
  EXPECT_EQ(InstalledAdapter(), Adapter::kVGA);
  // The fixture's backend has to be put back before its adapter can be seen through
  // InstalledAdapter().
  platform::SetBackend(&backend);
  backend.SetAdapter(Adapter::kMCGA);
  EXPECT_EQ(InstalledAdapter(), Adapter::kMCGA);
}

// ---- colours ----

TEST_F(GraphTest, TwoColourModeMapsByBrightness) {
  backend.SetAdapter(Adapter::kCGA);
  std::int16_t driver = kCGA, mode = 4;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 199);
  // The order of the numbers is not the order of brightness: 7 maps to 15, while 8 maps to 0 like
  // the dark colours 1 to 6.
  const int expected[16] = {0, 0, 0, 0, 0, 0, 0, 15, 0, 15, 15, 15, 15, 15, 15, 15};
  for (int c = 0; c < 16; ++c) {
    PutPixel(static_cast<std::int16_t>(c), 5, static_cast<std::int16_t>(c));
    EXPECT_EQ(At(c, 5), expected[c]) << c;
  }
}

// Colours 1 to 6 share 1, 7 stays itself, 8 falls to 0 and 9 to 15 become 15. Drawing with Bar
// sends the mapping through the fill colour, where the two-colour test sends it through PutPixel.
TEST_F(GraphTest, FourColourModeMapsToBlackBlueGreyWhite) {
  Start(Adapter::kEGA64);
  const int expected[16] = {0, 1, 1, 1, 1, 1, 1, 7, 0, 15, 15, 15, 15, 15, 15, 15};
  for (int c = 0; c < 16; ++c) {
    SetFillStyle(SolidFill, static_cast<std::int16_t>(c));
    // A bar with equal corners is a single pixel. Spacing them two apart leaves a gap, so no bar
    // touches its neighbour's pixel.
    Bar(static_cast<std::int16_t>(2 * c), 0, static_cast<std::int16_t>(2 * c), 0);
    EXPECT_EQ(At(2 * c, 0), expected[c]) << c;
  }
}

// Two different colours can map to the same one and make text vanish. In the four-colour mode 10
// on 8 becomes 15 on 0 and stays visible, while 8 on 0 would be 0 on 0.
TEST_F(GraphTest, ThePicturesStayReadableInTheSmallerModes) {
  // foreground on background as the program draws them
  const std::pair<int, int> pairs[] = {
      {15, 1},  // labels and message text on the blue screen and bar
      {15, 0},  // field text in a black field, button text on a low-resolution button
      {0, 15},  // a field under the cursor
      {10, 8},  // plot frame and axes on the viewport
      {10, 0},  // the same with the low-resolution viewport colour
      {14, 8},  // trajectory dots
      {14, 0},
  };
  for (Adapter adapter : {Adapter::kCGA, Adapter::kEGA64, Adapter::kHercules, Adapter::kMCGA}) {
    testing_support::ResetEverything();
    // DisplayColor answers for the mode in force, so graphics must be started on each adapter
    // before the pairs are compared.
    Start(adapter);
    for (auto [fg, bg] : pairs) {
      EXPECT_NE(DisplayColor(fg), DisplayColor(bg)) << fg << " on " << bg;
    }
  }
}

// ---- viewports and clipping ----

TEST_F(GraphTest, DrawingIsRelativeToTheViewport) {
  Start();
  SetViewPort(100, 50, 199, 149, true);
  // Viewport corners are inclusive: 100 to 199 is 100 pixels wide, so (99, 99) is the last point
  // inside and lands on (199, 149).
  PutPixel(0, 0, 12);
  PutPixel(99, 99, 13);
  EXPECT_EQ(At(100, 50), 12);
  EXPECT_EQ(At(199, 149), 13);
  EXPECT_EQ(Lit().size(), 2u);
}

TEST_F(GraphTest, ClippingOnKeepsDrawingInsideTheViewport) {
  Start();
  SetViewPort(100, 100, 199, 149, true);
  SetColor(14);
  Line(-50, 40, 200, 40);  // crosses both side edges on row 140
  SetFillStyle(SolidFill, 3);
  Bar(-10, -10, 30, 30);  // crosses the top-left corner
  EXPECT_EQ(BoxOf(14), (Box{100, 140, 199, 140, 100}));
  EXPECT_EQ(BoxOf(3), (Box{100, 100, 130, 130, 31 * 31}));
}

TEST_F(GraphTest, ClippingOffLetsDrawingLeaveTheViewportButNotTheScreen) {
  Start();
  SetViewPort(100, 100, 199, 149, false);
  SetColor(14);
  Line(-50, 20, 200, 20);
  SetFillStyle(SolidFill, 3);
  Bar(-10, -10, 30, 30);
  Line(-200, 0, 900, 0);  // beyond both screen edges
  // row 120 from 50 to 300 but where the bar (90 to 130) covers it, and row 100 across the
  // whole screen
  EXPECT_EQ(BoxOf(14), (Box{0, 100, 639, 120, 251 - 41 + 640}));
  EXPECT_EQ(At(50, 120), 14);
  EXPECT_EQ(At(300, 120), 14);
  EXPECT_EQ(At(301, 120), 0);
  EXPECT_EQ(At(49, 120), 0);
  EXPECT_EQ(BoxOf(3), (Box{90, 90, 130, 130, 41 * 41 - 41}));  // but its row 100, under the line
}

TEST_F(GraphTest, AViewportWithItsCornersReversedClipsToTheSameRectangle) {
  Start();
  SetViewPort(200, 100, 100, 150, true);  // left corner given second
  SetFillStyle(SolidFill, 2);
  Bar(0, 0, -100, 50);
  const Box bar{100, 100, 200, 150, 101 * 51};
  EXPECT_EQ(BoxOf(2), bar);
  Bar(10, 0, 20, 10);  // right of the origin: outside the rectangle
  EXPECT_EQ(BoxOf(2), bar);
}

TEST_F(GraphTest, ClearViewPortBlanksOnlyTheViewport) {
  Start();
  SetFillStyle(SolidFill, 6);
  Bar(0, 0, 639, 479);
  SetViewPort(10, 20, 29, 49, false);
  ClearViewPort();
  EXPECT_EQ(BoxOf(0), (Box{10, 20, 29, 49, 20 * 30}));
}

// ---- lines, bars, polygons, ellipses ----

TEST_F(GraphTest, LinesIncludeBothEndsAndDoNotDependOnDirection) {
  Start();
  SetColor(15);
  const int lines[][4] = {{10, 10, 30, 17}, {5, 40, 9, 90}, {50, 50, 50, 50}, {70, 20, 40, 35}};
  for (const auto& l : lines) {
    Blank();
    Line(static_cast<std::int16_t>(l[0]), static_cast<std::int16_t>(l[1]),
         static_cast<std::int16_t>(l[2]), static_cast<std::int16_t>(l[3]));
    const PixelSet forward = Lit();
    Blank();
    Line(static_cast<std::int16_t>(l[2]), static_cast<std::int16_t>(l[3]),
         static_cast<std::int16_t>(l[0]), static_cast<std::int16_t>(l[1]));
    EXPECT_EQ(Lit(), forward);
    EXPECT_TRUE(forward.count({l[0], l[1]}));
    EXPECT_TRUE(forward.count({l[2], l[3]}));
    // One pixel for each step along the longer axis, both ends included: (10, 10) to (30, 17)
    // gives max(20, 7) + 1 = 21. More would mean doubled corners, fewer a gap.
    const std::size_t steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1;
    EXPECT_EQ(forward.size(), steps);
  }
}

TEST_F(GraphTest, RectangleIsAnOutlineAndBarAFillWithoutOne) {
  Start();
  SetColor(10);
  Rectangle(20, 10, 10, 30);  // corners in either order
  const Box outline{10, 10, 20, 30, 2 * 11 + 2 * 19};
  EXPECT_EQ(BoxOf(10), outline);
  EXPECT_EQ(At(15, 20), 0);
  SetFillStyle(SolidFill, 4);
  Bar(60, 40, 50, 30);
  EXPECT_EQ(BoxOf(4), (Box{50, 30, 60, 40, 11 * 11}));
  EXPECT_EQ(BoxOf(10), outline);
}

TEST_F(GraphTest, Bar3DDrawsTheFrontAndTheDepthFaces) {
  Start();
  SetColor(15);
  SetFillStyle(SolidFill, 1);
  Bar3D(10, 20, 50, 40, 3, true);
  EXPECT_EQ(At(30, 30), 1);  // front filled
  for (Pixel p : {Pixel{10, 20}, {50, 20}, {10, 40}, {50, 40}, {30, 20}, {50, 30}}) {
    EXPECT_EQ(At(p.first, p.second), 15) << p.first << "," << p.second;  // outline
  }
  // right face: up and right from the lower right corner, then up the back edge
  for (Pixel p : {Pixel{51, 39}, {52, 38}, {53, 37}, {53, 27}, {53, 17}}) {
    EXPECT_EQ(At(p.first, p.second), 15) << p.first << "," << p.second;
  }
  // top face: up and right from the upper left corner, then along the back edge
  for (Pixel p : {Pixel{11, 19}, {12, 18}, {13, 17}, {30, 17}, {51, 19}, {52, 18}}) {
    EXPECT_EQ(At(p.first, p.second), 15) << p.first << "," << p.second;
  }
  EXPECT_EQ(At(30, 18), 0);  // the faces are not filled
  EXPECT_EQ(At(52, 30), 0);
  // the front's outline, then the right face (3 diagonal, 20 up the back) and the top face
  // (3 diagonal, 39 along the back, 2 of the diagonal from the upper right corner)
  EXPECT_EQ(BoxOf(15), (Box{10, 17, 53, 40, 2 * 41 + 2 * 19 + 3 + 20 + 3 + 39 + 2}));

  Blank();
  Bar3D(10, 20, 50, 40, 3, false);  // no top face
  EXPECT_EQ(At(30, 17), 0);
  EXPECT_EQ(At(11, 19), 0);
  EXPECT_EQ(At(53, 17), 15);
  EXPECT_EQ(At(51, 39), 15);
}

TEST_F(GraphTest, Bar3DAcrossTheTopOfTheScreenKeepsWhatIsVisible) {
  Start();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
  SetColor(15);
  SetFillStyle(SolidFill, 1);
  Bar3D(90, -2, 170, 14, 3, true);  // a button of the low-resolution top bar
  // the front's two sides on rows 0 to 14 and its bottom edge; of the right face, 3 diagonal
  // and 11 up the back to row 0; the top face is above the screen
  EXPECT_EQ(BoxOf(15), (Box{90, 0, 173, 14, 15 + 15 + 79 + 3 + 11}));
  EXPECT_EQ(BoxOf(1), (Box{91, 0, 169, 13, 79 * 14}));
}

TEST_F(GraphTest, DrawPolyIsAnOpenPolyline) {
  Start();
  SetColor(9);
  const PointType points[] = {{10, 10}, {30, 10}, {30, 30}};
  DrawPoly(3, points);
  EXPECT_EQ(At(20, 10), 9);
  EXPECT_EQ(At(30, 20), 9);
  EXPECT_EQ(At(20, 20), 0);  // the closing diagonal is not drawn
  EXPECT_EQ(BoxOf(9), (Box{10, 10, 30, 30, 21 + 20}));
}

TEST_F(GraphTest, FillPolyFillsInsideAndOutlinesInTheCurrentColour) {
  Start();
  SetViewPort(100, 100, 300, 300, true);
  SetColor(10);
  SetFillStyle(SolidFill, 8);
  const PointType square[] = {{0, 0}, {0, 40}, {60, 40}, {60, 0}};  // as a viewport is opened
  FillPoly(4, square);
  EXPECT_EQ(BoxOf(10), (Box{100, 100, 160, 140, 2 * 61 + 2 * 39}));
  EXPECT_EQ(BoxOf(8), (Box{101, 101, 159, 139, 59 * 39}));

  Blank();
  const PointType triangle[] = {{0, 0}, {40, 40}, {0, 40}};
  FillPoly(3, triangle);
  EXPECT_EQ(At(110, 130), 8);   // inside
  EXPECT_EQ(At(130, 110), 0);   // beyond the hypotenuse
  EXPECT_EQ(At(120, 120), 10);  // on it
  EXPECT_EQ(At(140, 140), 10);  // a corner
  for (int y = 101; y < 140; ++y) {
    EXPECT_EQ(At(100, y), 10);
    EXPECT_EQ(At(y, y), 10);
    for (int x = 101; x < y; ++x) EXPECT_EQ(At(x, y), 8) << x << "," << y;
  }
}

TEST_F(GraphTest, AFieldBoxCoversItsCellsExactly) {
  Start();
  SetColor(7);
  SetFillStyle(SolidFill, 7);
  // a box of five cells at column 27, row 8 of the input screen
  const PointType box[] = {{210, 141}, {210, 160}, {250, 160}, {250, 141}, {210, 141}};
  DrawPoly(5, box);
  FillPoly(5, box);
  EXPECT_EQ(BoxOf(7), (Box{210, 141, 250, 160, 41 * 20}));
}

TEST_F(GraphTest, FillPolyOnOneVerticalLineDrawsJustThatLine) {
  Start();
  SetColor(15);
  SetFillStyle(SolidFill, 0);
  // an empty field's box: all five points on one column
  const PointType box[] = {{40, 21}, {40, 40}, {40, 40}, {40, 21}, {40, 21}};
  DrawPoly(5, box);
  FillPoly(5, box);
  EXPECT_EQ(BoxOf(15), (Box{40, 21, 40, 40, 20}));
  EXPECT_EQ(Lit().size(), 20u);
}

TEST_F(GraphTest, FillEllipseIsFilledOutlinedAndSymmetric) {
  Start();
  SetColor(15);
  SetFillStyle(SolidFill, 4);
  struct Case {
    int rx, ry;
  };
  for (Case c : {Case{20, 10}, Case{8, 8}, Case{16, 8}, Case{3, 12}, Case{10, 1}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.rx << "x" << c.ry);
    Blank();
    const int cx = 100, cy = 100;
    FillEllipse(cx, cy, static_cast<std::int16_t>(c.rx), static_cast<std::int16_t>(c.ry));
    const PixelSet lit = Lit();
    Box box;
    for (auto [x, y] : lit) {
      box.Add(x, y);
      // mirrored in both axes, and the same colour there
      EXPECT_EQ(At(2 * cx - x, y), At(x, y));
      EXPECT_EQ(At(x, 2 * cy - y), At(x, y));
    }
    EXPECT_EQ(box.Sides(), (Box{cx - c.rx, cy - c.ry, cx + c.rx, cy + c.ry}));
    for (Pixel p : {Pixel{cx - c.rx, cy}, {cx + c.rx, cy}, {cx, cy - c.ry}, {cx, cy + c.ry}}) {
      EXPECT_EQ(At(p.first, p.second), 15);  // the extreme points are outline
    }
    EXPECT_EQ(At(cx, cy), 4);
    // each row is one unbroken run with the outline colour at both ends
    for (int y = box.top; y <= box.bottom; ++y) {
      int first = -1, last = -1;
      for (int x = box.left; x <= box.right; ++x) {
        if (At(x, y) == 0) continue;
        if (first < 0) first = x;
        last = x;
      }
      ASSERT_GE(first, 0);
      for (int x = first; x <= last; ++x) EXPECT_NE(At(x, y), 0);
      EXPECT_EQ(At(first, y), 15);
      EXPECT_EQ(At(last, y), 15);
    }
  }
}

TEST_F(GraphTest, FillEllipseWithAZeroRadiusIsALineOrAPoint) {
  Start();
  SetColor(11);
  SetFillStyle(SolidFill, 4);
  FillEllipse(50, 50, 0, 6);
  EXPECT_EQ(BoxOf(11), (Box{50, 44, 50, 56, 13}));
  EXPECT_EQ(Lit().size(), 13u);
  Blank();
  FillEllipse(50, 50, 5, 0);
  EXPECT_EQ(BoxOf(11), (Box{45, 50, 55, 50, 11}));
  Blank();
  FillEllipse(50, 50, 0, 0);
  EXPECT_EQ(Lit(), (PixelSet{{50, 50}}));
}

// ---- text ----

TEST_F(GraphTest, TextSizeIsEightPixelsPerCharacterTimesTheSize) {
  Start();
  EXPECT_EQ(TextWidth("Hello"), 40);
  EXPECT_EQ(TextHeight("Hello"), 8);
  SetTextStyle(0, HorizDir, 3);
  EXPECT_EQ(TextWidth("Hello"), 120);
  EXPECT_EQ(TextHeight("Hello"), 24);
  EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(GraphTest, JustificationPlacesTheTextBox) {
  Start();
  SetColor(15);
  const PixelSet reference = TextPixels(200, 100, "AB");  // left, top: the box starts there
  // An empty reference would equal any other empty set when shifted, and the comparisons below
  // would prove nothing.
  ASSERT_FALSE(reference.empty());
  for (auto [x, y] : reference) {
    EXPECT_TRUE(x >= 200 && x < 216 && y >= 100 && y < 108);
  }
  struct Case {
    std::int16_t horizontal, vertical;
    // The given point becomes the left edge, middle or right edge of the box, so the shifts are 0,
    // half or all of its size, subtracted.
    int dx, dy;  // where the box moves, for "AB": 16 wide, 8 high
  };
  const Case cases[] = {
      {LeftText, TopText, 0, 0},         {CenterText, TopText, -8, 0},
      {RightText, TopText, -16, 0},      {LeftText, VCenterText, 0, -4},
      {CenterText, VCenterText, -8, -4}, {RightText, VCenterText, -16, -4},
      {LeftText, BottomText, 0, -8},     {CenterText, BottomText, -8, -8},
      {RightText, BottomText, -16, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical);
    SetTextJustify(c.horizontal, c.vertical);
    EXPECT_EQ(TextPixels(200, 100, "AB"), Shifted(reference, c.dx, c.dy));
  }
  // an odd length centres with the half width cut down
  SetTextJustify(LeftText, TopText);
  const PixelSet abc = TextPixels(200, 100, "ABC");
  SetTextJustify(CenterText, VCenterText);
  // "ABC" is 24 wide and 8 high, so centring moves it by 12 and 4.
  EXPECT_EQ(TextPixels(200, 100, "ABC"), Shifted(abc, -12, -4));
}

TEST_F(GraphTest, TextIsDrawnInTheCurrentColourOverWhatIsThere) {
  Start();
  SetFillStyle(SolidFill, 1);
  Bar(0, 0, 100, 20);
  SetColor(14);
  OutTextXY(10, 5, "H");
  int glyph = 0;
  for (int y = 5; y < 13; ++y) {
    for (int x = 10; x < 18; ++x) {
      // The highest bit of a glyph row is its leftmost pixel: column 10 tests 0x80 and column 17
      // tests 0x01. Where the bit is clear the bar's colour 1 must still show, since text paints
      // no background.
      const bool lit = (GlyphRow('H', y - 5) & (0x80 >> (x - 10))) != 0;
      EXPECT_EQ(At(x, y), lit ? 14 : 1) << x << "," << y;
      glyph += lit;
    }
  }
  // Without this, a blank glyph would match an untouched bar and pass.
  EXPECT_GT(glyph, 10);
}

TEST_F(GraphTest, SizeScalesEachPixelToASquare) {
  Start();
  const PixelSet one = TextPixels(100, 100, "x9");
  SetTextStyle(0, HorizDir, 2);
  PixelSet expected;
  for (auto [x, y] : one) {
    // Offsets from the text's corner double, and each pixel becomes a 2 by 2 block: (103, 102)
    // turns into columns 106 and 107 on rows 104 and 105.
    const int u = 100 + 2 * (x - 100), v = 100 + 2 * (y - 100);
    expected.insert({u, v});
    expected.insert({u + 1, v});
    expected.insert({u, v + 1});
    expected.insert({u + 1, v + 1});
  }
  EXPECT_EQ(TextPixels(100, 100, "x9"), expected);
}

TEST_F(GraphTest, VerticalTextReadsFromBottomToTop) {
  Start();
  const PixelSet across = TextPixels(100, 100, "AB");
  SetTextStyle(0, VertDir, 1);
  // turned a quarter counter-clockwise inside its 8 x 16 box at (100, 100): the first letter
  // at the bottom, the tops of the letters to the left
  PixelSet expected;
  // Distance down becomes distance right, and distance right becomes distance up from row 115. The
  // top left pixel (100, 100) goes to (100, 115), and the far end of "B" at (115, 100) goes to
  // (100, 100).
  for (auto [x, y] : across) expected.insert({100 + (y - 100), 100 + 15 - (x - 100)});
  const PixelSet up = TextPixels(100, 100, "AB");
  EXPECT_EQ(up, expected);
  PixelSet a;
  // Alone, "A" occupies an 8 by 8 box from row 100. In "AB" it sits below "B", 8 rows further
  // down.
  for (auto [x, y] : TextPixels(100, 100, "A")) a.insert({x, y + 8});
  for (Pixel p : a) EXPECT_TRUE(up.count(p));  // "A" fills the lower half

  // a caption beside a viewport: centred both ways on its point
  SetTextJustify(CenterText, VCenterText);
  // The turned box is 8 wide and 16 high, so centring on (104, 108) puts its corner back at (100,
  // 100).
  EXPECT_EQ(TextPixels(104, 108, "AB"), up);
}

TEST_F(GraphTest, TextIsClippedPixelByPixel) {
  Start();
  SetViewPort(100, 100, 103, 200, true);  // narrower than one character
  SetColor(15);
  OutTextXY(0, 0, "M");
  const PixelSet lit = Lit();
  ASSERT_FALSE(lit.empty());
  for (auto [x, y] : lit) EXPECT_LE(x, 103);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The viewport keeps columns 100 to 103, which are the four high bits of each row, 0x80 down
      // to 0x10.
      const bool set = (GlyphRow('M', y) & (0x80 >> x)) != 0;
      EXPECT_EQ(At(100 + x, 100 + y), set ? 15 : 0);
    }
  }
}

// Reads the font directly, so graphics need not be started. The eight rows of a glyph serve as its
// key in the set, and insert reports false when another character already has the same shape.
TEST_F(GraphTest, EveryPrintableGlyphIsDrawnAndDistinct) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int code = 33; code <= 126; ++code) {
    std::vector<std::uint8_t> rows;
    for (int row = 0; row < 8; ++row)
      rows.push_back(GlyphRow(static_cast<unsigned char>(code), row));
    EXPECT_NE(rows, std::vector<std::uint8_t>(8, 0)) << static_cast<char>(code);
    EXPECT_TRUE(seen.insert(rows).second) << static_cast<char>(code) << " looks like another";
  }
  for (int row = 0; row < 8; ++row) EXPECT_EQ(GlyphRow(' ', row), 0);
}

TEST_F(GraphTest, DrawingMovesTheGeneration) {
  Start();
  std::uint64_t last = DrawGeneration();
  // Each call compares with the generation at the previous call and then moves on, so a result
  // covers only the drawing done in between.
  auto grew = [&] {
    const std::uint64_t now = DrawGeneration();
    const bool result = now > last;
    last = now;
    return result;
  };
  Line(0, 0, 5, 5);
  EXPECT_TRUE(grew());
  OutTextXY(10, 10, "A");
  EXPECT_TRUE(grew());
  ClearViewPort();
  EXPECT_TRUE(grew());
  // Changing the colour or asking for the size leaves the picture alone, so the generation must
  // stay put.
  SetColor(3);
  GetMaxX();
  EXPECT_FALSE(grew());
}

// One character of size 1 is drawn by a shortcut; it must light exactly the pixels that the
// glyph-by-glyph drawing lights, wherever the clipping cuts it. Each case draws on a screen
// painted in another colour, so a pixel written with the wrong colour, or a background pixel
// written at all, shows.
TEST_F(GraphTest, OneCharacterLightsThePixelsOfTheGlyphByGlyphDrawing) {
  struct Region {
    const char* name;
    Adapter adapter;
    std::int16_t x1, y1, x2, y2;
    bool clip;
  };
  // The third region is 4 by 3 pixels, so it can cut a glyph on opposite sides at once; the last
  // one sends both drawing paths through the two-colour mapping.
  const Region regions[] = {
      {"plot viewport", Adapter::kVGA, 352, 48, 607, 431, true},
      {"whole screen unclipped", Adapter::kVGA, 0, 0, 639, 479, false},
      {"a viewport narrower than a glyph", Adapter::kVGA, 300, 200, 303, 202, true},
      {"two colours", Adapter::kCGA, 352, 20, 607, 179, true},
  };
  struct Justify {
    std::int16_t horizontal, vertical;
  };
  const Justify justifications[] = {
      {CenterText, VCenterText}, {LeftText, TopText},      {RightText, BottomText},
      {CenterText, TopText},     {RightText, VCenterText}, {LeftText, BottomText},
  };
  const std::string_view glyphs[] = {".", "M", "~"};
  long compared = 0, differing = 0;
  for (const Region& region : regions) {
    SCOPED_TRACE(region.name);
    Start(region.adapter);
    // These are the offsets of the far edges from the origin, not pixel counts: 607 - 352 = 255 is
    // the last column inside.
    const int width = region.x2 - region.x1, height = region.y2 - region.y1;
    // around each edge of the region (a glyph reaches 8 pixels), and one point inside
    std::vector<int> xs, ys;
    // Sixteen offsets around each of two edges, plus the middle, make 33 positions per axis. With
    // 6 justifications and 3 glyphs that is 33 * 33 * 18 = 19602 comparisons for a region.
    for (int d : {-12, -10, -9, -8, -5, -4, -3, -1, 0, 1, 3, 4, 5, 8, 9, 12}) {
      xs.push_back(d);
      xs.push_back(width + d);
      ys.push_back(d);
      ys.push_back(height + d);
    }
    xs.push_back(width / 2);
    ys.push_back(height / 2);
    int k = 0;
    for (const Justify& j : justifications) {
      for (std::string_view glyph : glyphs) {
        for (int x : xs) {
          for (int y : ys) {
            const std::int16_t color = static_cast<std::int16_t>(k % 16);
            // The offset of 7 keeps the two numbers different, so text and ground never share one:
            // at k = 12 the text is 12 and the ground 19 % 16 = 3. They may still map to the same
            // colour in the two-colour mode.
            const std::int16_t ground = static_cast<std::int16_t>((k + 7) % 16);
            ++k;
            // the 48 x 48 pixels around the point, painted first and read back after
            const int ax = region.x1 + x, ay = region.y1 + y;
            // The point can lie off the screen, so the window is cut to it: a point at x = -12
            // leaves columns 0 to 11.
            const int left = std::max(0, ax - 24), right = std::min<int>(GetMaxX(), ax + 23);
            const int top = std::max(0, ay - 24), bottom = std::min<int>(GetMaxY(), ay + 23);
            std::vector<std::uint8_t> pictures[2];
            for (int path = 0; path < 2; ++path) {
              // The ground has to be painted through a full-screen viewport, because the region's
              // own clipping would leave the pixels around it unpainted. The region is set only
              // afterwards, for the text.
              SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
              SetFillStyle(SolidFill, ground);
              Bar(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                  static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom));
              SetViewPort(region.x1, region.y1, region.x2, region.y2, region.clip);
              SetColor(color);
              SetTextJustify(j.horizontal, j.vertical);
              const auto px = static_cast<std::int16_t>(x), py = static_cast<std::int16_t>(y);
              if (path == 0) {
                OutTextXY(px, py, glyph);
              } else {
                OutTextXYGlyphByGlyph(px, py, glyph);
              }
              // Reads the window beyond the region's edges too, so a pixel that escaped the
              // clipping is found.
              for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column)
                  pictures[path].push_back(At(column, row));
            }
            ++compared;
            if (pictures[0] != pictures[1]) {
              ++differing;
              ADD_FAILURE() << "'" << glyph << "' at " << x << "," << y << " justified "
                            << j.horizontal << "/" << j.vertical << " in colour " << color;
            }
            // Stops after six differences so that one fault does not flood the log. The recorded
            // failures already fail the test, and the two checks at the end are skipped.
            if (differing > 5) return;
          }
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
  // Fails if the loops ever shrink to the point where finding no differences means little.
  EXPECT_GT(compared, 10000);
}

}  // namespace
