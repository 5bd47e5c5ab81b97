// Expected pictures for drawing tests: a copy of the screen on which a test paints what it
// expects (rectangles, frames, text in the 8x8 font), compared pixel by pixel with the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph.h"
#include "support/fixture.h"

namespace testing_support {

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // The screen as it stands now.
  static Canvas OfScreen() {
    const platform::Framebuffer& screen = platform::Screen();
    return {screen.width, screen.height, screen.pixels};
  }

  void Set(int x, int y, int color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(color);
  }
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

  void Fill(int x1, int y1, int x2, int y2, int color) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, color);
  }
  void Frame(int x1, int y1, int x2, int y2, int color) {
    for (int x = x1; x <= x2; ++x) Set(x, y1, color), Set(x, y2, color);
    for (int y = y1; y <= y2; ++y) Set(x1, y, color), Set(x2, y, color);
  }
  // Text of font 0 at size 1 with its top-left corner at (x, y).
  void Text(int x, int y, std::string_view text, int color) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      for (int row = 0; row < 8; ++row) {
        const std::uint8_t bits = platform::GlyphRow(static_cast<unsigned char>(text[i]), row);
        for (int bit = 0; bit < 8; ++bit) {
          if (bits & (0x80u >> bit)) Set(x + static_cast<int>(i) * 8 + bit, y + row, color);
        }
      }
    }
  }
};

// Where the screen first differs from the expected picture inside the rectangle (whole
// screen by default); "same" when it does not.
inline std::string Difference(const Canvas& expected, int x1 = 0, int y1 = 0, int x2 = -1,
                              int y2 = -1) {
  const platform::Framebuffer& screen = platform::Screen();
  if (screen.width != expected.width || screen.height != expected.height) return "sizes differ";
  if (x2 < 0) x2 = expected.width - 1;
  if (y2 < 0) y2 = expected.height - 1;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.at(x, y) != expected.At(x, y)) {
        return "first difference at column " + std::to_string(x) + ", row " + std::to_string(y) +
               ": screen " + std::to_string(screen.at(x, y)) + ", expected " +
               std::to_string(expected.At(x, y));
      }
    }
  }
  return "same";
}

// The whole screen in one colour, clipping on, so that pixels a drawing leaves alone show.
inline void PaintScreen(int color) {
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::SetFillStyle(platform::SolidFill, static_cast<std::int16_t>(color));
  platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
}

// Graphics started on the backend's adapter with detection (VGA: 640x480, 16 colours).
inline bool StartGraphics() {
  std::int16_t driver = platform::kDetect, mode = 0;
  platform::InitGraph(driver, mode, "");
  return platform::GraphResult() == platform::grOk;
}

// A test on the started VGA screen, painted all over in kPaint (a colour the drawings under test
// do not use), so that every pixel a drawing leaves alone shows.
class PaintedScreenTest : public HeadlessTest {
 public:
  static constexpr int kPaint = 4;

 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(StartGraphics());
    Paint();
  }
  static void Paint() { PaintScreen(kPaint); }
};

}  // namespace testing_support
