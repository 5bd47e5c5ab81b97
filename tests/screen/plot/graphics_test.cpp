// Graphics start-up and shut-down.
#include "screen/plot/graphics.h"

#include <algorithm>

#include "platform/services.h"
#include "plot_support.h"
#include "screen/forms/input_port.h"
#include "screen/plot/viewport.h"
#include "screen/ui/mouse.h"
#include "support/view.h"

using platform::operator""_ext;

namespace {

using platform::Adapter;
using testing_support::HeadlessTest;

// True when all the framebuffer's bytes are 0. It reads the pixels directly, so the viewport and
// clipping in force at the time make no difference to the answer.
bool Blank() {
  const auto& pixels = platform::Screen().pixels;
  return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; });
}

class GraphicsTest : public HeadlessTest {};

// One row of the start-up table: the adapter given to the backend, then the driver number, screen
// height and display settings that OpenGraphics must leave for it.
struct AdapterCase {
  Adapter adapter;
  std::int16_t driver;
  int height;
  std::int16_t rowHeight, blinkDelay, viewportBackColor, buttonColor;
};

TEST_F(GraphicsTest, StartsOnTheDetectedAdapterWithItsOverrides) {
  const AdapterCase cases[] = {
      {Adapter::kVGA, 9, 480, 20, 1000, 8, 1}, {Adapter::kCGA, 1, 200, 9, 500, 0, 0},
      {Adapter::kMCGA, 2, 480, 9, 500, 0, 0},  {Adapter::kEGA64, 4, 350, 9, 500, 8, 1},
      {Adapter::kEGA, 3, 350, 20, 1000, 8, 1}, {Adapter::kHercules, 7, 348, 20, 1000, 8, 1},
  };
  for (const AdapterCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.adapter));
    // Without this the graphics library would still be running from the previous row, and
    // OpenGraphics would keep that row's screen instead of starting on the new adapter.
    testing_support::ResetEverything();
    backend.SetAdapter(c.adapter);
    plot::OpenGraphics();
    const ui::DisplaySettings& d = ui::Display;
    EXPECT_TRUE(d.GraphicsOpen);
    EXPECT_TRUE(platform::GraphicsActive());
    EXPECT_EQ(d.GraphDriver, c.driver);
    EXPECT_EQ(platform::Screen().height, c.height);
    EXPECT_EQ(d.RowHeight, c.rowHeight);
    EXPECT_EQ(d.BlinkDelay, c.blinkDelay);
    EXPECT_EQ(d.ViewportBackColor, c.viewportBackColor);
    EXPECT_EQ(d.ButtonColor, c.buttonColor);
    EXPECT_EQ(d.ButtonTextColor, 15);
    if (c.adapter == Adapter::kCGA) {
      EXPECT_EQ(d.GraphMode, 4);
    }
  }
}

// Viewport 0 spans 0.1 to 0.9 of the screen, rounded to whole pixels: on 640 x 480, 639 x 0.1 =
// 63.9 gives 64 and 479 x 0.9 = 431.1 gives 431.
TEST_F(GraphicsTest, LeavesViewportZeroScaleZeroABlankScreenAndAResetMouse) {
  plot::OpenGraphics();
  const plot::ViewportEntry& v = plot::ViewportTable[0];
  EXPECT_EQ(v.x1, 64);
  EXPECT_EQ(v.y1, 48);
  EXPECT_EQ(v.x2, 575);
  EXPECT_EQ(v.y2, 431);
  EXPECT_EQ(ui::Display.CurrentViewport, 0);
  EXPECT_EQ(ui::Display.CurrentScale, 0);
  EXPECT_EQ(plot::ScaleTable[0].xMax, platform::Real());  // scale 0 is not defined here
  EXPECT_EQ(forms::InputPort.x1, 0);
  EXPECT_EQ(forms::InputPort.y1, 0);
  EXPECT_EQ(forms::InputPort.x2, 639);
  EXPECT_EQ(forms::InputPort.y2, 479);
  EXPECT_TRUE(Blank());
  // The mouse is found and usable, yet its cursor stays hidden until the program calls MouseShow.
  EXPECT_TRUE(ui::Display.MouseActive);
  EXPECT_FALSE(backend.MouseCursorVisible());
  EXPECT_EQ(testing_support::CurrentView(), (testing_support::View{0, 0, 639, 479, true}));
}

TEST_F(GraphicsTest, ViewportZeroOnTheCgaScreen) {
  backend.SetAdapter(Adapter::kCGA);
  plot::OpenGraphics();
  const plot::ViewportEntry& v = plot::ViewportTable[0];
  EXPECT_EQ(v.x1, 64);
  EXPECT_EQ(v.y1, 20);  // nearest(199 x 0.1)
  EXPECT_EQ(v.x2, 575);
  // 199 x 0.9 = 179.1; the columns match the VGA ones because both screens are 640 wide.
  EXPECT_EQ(v.y2, 179);
  EXPECT_EQ(ui::TopBarBottom(), 14);
}

TEST_F(GraphicsTest, APresetDriverIsNotDetectedButGetsItsOverrides) {
  backend.SetAdapter(Adapter::kVGA);
  ui::Display.GraphDriver = 1;  // CGA asked for on a VGA machine
  // Mode 0 goes in so that the 4 expected below can come from nowhere but the overrides of driver
  // 1.
  ui::Display.GraphMode = 0;
  plot::OpenGraphics();
  EXPECT_EQ(ui::Display.GraphDriver, 1);
  EXPECT_EQ(ui::Display.GraphMode, 4);
  EXPECT_EQ(ui::Display.RowHeight, 9);
  EXPECT_EQ(ui::Display.ViewportBackColor, 0);
  // Detection would have found the VGA adapter and given 480 rows; 200 shows that the preset
  // driver was the one started.
  EXPECT_EQ(platform::Screen().height, 200);
}

TEST_F(GraphicsTest, WithoutGraphicsHardwareTheConsoleSaysSoAndAKeyEndsTheProgramAsFailed) {
  backend.SetAdapter(Adapter::kNone);
  // Queued beforehand because the failing start waits for a key after its message; the empty queue
  // below proves that the key was read.
  backend.QueueKey('x');
  std::optional<int> status = testing_support::RunUntilEnd([] { plot::OpenGraphics(); });
  EXPECT_EQ(status, 1) << "a program that could not start has failed";
  EXPECT_TRUE(backend.QueueEmpty());
  const auto& log = backend.Log();
  auto line =
      std::find(log.begin(), log.end(), "console Graphics Error: Graphics hardware not detected");
  ASSERT_NE(line, log.end());
  // The search begins at the message, so it also checks the order: the console text first, the
  // exit with status 1 after it.
  EXPECT_NE(std::find(line, log.end(), "exit 1"), log.end());
  EXPECT_FALSE(ui::Display.GraphicsOpen);
  EXPECT_FALSE(platform::GraphicsActive());
  EXPECT_EQ(ui::Display.CurrentScale, 0);
  EXPECT_EQ(plot::ViewportTable[0].x2, 0);  // nothing after the failed start was done
}

TEST_F(GraphicsTest, TheDriverDirectoryIsTheBgiVariableOrEmpty) {
  plot::OpenGraphics();
  EXPECT_EQ(platform::GraphDriverPath(), "");
  // The directory is taken up when the library starts, and a second OpenGraphics on a running
  // library does not start it again, so it has to be closed before the variable can count.
  plot::CloseGraphics();
  backend.SetEnv("BGI", "C:\\TP\\BGI");
  plot::OpenGraphics();
  EXPECT_EQ(platform::GraphDriverPath(), "C:\\TP\\BGI");
}

TEST_F(GraphicsTest, TheMessageOfAFailedStart) {
  EXPECT_EQ(plot::GraphicsErrorMessage(platform::grNotDetected).view(),
            "Graphics Error: Graphics hardware not detected");
}

TEST_F(GraphicsTest, WithoutAMouseDriverTheMouseIsInactive) {
  backend.SetMousePresent(false);
  plot::OpenGraphics();
  EXPECT_FALSE(ui::Display.MouseActive);
}

TEST_F(GraphicsTest, ASecondStartKeepsTheLibraryRunningButResetsTheRest) {
  plot::OpenGraphics();
  // Moves viewport 0 away from its defaults: its x1 becomes 639 x 0.2 = 127.8, so 128, and the 64
  // expected below shows that the second start defined it anew.
  plot::DefineViewport(0, platform::Real::Round(0.2_ext), platform::Real::Round(0.3_ext),
                       platform::Real::Round(0.2_ext), platform::Real::Round(0.3_ext));
  plot::DefineViewport(3, platform::Real::Round(0.2_ext), platform::Real::Round(0.3_ext),
                       platform::Real::Round(0.2_ext), platform::Real::Round(0.3_ext));
  // Viewport 3, scale 5 and a visible cursor are three more states that the second start must
  // undo.
  plot::OpenViewport(3);
  plot::SelectScale(5);
  ui::MouseShow();
  ASSERT_TRUE(backend.MouseCursorVisible());
  ui::Display.GraphDriver = 1;  // would start the CGA mode if the library were started again

  plot::OpenGraphics();
  EXPECT_EQ(platform::Screen().height, 480);  // not started again
  EXPECT_EQ(ui::Display.RowHeight, 9);        // but the overrides of driver 1 apply
  EXPECT_EQ(ui::Display.CurrentViewport, 0);
  EXPECT_EQ(ui::Display.CurrentScale, 0);
  EXPECT_EQ(plot::ViewportTable[0].x1, 64);
  EXPECT_EQ(plot::ViewportTable[0].y2, 431);
  EXPECT_TRUE(Blank());
  EXPECT_FALSE(backend.MouseCursorVisible());
}

TEST_F(GraphicsTest, ClosingClearsTheScreenAndReturnsToTextModeAndOpeningAgainRestarts) {
  plot::OpenGraphics();
  platform::SetColor(14);
  // Puts ink on the screen, so that the blank screen after closing is the result of clearing and
  // not of an untouched start.
  platform::Line(0, 0, 639, 479);
  plot::CloseGraphics();
  EXPECT_FALSE(ui::Display.GraphicsOpen);
  EXPECT_FALSE(platform::GraphicsActive());
  EXPECT_TRUE(Blank());
  plot::OpenGraphics();
  EXPECT_TRUE(ui::Display.GraphicsOpen);
  EXPECT_TRUE(platform::GraphicsActive());
  EXPECT_EQ(ui::Display.GraphDriver, 9);
}

TEST_F(GraphicsTest, ClearingRestoresTheDefaultsAndBlanksTheWholeScreen) {
  plot::OpenGraphics();
  platform::SetViewPort(100, 100, 200, 200, true);
  platform::SetColor(3);
  platform::SetTextJustify(platform::RightText, platform::BottomText);
  // Coordinates count from the viewport's corner, so this line runs from (100, 100) to (150, 150)
  // on the screen.
  platform::Line(0, 0, 50, 50);
  platform::SetViewPort(0, 0, 639, 479, false);
  platform::Line(0, 400, 600, 400);
  // Makes the small viewport current again while row 400 holds ink outside it: clearing the
  // current viewport alone would leave that line standing and Blank would fail.
  platform::SetViewPort(100, 100, 200, 200, true);
  plot::ClearGraphics();
  EXPECT_TRUE(Blank());
  platform::ViewPortSettings port = platform::GetViewSettings();
  EXPECT_EQ(port.x2, 639);
  EXPECT_EQ(port.y2, 479);
  EXPECT_EQ(platform::GetColor(), 15);
  EXPECT_EQ(platform::GetTextSettings().horizontal, platform::LeftText);
}

}  // namespace
