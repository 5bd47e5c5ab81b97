// The InputPort and the drawing of items: the port's pixels from screen fractions, the cell
// grid, field boxes, switches and the eight draw styles, pixel by pixel.
#include "screen/forms/input_port.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graph.h"
#include "platform/real.h"
#include "platform/services.h"
#include "screen/forms/screen_template.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/canvas.h"
#include "support/fixture.h"
#include "support/view.h"

using platform::operator""_ext;

namespace {

using forms::InputPort;
using platform::Real;
using testing_support::Canvas;
using testing_support::Difference;
using ui::Display;

using platform::formula::R;

// Reads the framebuffer itself, with x before y.
int PixelAt(int x, int y) { return platform::Screen().at(x, y); }

// Every test starts on a painted background, so untouched pixels can be told from drawn ones. Most
// tests copy the screen to a Canvas, draw the expected shapes on the copy, run the code and
// compare. A stray pixel then counts as much as a missing one.
class InputPortTest : public testing_support::PaintedScreenTest {
 protected:
  // Item colours that tell each role apart.
  static void DistinctColors() {
    // The case tables below use these numbers directly, so a change here must be made there too.
    // Display is shared state that drawing reads, so this has to run before the item is drawn.
    Display.TextColor = 15;
    Display.BackColor = 2;
    Display.FieldTextColor = 14;
    Display.FieldBackColor = 5;
    Display.SwitchHighlightColor = 7;
  }
};

struct PortCase {
  platform::Extended xLow, xHigh, yLow, yHigh;
  std::int16_t x1, y1, x2, y2;
};

class PortFractions : public InputPortTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortFractions, GiveThePortsPixels) {
  const PortCase& c = GetParam();
  forms::DefineInputPort(R(c.xLow), R(c.xHigh), R(c.yLow), R(c.yHigh));
  EXPECT_EQ(InputPort.x1, c.x1);
  EXPECT_EQ(InputPort.y1, c.y1);
  EXPECT_EQ(InputPort.x2, c.x2);
  EXPECT_EQ(InputPort.y2, c.y2);
}

// A fraction is multiplied by the highest pixel number and rounded: 0.1 * 479 = 47.9 gives 48, and
// 0.5 * 639 = 319.5 gives 320. Halves go away from zero, so -319.5 becomes -320. Bounds in reverse
// order are not swapped, and bounds off the screen are not clipped.
INSTANTIATE_TEST_SUITE_P(Screen640x480, PortFractions,
                         ::testing::Values(PortCase{0, 1, 0, 1, 0, 0, 639, 479},
                                           PortCase{0, 0.5_ext, 0.1_ext, 0.9_ext, 0, 48, 320, 431},
                                           PortCase{0.5_ext, 0, 0, 1, 320, 0, 0, 479},
                                           PortCase{-0.5_ext, 1.5_ext, 0, 1, -320, 0, 959, 479}));

TEST_F(InputPortTest, OnA320By200ScreenTheParameterScreenPortIsTheLeftHalf) {
  // The adapter has to be chosen before InitGraph, which opens the mode on it.
  backend.SetAdapter(platform::Adapter::kCGA);
  std::int16_t driver = platform::kCGA, mode = 0;
  platform::InitGraph(driver, mode, "");
  ASSERT_EQ(platform::GraphResult(), platform::grOk);
  // The figures below depend on this size: 0.5 * 319 = 159.5 gives 160, 0.1 * 199 = 19.9 gives 20,
  // and 0.9 * 199 = 179.1 gives 179.
  ASSERT_EQ(platform::GetMaxX(), 319);
  forms::DefineInputPort(R(0), R(0.5_ext), R(0.1_ext), R(0.9_ext));
  EXPECT_EQ(InputPort.x1, 0);
  EXPECT_EQ(InputPort.y1, 20);
  EXPECT_EQ(InputPort.x2, 160);
  EXPECT_EQ(InputPort.y2, 179);
}

TEST_F(InputPortTest, AnEmptyPortIsAFatalError) {
  for (bool emptyInX : {true, false}) {
    // A valid port comes first, so that its top row, 48, can later show that the refused
    // definition changed nothing.
    forms::DefineInputPort(R(0), R(0.5_ext), R(0.1_ext), R(0.9_ext));
    backend.ClearLog();
    // The error waits for a key before it ends the program, so one must be ready.
    backend.QueueKey(13);
    const std::optional<int> status = testing_support::RunUntilEnd([&] {
      if (emptyInX) {
        forms::DefineInputPort(R(0.3_ext), R(0.3_ext), R(0), R(1));
      } else {
        forms::DefineInputPort(R(0), R(1), R(0.7_ext), R(0.7_ext));
      }
    });
    // An optional without a value is not equal to 0, so this also fails if no end was recorded.
    ASSERT_EQ(status, 0);
    // The exit is the only entry, so this error makes no beep.
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"exit 0"}));
    EXPECT_TRUE(backend.QueueEmpty());  // one key was waited for
    EXPECT_TRUE(platform::GraphicsActive());
    EXPECT_EQ(InputPort.y1, 48);  // unchanged

    // The screen is saved as the error left it, and then the message is shown again. If nothing
    // changes, that message was already on the bar.
    const Canvas shown = Canvas::OfScreen();
    ui::ShowMessage("Error in definition of InputPort");
    EXPECT_EQ(Difference(shown), "same");
  }
}

TEST_F(InputPortTest, ClearingThePortFillsAndFramesItAndLeavesItTheViewport) {
  forms::DefineInputPort(R(0), R(0.5_ext), R(0.1_ext), R(0.9_ext));
  platform::SetColor(13);  // the frame takes the current colour
  // The copy is taken before the call, so everything outside the port must keep its paint.
  Canvas expected = Canvas::OfScreen();
  forms::ClearInputPort();
  expected.Fill(0, 48, 320, 431, Display.ScreenBackColor);
  // The frame lies on the outermost pixels of the filled area, so it has to be drawn after the
  // fill.
  expected.Frame(0, 48, 320, 431, 13);
  EXPECT_EQ(Difference(expected), "same");
  EXPECT_EQ(testing_support::CurrentView(), (testing_support::View{0, 48, 320, 431, true}));
}

struct CellCase {
  std::int16_t rowHeight, column, row, x, y;
};

class Cells : public InputPortTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(Cells, MapToPixels) {
  // The row height is set before the call because the mapping depends on it as well as on the
  // cell.
  Display.RowHeight = GetParam().rowHeight;
  // No case expects -1, so an output that was not written would show.
  std::int16_t x = -1, y = -1;
  forms::CellToPixel(GetParam().column, GetParam().row, x, y);
  EXPECT_EQ(x, GetParam().x);
  EXPECT_EQ(y, GetParam().y);
}

// Columns are 8 pixels apart and start at 3: column 27 is 3 + 26 * 8 = 211. Rows are one RowHeight
// apart: with 20, row 8 is 8 + 7 * 20 = 148, and with 9 it is 4 + 7 * 9 = 67.
INSTANTIATE_TEST_SUITE_P(Grid, Cells,
                         ::testing::Values(CellCase{20, 1, 1, 3, 8}, CellCase{20, 27, 8, 211, 148},
                                           CellCase{20, 2, 1, 11, 8}, CellCase{9, 1, 1, 3, 4},
                                           CellCase{9, 27, 8, 211, 67}));

TEST_F(InputPortTest, AFieldBoxOfWidthFiveCoversColumns210To250AndRows141To160) {
  Canvas expected = Canvas::OfScreen();
  // Cell (27, 8) is at (211, 148). The box starts one pixel to the left and reaches 5 * 8 further,
  // to 250 inclusive. Its corner is 10 - 2 = 8 rows above the cell, at 140, and the filled rows
  // begin right below that.
  forms::DrawFieldBox(27, 8, 5, 6);
  expected.Fill(210, 141, 250, 160, 6);
  EXPECT_EQ(Difference(expected), "same");
  // The box of the next row begins right below.
  forms::DrawFieldBox(27, 9, 5, 3);
  // The first box stays on the canvas, so the second one must not touch row 160.
  expected.Fill(210, 161, 250, 180, 3);
  EXPECT_EQ(Difference(expected), "same");
}

TEST_F(InputPortTest, WithRowHeightNineTheBoxRisesByTheRoundedHalf) {
  Display.RowHeight = 9;
  Canvas expected = Canvas::OfScreen();
  // Half of 9 is 4.5 and counts as 5. The width of two cells gives the right edge, 2 + 2 * 8 = 18.
  forms::DrawFieldBox(1, 1, 2, 6);
  // (3, 4) less (1, 5 - 2): corner (2, 1); rows 2 to 10.
  expected.Fill(2, 2, 18, 10, 6);
  EXPECT_EQ(Difference(expected), "same");
}

struct StyleCase {
  std::int16_t style;
  int box;   // -1: no box
  int text;  // colour of the text
};

class Styles : public InputPortTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(Styles, DrawTheirBoxAndTextColours) {
  DistinctColors();
  const StyleCase& c = GetParam();
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  // Colour 3 is none of the item colours, so the last check shows that DrawItem set the text
  // colour itself.
  platform::SetColor(3);
  Canvas expected = Canvas::OfScreen();
  forms::DrawItem(27, 8, c.style, "Ab");
  // The box is as wide as the text: two characters reach from 210 to 210 + 2 * 8 = 226.
  if (c.box >= 0) expected.Fill(210, 141, 226, 160, c.box);
  expected.Text(211, 148, "Ab", c.text);
  EXPECT_EQ(Difference(expected), "same");
  EXPECT_EQ(platform::GetColor(), Display.TextColor);
}

// Under the cursor a field swaps its two colours: box 5 with text 14 becomes box 14 with text 5. A
// label uses the screen's own pair, and plain text leaves the background showing.
INSTANTIATE_TEST_SUITE_P(Items, Styles,
                         ::testing::Values(StyleCase{forms::Label, 2, 15},
                                           StyleCase{forms::TextField, 5, 14},
                                           StyleCase{forms::NumericField, 5, 14},
                                           StyleCase{forms::TextFieldCursor, 14, 5},
                                           StyleCase{forms::NumericFieldCursor, 14, 5},
                                           StyleCase{forms::PlainText, -1, 15}));

TEST_F(InputPortTest, AnEmptyTextGetsABoxOfZeroWidth) {
  DistinctColors();
  const std::pair<std::int16_t, int> cases[] = {{forms::Label, 2},
                                                {forms::TextField, 5},
                                                {forms::NumericField, 5},
                                                {forms::TextFieldCursor, 14},
                                                {forms::NumericFieldCursor, 14}};
  for (const auto& [style, box] : cases) {
    // The column drawn for the style before would otherwise still be on the screen.
    Paint();
    Canvas expected = Canvas::OfScreen();
    forms::DrawItem(27, 8, style, "");
    // Both edges are inclusive, so zero width still leaves one column of pixels, at 210.
    expected.Fill(210, 141, 210, 160, box);
    EXPECT_EQ(Difference(expected), "same") << "style " << style;
  }
}

TEST_F(InputPortTest, AStyleOutsideTheEightDrawsNothingButLeavesTheTextColour) {
  DistinctColors();
  for (std::int16_t style : {8, -1, 100}) {
    // The colour is reset for each style, because the call before has already left the text colour
    // behind.
    platform::SetColor(3);
    const Canvas before = Canvas::OfScreen();
    forms::DrawItem(27, 8, style, "Ab");
    EXPECT_EQ(Difference(before), "same") << "style " << style;
    EXPECT_EQ(platform::GetColor(), Display.TextColor);
  }
}

// A switch at cell (5, 3): centre (36, 54) with RowHeight 20, (36, 24) with 9.
struct SwitchProbe {
  int dx, dy;
  int color;  // 't' TextColor, 'f' the fill, 'p' untouched
};

// Checks single points at offsets from the centre instead of the whole disc. The fill is passed in
// because a switch under the cursor is filled in another colour than a plain one.
void ExpectSwitch(int centreX, int centreY, int fill, const std::vector<SwitchProbe>& probes) {
  for (const SwitchProbe& p : probes) {
    const int expected = p.color == 't'   ? Display.TextColor
                         : p.color == 'f' ? fill
                                          : testing_support::PaintedScreenTest::kPaint;
    EXPECT_EQ(PixelAt(centreX + p.dx, centreY + p.dy), expected)
        << "at offset (" << p.dx << ", " << p.dy << ")";
  }
}

// For radius 8 the rim lies at offset 8 in all four directions and offset 9 is still paint. The
// points at 0 and -4 show that an off switch has no dot.
const std::vector<SwitchProbe> kOffSwitch20 = {
    {0, 0, 'f'}, {0, -4, 'f'}, {0, -8, 't'}, {0, -9, 'p'}, {0, 8, 't'},
    {0, 9, 'p'}, {8, 0, 't'},  {9, 0, 'p'},  {-8, 0, 't'}, {-9, 0, 'p'}};
// The dot has radius 4: offset 4 is in the text colour and offset 5 is fill again, while the outer
// rim stays at 8.
const std::vector<SwitchProbe> kOnSwitch20 = {{0, 0, 't'}, {0, -4, 't'}, {0, -5, 'f'},
                                              {0, 4, 't'}, {0, 5, 'f'},  {4, 0, 't'},
                                              {5, 0, 'f'}, {0, -8, 't'}, {0, -9, 'p'}};

TEST_F(InputPortTest, SwitchesAreDiscsWithADotWhenOnAndAnXForOtherValues) {
  DistinctColors();
  forms::DrawItem(5, 3, forms::Switch, "F");
  ExpectSwitch(36, 54, 5, kOffSwitch20);
  Paint();
  forms::DrawItem(5, 3, forms::Switch, "T");
  ExpectSwitch(36, 54, 5, kOnSwitch20);
  EXPECT_EQ(platform::GetColor(), Display.TextColor);

  Paint();
  forms::DrawItem(5, 3, forms::Switch, "F");
  // The reference is an off switch with an X written over it, so any value but T and F must look
  // like off plus the mark.
  Canvas withMark = Canvas::OfScreen();
  withMark.Text(35, 48, "X", Display.TextColor);  // at cell (5, 3)
  for (const char* value : {" ", "", "Q"}) {
    Paint();
    forms::DrawItem(5, 3, forms::Switch, value);
    EXPECT_EQ(Difference(withMark), "same") << "value \"" << value << "\"";
  }
}

TEST_F(InputPortTest, ASwitchUnderTheCursorIsFilledInTheHighlightAndHasNoMark) {
  DistinctColors();
  forms::DrawItem(5, 3, forms::SwitchCursor, "T");
  ExpectSwitch(36, 54, 7, kOnSwitch20);
  // The highlight must not stay behind in the field colour, or the next field box would be drawn
  // in it.
  EXPECT_EQ(Display.FieldBackColor, 5);
  Paint();
  forms::DrawItem(5, 3, forms::SwitchCursor, "F");
  const Canvas off = Canvas::OfScreen();
  ExpectSwitch(36, 54, 7, kOffSwitch20);
  Paint();
  forms::DrawItem(5, 3, forms::SwitchCursor, " ");
  // Without the cursor a blank value gets an X; under it the switch looks the same as one that is
  // off.
  EXPECT_EQ(Difference(off), "same");
  EXPECT_EQ(Display.FieldBackColor, 5);
  EXPECT_EQ(platform::GetColor(), Display.TextColor);
}

TEST_F(InputPortTest, WithRowHeightNineTheSwitchRadiiAreThreeAndOne) {
  DistinctColors();
  Display.RowHeight = 9;
  forms::DrawSwitch(5, 3, true);
  // The points step outwards from the centre: dot up to 1, fill at 2, rim at 3, paint from 4 on.
  ExpectSwitch(36, 24, 5,
               {{0, 0, 't'},
                {0, -1, 't'},
                {0, -2, 'f'},
                {0, -3, 't'},
                {0, -4, 'p'},
                {3, 0, 't'},
                {4, 0, 'p'}});
}

TEST_F(InputPortTest, OnTallPixelsTheDiscIsWidenedByAWholeFactor) {
  backend.SetAdapter(platform::Adapter::kCGA);
  ASSERT_TRUE(testing_support::StartGraphics());  // 640x200: pixels about 2.4 times as tall
  // Starting graphics again gives a new screen, so the background has to be painted again.
  Paint();
  Display.FieldBackColor = 0;
  forms::DrawSwitch(5, 3, false);
  // Vertical radius 8, horizontal 16; in two colours the rim is white, the rest black.
  EXPECT_EQ(PixelAt(36 + 16, 54), 15);
  EXPECT_EQ(PixelAt(36 - 16, 54), 15);
  EXPECT_EQ(PixelAt(36, 54 - 8), 15);
  // Without the widening the rim would pass through this point, so black here shows that the disc
  // really is wider.
  EXPECT_EQ(PixelAt(36 + 8, 54), 0);
}

TEST_F(InputPortTest, DrawingASwitchLeavesTheMouseCursorAsItWas) {
  // The reset leaves the cursor hidden. Both states are tried, because hiding and then always
  // showing the cursor again would pass only the second.
  ASSERT_TRUE(ui::MouseReset());
  forms::DrawSwitch(5, 3, true);
  EXPECT_FALSE(backend.MouseCursorVisible());  // hidden stays hidden
  ui::MouseShow();
  forms::DrawSwitch(5, 3, true);
  EXPECT_TRUE(backend.MouseCursorVisible());
}

TEST_F(InputPortTest, TheInputScreenIsDrawnInTheScreenPalette) {
  // This line gives a label at column 2, a field of three cells at column 6 and a switch at column
  // 10. The small t in the template still means on.
  forms::ScreenTemplate[1] = "\"Hi\" 12+ #t";
  forms::InputScreen screen;
  forms::ParseInputScreen(screen, 1);
  forms::DefineInputPort(R(0), R(1), R(0), R(1));
  // The colours are checked before and after, to show that DrawInputScreen itself brings in the
  // palette.
  EXPECT_EQ(Display.FieldBackColor, 15);  // before the first input screen
  EXPECT_EQ(Display.BackColor, 0);
  Canvas expected = Canvas::OfScreen();
  forms::DrawInputScreen(screen);
  EXPECT_EQ(Display.TextColor, 15);
  EXPECT_EQ(Display.BackColor, 1);
  EXPECT_EQ(Display.FieldTextColor, 15);
  EXPECT_EQ(Display.FieldBackColor, 0);

  expected.Fill(0, 0, 639, 479, 1);
  expected.Frame(0, 0, 639, 479, 15);
  expected.Text(11, 8, "Hi", 15);   // the label on its box in the screen's own blue
  expected.Fill(42, 1, 66, 20, 0);  // the field, three cells wide from column 6
  expected.Text(43, 8, "12 ", 15);
  // The comparison stops at x = 67, just before the disc, which spans 76 - 8 = 68 to 84. The
  // switch is checked by single points instead.
  EXPECT_EQ(Difference(expected, 0, 0, 67, 479), "same");
  // The switch at column 10: centre (76, 14), on, in a black disc with a white rim.
  EXPECT_EQ(PixelAt(76, 14), 15);
  // Offset -5 lies between the dot of radius 4 and the rim at 8, so it shows the fill.
  EXPECT_EQ(PixelAt(76, 9), 0);
  EXPECT_EQ(PixelAt(76, 6), 15);
  EXPECT_EQ(platform::GetColor(), 15);
}

TEST_F(InputPortTest, TheInputScreenLooksTheSameWhateverTextStyleWasLeftBefore) {
  forms::ScreenTemplate[1] = "\"Mass =\" 1++++ \"kg\" #f";
  forms::InputScreen screen;
  forms::ParseInputScreen(screen, 1);
  forms::DefineInputPort(R(0), R(0.5_ext), R(0.1_ext), R(0.9_ext));

  ui::ShowMessage("Press <ENTER> to plot, <ESC> to quit");
  forms::DrawInputScreen(screen);
  const Canvas afterMessage = Canvas::OfScreen();

  // Both drawings must start from the same background and the same message, since the comparison
  // covers the whole screen and not just the port.
  Paint();
  ui::ShowMessage("Press <ENTER> to plot, <ESC> to quit");
  // Direction, size and alignment are all changed right before the drawing, so a setting that
  // DrawInputScreen failed to set itself would move or turn the text.
  platform::SetTextStyle(platform::DefaultFont, platform::VertDir, 2);
  platform::SetTextJustify(platform::CenterText, platform::BottomText);
  forms::DrawInputScreen(screen);
  EXPECT_EQ(Difference(afterMessage), "same");
}

TEST_F(InputPortTest, AnItemCountBeyondTheRecordDrawsOnlyTheRecord) {
  forms::InputScreen screen;
  screen[0].row = 500;  // not from the parser
  forms::DefineInputPort(R(0), R(1), R(0), R(1));
  forms::DrawInputScreen(screen);  // must not read past entry 50
  EXPECT_EQ(platform::GetColor(), Display.TextColor);
}

}  // namespace
