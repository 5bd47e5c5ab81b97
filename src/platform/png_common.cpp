// DESCRIPTION: the standard 16-colour palette as red, green and blue, and what either PNG
// writer checks before it writes.
#include "platform/png.h"

namespace platform {

const std::array<PaletteColor, 16> kStandardPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

bool WritablePicture(const Framebuffer& screen, std::string* error) {
  const char* reason = nullptr;
  if (screen.width <= 0 || screen.height <= 0 ||
      screen.pixels.size() != static_cast<std::size_t>(screen.width) * screen.height) {
    reason = "no picture to write";
  } else {
    std::uint8_t bits = 0;  // every bit set in any pixel: one pass the compiler vectorises
    for (std::uint8_t pixel : screen.pixels) bits |= pixel;
    if ((bits & 0xF0) != 0) reason = "a pixel is no colour number 0..15";
  }
  if (reason != nullptr && error != nullptr) *error = reason;
  return reason == nullptr;
}

}  // namespace platform
