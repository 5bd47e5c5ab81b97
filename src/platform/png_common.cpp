// DESCRIPTION: the standard 16-colour palette as red, green and blue, and what either PNG
// writer checks before it writes.
#include <cstdint>
#include <cstring>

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
    // Every bit set in any pixel, eight pixels at a time.
    const std::uint8_t* pixels = screen.pixels.data();
    const std::size_t count = screen.pixels.size();
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, pixels + i, 8);
      bits |= eight;
    }
    for (; i < count; ++i) bits |= pixels[i];
    if ((bits & 0xF0F0F0F0F0F0F0F0u) != 0) reason = "a pixel is no colour number 0..15";
  }
  if (reason != nullptr && error != nullptr) *error = reason;
  return reason == nullptr;
}

}  // namespace platform
