// Helpers of the plotting tests: a started screen, the plot area of the scattering program,
// and pictures compared pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/real.h"
#include "screen/plot/graphics.h"
#include "screen/plot/viewport.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/extended_print.h"
#include "support/fixture.h"

using platform::operator""_ext;

namespace plot_test {

using platform::Real;

using platform::formula::R;

// The screen as it stands, one colour number per pixel.
inline std::vector<std::uint8_t> Picture() { return platform::Screen().pixels; }

// Where two pictures first differ, for a readable failure.
inline std::string FirstDifference(const std::vector<std::uint8_t>& a,
                                   const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return "sizes differ";
  int width = platform::Screen().width;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return "first difference at column " + std::to_string(static_cast<int>(i) % width) +
             ", row " + std::to_string(static_cast<int>(i) / width) + ": " + std::to_string(a[i]) +
             " vs " + std::to_string(b[i]);
    }
  }
  return "same";
}

#define EXPECT_SAME_PICTURE(a, b) EXPECT_TRUE((a) == (b)) << plot_test::FirstDifference((a), (b))

// The rows of the top bar.
inline std::vector<std::uint8_t> TopBar() {
  const platform::Framebuffer& screen = platform::Screen();
  auto rows = static_cast<std::size_t>(ui::TopBarBottom() + 1);
  return {screen.pixels.begin(),
          screen.pixels.begin() + static_cast<std::ptrdiff_t>(rows * screen.width)};
}

// The top bar shows exactly `text`: showing it once more changes no pixel of the bar.
inline void ExpectTopBarShows(const char* text) {
  std::vector<std::uint8_t> before = TopBar();
  ui::ShowMessage(text);
  EXPECT_SAME_PICTURE(before, TopBar()) << " for the message \"" << text << "\"";
}

// Graphics started on the backend's adapter (VGA, 640x480 unless the test chose another).
class PlotTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    plot::OpenGraphics();
  }

  // The scattering program's plot area: viewport 1 (351, 48, 607, 431) on a 640x480 screen,
  // scale 1 from -10 to 10 on both axes, selected.
  static void UsePlotArea() {
    plot::DefineViewport(1, R(0.55_ext), R(0.95_ext), R(0.1_ext), R(0.9_ext));
    plot::DefineScale(1, Real::FromInt(-10), Real::FromInt(10), Real::FromInt(-10),
                      Real::FromInt(10));
  }
};

}  // namespace plot_test
