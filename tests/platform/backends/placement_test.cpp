// The picture's place on the screen it is shown on, as the window and the page place it. In a
// window: whole factors of the 4:3 picture, letterboxed, and the window pixels mapped back to
// screen pixels by nearest neighbour. On the page's stage: the largest 4:3 picture that fits,
// a whole factor where that comes to 90 % of it, and every stage pixel mapped back to the
// screen pixel it shows.
#include "platform/backends/common/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::FillPicture;
using platform::FirstOutputPixel;
using platform::Placement;
using platform::PlacePicture;
using platform::ScreenPixelAt;

}  // namespace

namespace platform {

void PrintTo(const Placement& p, std::ostream* os) {
  *os << "{" << p.x << ", " << p.y << ", " << p.width << ", " << p.height << "}";
}

}  // namespace platform

namespace {

// How a backend places the picture: in a window (PlacePicture) or on the page's stage.
using PlaceFunction = Placement (*)(int width, int height, int outputWidth, int outputHeight);

struct PlaceCase {
  const char* what;
  PlaceFunction place;
  int width, height, outputWidth, outputHeight;
  Placement expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, PlacedAsTheBackendShowsIt) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(c.place(c.width, c.height, c.outputWidth, c.outputHeight), c.expected);
}

constexpr PlaceFunction kWindow = &PlacePicture;
constexpr PlaceFunction kStage = &FillPicture;

INSTANTIATE_TEST_SUITE_P(
    Modes, PlaceTest,
    ::testing::Values(
        // ---- in a window: the largest whole factor, centred ----
        PlaceCase{"vga_exact", kWindow, 640, 480, 640, 480, {0, 0, 640, 480}},
        PlaceCase{"vga_twice", kWindow, 640, 480, 1280, 960, {0, 0, 1280, 960}},
        PlaceCase{"vga_wide_window", kWindow, 640, 480, 1920, 1080, {320, 60, 1280, 960}},
        PlaceCase{"vga_tall_window", kWindow, 640, 480, 1000, 1500, {180, 510, 640, 480}},
        PlaceCase{"vga_almost_twice", kWindow, 640, 480, 1279, 959, {319, 239, 640, 480}},
        PlaceCase{"ega_at_4_3", kWindow, 640, 350, 1280, 960, {0, 0, 1280, 960}},
        PlaceCase{"cga_at_4_3", kWindow, 640, 200, 1920, 1440, {0, 0, 1920, 1440}},
        PlaceCase{"hercules_at_4_3", kWindow, 720, 348, 1600, 1200, {80, 60, 1440, 1080}},
        PlaceCase{"smaller_than_one_picture_wide", kWindow, 640, 480, 320, 400, {0, 80, 320, 240}},
        PlaceCase{"smaller_than_one_picture_tall", kWindow, 640, 480, 600, 300, {100, 0, 400, 300}},
        PlaceCase{"no_output", kWindow, 640, 480, 0, 0, {0, 0, 1, 1}},
        // ---- on the page's stage: the largest picture, or a whole factor near it ----
        // 1366x768 less the page's bars: 1.475x, between whole factors.
        PlaceCase{"chromebook", kStage, 640, 480, 1366, 708, {211, 0, 944, 708}},
        // 1920x1080 less the bars: 2x is 94 % of the largest size.
        PlaceCase{"full_hd", kStage, 640, 480, 1920, 1020, {320, 30, 1280, 960}},
        PlaceCase{"exactly_twice", kStage, 640, 480, 1280, 960, {0, 0, 1280, 960}},
        // 2x, 1280 wide, against the largest: 1421 wide at 1066 high (90 % of it or more),
        // 1426 at 1070 (less).
        PlaceCase{"whole_factor_at_90_percent", kStage, 640, 480, 2000, 1066, {360, 53, 1280, 960}},
        PlaceCase{"short_of_90_percent", kStage, 640, 480, 2000, 1070, {287, 0, 1426, 1070}},
        // A phone in portrait, 390 CSS px at 3 device pixels each: the full width.
        PlaceCase{"phone_portrait", kStage, 640, 480, 1170, 900, {0, 11, 1170, 877}},
        PlaceCase{"stage_smaller_than_one_picture", kStage, 640, 480, 320, 400, {0, 80, 320, 240}},
        PlaceCase{"stage_cga_at_4_3", kStage, 640, 200, 1366, 708, {211, 0, 944, 708}},
        PlaceCase{"stage_hercules_at_4_3", kStage, 720, 348, 1440, 1080, {0, 0, 1440, 1080}},
        PlaceCase{"stage_no_output", kStage, 640, 480, 0, 0, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.what; });

// Every window pixel of the picture shows one screen pixel, each screen pixel is shown by a
// block of whole window pixels that FirstOutputPixel starts, and the letterbox shows none.
TEST(ScreenPixelAtTest, EveryWindowPixelShowsTheScreenPixelWhoseBlockItIsIn) {
  struct Case {
    int width, height, outputWidth, outputHeight;
  };
  for (const Case c : {Case{640, 480, 1300, 980}, Case{640, 350, 1280, 960},
                       Case{640, 200, 700, 500}, Case{720, 348, 1600, 1200}}) {
    const Placement p = PlacePicture(c.width, c.height, c.outputWidth, c.outputHeight);
    for (int wy = 0; wy < c.outputHeight; wy += 7) {
      for (int wx = 0; wx < c.outputWidth; wx += 3) {
        int x = -1, y = -1;
        const bool inside = ScreenPixelAt(p, c.width, c.height, wx, wy, x, y);
        EXPECT_EQ(inside, wx >= p.x && wx < p.x + p.width && wy >= p.y && wy < p.y + p.height);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, c.width);
        ASSERT_GE(y, 0);
        ASSERT_LT(y, c.height);
        if (!inside) continue;
        EXPECT_GE(wx, FirstOutputPixel(p.x, x, c.width, p.width));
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
  for (const Case c : {Case{0, 0, 0, 0}, Case{1919, 1079, 639, 479}, Case{100, 540, 0, 240},
                       Case{1700, 30, 639, 0}, Case{321, 61, 0, 0}, Case{1599, 1019, 639, 479}}) {
    int x = -1, y = -1;
    ScreenPixelAt(p, 640, 480, c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
  }
}

// ---- on the page's stage ----

// A click anywhere on a filled picture lands on the screen pixel under it: every point of a
// screen pixel's area on the stage, at a size between whole factors.
TEST(FillPictureTest, EveryPointOfThePictureShowsTheScreenPixelUnderIt) {
  const Placement p = FillPicture(640, 480, 1366, 708);
  for (int sy = 0; sy < 480; sy += 7) {
    for (int sx = 0; sx < 640; sx += 5) {
      for (const double within : {0.01, 0.5, 0.99}) {
        const double ox = p.x + (sx + within) * p.width / 640;
        const double oy = p.y + (sy + within) * p.height / 480;
        int x = -1, y = -1;
        EXPECT_TRUE(platform::ScreenPixelAtPoint(p, 640, 480, ox, oy, x, y));
        EXPECT_EQ(x, sx);
        EXPECT_EQ(y, sy);
      }
    }
  }
  int x = -1, y = -1;  // over the letterbox: the nearest edge
  EXPECT_FALSE(platform::ScreenPixelAtPoint(p, 640, 480, 10, 300, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(platform::ScreenPixelAtPoint(p, 640, 480, 1360, 300, x, y));
  EXPECT_EQ(x, 639);
}

}  // namespace
