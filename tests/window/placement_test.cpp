// The picture's place in a window: whole factors of the 4:3 picture, letterboxed, and the
// window pixels mapped back to screen pixels by nearest neighbour.
#include "platform/backends/common/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::FirstOutputPixel;
using platform::Placement;
using platform::PlacePicture;
using platform::ScreenPixelAt;

// `width` and `height` are the screen mode's pixels, which need not be square: 640x200 is still
// shown as a 4:3 picture.
struct PlaceCase {
  const char* what;
  int width, height, outputWidth, outputHeight;
  Placement expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// For 640x480 in 1920x1080 the width allows a factor of 3 but the height only 2. The picture is
// 1280x960, and halving what is left over gives x = 320 and y = 60.
TEST_P(PlaceTest, LargestWholeFactorCentred) {
  const PlaceCase& c = GetParam();
  const Placement p = PlacePicture(c.width, c.height, c.outputWidth, c.outputHeight);
  EXPECT_EQ(p.x, c.expected.x);
  EXPECT_EQ(p.y, c.expected.y);
  EXPECT_EQ(p.width, c.expected.width);
  EXPECT_EQ(p.height, c.expected.height);
}

// A mode is first brought to 4:3 by its width: 720x348 counts as 720x540, and twice that is
// 1440x1080. Odd margins round down, so 1279 - 640 = 639 gives x = 319. An output too small for
// factor 1 gets the largest 4:3 picture that fits, and an empty one still gets 1x1.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlaceTest,
    ::testing::Values(
        PlaceCase{"vga_exact", 640, 480, 640, 480, {0, 0, 640, 480}},
        PlaceCase{"vga_twice", 640, 480, 1280, 960, {0, 0, 1280, 960}},
        PlaceCase{"vga_wide_window", 640, 480, 1920, 1080, {320, 60, 1280, 960}},
        PlaceCase{"vga_tall_window", 640, 480, 1000, 1500, {180, 510, 640, 480}},
        PlaceCase{"vga_almost_twice", 640, 480, 1279, 959, {319, 239, 640, 480}},
        PlaceCase{"ega_at_4_3", 640, 350, 1280, 960, {0, 0, 1280, 960}},
        PlaceCase{"cga_at_4_3", 640, 200, 1920, 1440, {0, 0, 1920, 1440}},
        PlaceCase{"hercules_at_4_3", 720, 348, 1600, 1200, {80, 60, 1440, 1080}},
        PlaceCase{"smaller_than_one_picture_wide", 640, 480, 320, 400, {0, 80, 320, 240}},
        PlaceCase{"smaller_than_one_picture_tall", 640, 480, 600, 300, {100, 0, 400, 300}},
        PlaceCase{"no_output", 640, 480, 0, 0, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.what; });

// Every window pixel of the picture shows one screen pixel, each screen pixel is shown by a
// block of whole window pixels that FirstOutputPixel starts, and the letterbox shows none.
TEST(ScreenPixelAtTest, EveryWindowPixelShowsTheScreenPixelWhoseBlockItIsIn) {
  struct Case {
    int width, height, outputWidth, outputHeight;
  };
  // In 700x500 the 640x200 mode becomes 640x480, so each row covers 2.4 window pixels and the
  // blocks are 2 or 3 high. The edges of such uneven blocks are where rounding could go wrong.
  for (const Case c : {Case{640, 480, 1300, 980}, Case{640, 350, 1280, 960},
                       Case{640, 200, 700, 500}, Case{720, 348, 1600, 1200}}) {
    const Placement p = PlacePicture(c.width, c.height, c.outputWidth, c.outputHeight);
    for (int wy = 0; wy < c.outputHeight; wy += 7) {
      for (int wx = 0; wx < c.outputWidth; wx += 3) {
        // Starting at -1 shows up a coordinate that was never set.
        int x = -1, y = -1;
        const bool inside = ScreenPixelAt(p, c.width, c.height, wx, wy, x, y);
        EXPECT_EQ(inside, wx >= p.x && wx < p.x + p.width && wy >= p.y && wy < p.y + p.height);
        // Holds over the letterbox too, where the coordinates are clamped into the screen.
        ASSERT_GE(x, 0);
        ASSERT_LT(x, c.width);
        ASSERT_GE(y, 0);
        ASSERT_LT(y, c.height);
        // A clamped point lies outside the block of its screen pixel, so the checks below do not
        // apply to it.
        if (!inside) continue;
        EXPECT_GE(wx, FirstOutputPixel(p.x, x, c.width, p.width));
        // A block ends where the next one starts. For the last column x + 1 equals the width, so
        // FirstOutputPixel must also accept one past the end.
        EXPECT_LT(wx, FirstOutputPixel(p.x, x + 1, c.width, p.width));
        EXPECT_GE(wy, FirstOutputPixel(p.y, y, c.height, p.height));
        EXPECT_LT(wy, FirstOutputPixel(p.y, y + 1, c.height, p.height));
      }
    }
  }
}

// Over the letterbox the pointer reads as the nearest edge of the screen.
TEST(ScreenPixelAtTest, LetterboxClampsToTheNearestEdge) {
  const Placement p = PlacePicture(640, 480, 1920, 1080);  // {320, 60, 1280, 960}
  struct Case {
    int wx, wy, x, y;
  };
  // The axes are clamped separately: at (100, 540) x is left of the picture and becomes 0, while y
  // is (540 - 60) / 2 = 240.
  for (const Case c : {Case{0, 0, 0, 0}, Case{1919, 1079, 639, 479}, Case{100, 540, 0, 240},
                       Case{1700, 30, 639, 0}, Case{321, 61, 0, 0}, Case{1599, 1019, 639, 479}}) {
    int x = -1, y = -1;
    ScreenPixelAt(p, 640, 480, c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
  }
}

}  // namespace
