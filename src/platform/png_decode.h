// The one part of reading a PNG file back that a PNG library does: the file's bytes decoded to
// red, green and blue. libpng does it (png.cpp), and stb in the WebAssembly build, where libpng
// is not at hand (png_stb.cpp); ReadPng (png_read.cpp) does the rest for both: the file, the
// checks of its header, the palette's colours and the messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Three bytes a pixel, red, green and blue, rows top to bottom.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Decodes a whole PNG file held in memory, an indexed-colour picture whose header ReadPng has
// checked; each pixel's colour is its palette entry's, as the file has it (no gamma, no
// transparency). False, with the library's one-line reason, when the bytes do not decode.
bool DecodePng(const std::vector<std::uint8_t>& file, RgbPicture& out, std::string& reason);

}  // namespace platform
