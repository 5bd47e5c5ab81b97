// The part of the picture a backend paints anew: the smallest rectangle that holds every
// pixel changed since the picture was last shown, whatever the pixels changed to.
#include "platform/backends/common/picture_changes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace platform {

void PrintTo(const Region& r, std::ostream* os) {
  *os << "columns " << r.x0 << " to " << r.x1 << ", rows " << r.y0 << " to " << r.y1;
}

}  // namespace platform

namespace {

using platform::ChangedRegion;
using platform::Region;

struct ChangeCase {
  const char* what;
  int width, height;
  std::vector<std::pair<int, int>> changed;  // the pixels (x, y) that change
  Region expected;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class ChangedRegionTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedRegionTest, HoldsEveryChangedPixelAndNoMore) {
  const ChangeCase& c = GetParam();
  // A picture of every colour, and the same with some pixels changed to another colour.
  std::vector<std::uint8_t> was(static_cast<std::size_t>(c.width) * c.height);
  for (std::size_t i = 0; i < was.size(); ++i) was[i] = static_cast<std::uint8_t>(i % 16);
  std::vector<std::uint8_t> now = was;
  for (const auto& [x, y] : c.changed) {
    std::uint8_t& pixel = now[static_cast<std::size_t>(y) * c.width + x];
    pixel = static_cast<std::uint8_t>((pixel + 1 + x % 15) % 16);  // another colour
  }
  const Region region = ChangedRegion(now.data(), was.data(), c.width, c.height);
  EXPECT_EQ(region.Empty(), c.changed.empty());
  if (!c.changed.empty()) {
    EXPECT_EQ(region, c.expected);
  }
  // The other way round: the same pixels differ.
  const Region back = ChangedRegion(was.data(), now.data(), c.width, c.height);
  EXPECT_EQ(back.Empty(), region.Empty());
  if (!c.changed.empty()) {
    EXPECT_EQ(back, region);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ChangedRegionTest,
    ::testing::Values(
        ChangeCase{"nothing_changed", 640, 480, {}, {}},
        ChangeCase{"one_pixel", 640, 480, {{100, 200}}, {100, 200, 101, 201}},
        ChangeCase{"top_left_corner", 640, 480, {{0, 0}}, {0, 0, 1, 1}},
        ChangeCase{"bottom_right_corner", 640, 480, {{639, 479}}, {639, 479, 640, 480}},
        ChangeCase{"opposite_corners", 640, 480, {{0, 479}, {639, 0}}, {0, 0, 640, 480}},
        // A cursor's cell and a pixel elsewhere: one rectangle around both.
        ChangeCase{"two_places", 640, 350, {{80, 40}, {87, 47}, {300, 10}}, {80, 10, 301, 48}},
        // Rows apart: the rows between, unchanged, lie in the rectangle too.
        ChangeCase{"first_and_last_column_of_a_row", 720, 348, {{0, 5}, {719, 5}}, {0, 5, 720, 6}},
        ChangeCase{"one_pixel_picture", 1, 1, {{0, 0}}, {0, 0, 1, 1}},
        ChangeCase{"one_column_picture", 1, 200, {{0, 3}, {0, 150}}, {0, 3, 1, 151}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.what; });

// Every colour number counts as a change, the top bits of a byte too: the backends compare
// what they were handed, not what they will paint.
TEST(ChangedRegionTest, AnyDifferentByteIsAChange) {
  std::vector<std::uint8_t> was(64 * 8, 0), now = was;
  now[3 * 64 + 9] = 0x80;
  EXPECT_EQ(ChangedRegion(now.data(), was.data(), 64, 8), (Region{9, 3, 10, 4}));
}

}  // namespace
