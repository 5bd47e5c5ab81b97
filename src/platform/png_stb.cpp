// DESCRIPTION: reads indexed-colour PNG files back as framebuffer pictures where libpng is not
// at hand (the WebAssembly build): stb's PNG reader. They are written by the encoder every
// build shares (png_encode.cpp).
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/png.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace platform {

namespace {

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool ReadPng(const std::string& path, Framebuffer& out, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Fail(error, "cannot open " + path);
  // Indexed colour only, as the writer makes it: the colour type at byte 25.
  std::uint8_t start[26] = {};
  const bool indexed = std::fread(start, 1, sizeof start, file) == sizeof start && start[25] == 3;
  std::rewind(file);
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgb = indexed ? stbi_load_from_file(file, &width, &height, &channels, 3) : nullptr;
  std::fclose(file);
  if (!indexed) return Fail(error, path + " is no indexed-colour PNG");
  if (rgb == nullptr)
    return Fail(error, std::string("cannot read ") + path + ": " + stbi_failure_reason());
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const stbi_uc* p = rgb + 3 * i;
    int index = -1;
    for (int c = 0; c < 16; ++c) {
      const PaletteColor& color = kStandardPalette[static_cast<std::size_t>(c)];
      if (p[0] == color.red && p[1] == color.green && p[2] == color.blue) index = c;
    }
    if (index < 0) {
      stbi_image_free(rgb);
      return Fail(error, path + " has a colour outside the standard palette");
    }
    out.pixels[i] = static_cast<std::uint8_t>(index);
  }
  stbi_image_free(rgb);
  return true;
}

}  // namespace platform
