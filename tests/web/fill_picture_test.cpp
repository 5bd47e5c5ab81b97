// The picture filling the page's stage: the largest 4:3 picture that fits, a whole factor
// where that comes to 90 % of it, and every stage pixel mapped back to the screen pixel it
// shows.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/backends/common/placement.h"

namespace {

using platform::FillPicture;
using platform::Placement;

struct FillCase {
  const char* what;
  int width, height, outputWidth, outputHeight;
  Placement expected;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class FillPictureTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPictureTest, LargestPictureOrAWholeFactorNearIt) {
  const FillCase& c = GetParam();
  const Placement p = FillPicture(c.width, c.height, c.outputWidth, c.outputHeight);
  EXPECT_EQ(p.x, c.expected.x);
  EXPECT_EQ(p.y, c.expected.y);
  EXPECT_EQ(p.width, c.expected.width);
  EXPECT_EQ(p.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, FillPictureTest,
    ::testing::Values(
        // 1366x768 less the page's bars: 1.475x, between whole factors.
        FillCase{"chromebook", 640, 480, 1366, 708, {211, 0, 944, 708}},
        // 1920x1080 less the bars: 2x is 94 % of the largest size.
        FillCase{"full_hd", 640, 480, 1920, 1020, {320, 30, 1280, 960}},
        FillCase{"exactly_twice", 640, 480, 1280, 960, {0, 0, 1280, 960}},
        // 2x, 1280 wide, against the largest: 1421 wide at 1066 high (90 % of it or more),
        // 1426 at 1070 (less).
        FillCase{"whole_factor_at_90_percent", 640, 480, 2000, 1066, {360, 53, 1280, 960}},
        FillCase{"short_of_90_percent", 640, 480, 2000, 1070, {287, 0, 1426, 1070}},
        // A phone in portrait, 390 CSS px at 3 device pixels each: the full width.
        FillCase{"phone_portrait", 640, 480, 1170, 900, {0, 11, 1170, 877}},
        FillCase{"smaller_than_one_picture", 640, 480, 320, 400, {0, 80, 320, 240}},
        FillCase{"cga_at_4_3", 640, 200, 1366, 708, {211, 0, 944, 708}},
        FillCase{"hercules_at_4_3", 720, 348, 1440, 1080, {0, 0, 1440, 1080}},
        FillCase{"no_output", 640, 480, 0, 0, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.what; });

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
