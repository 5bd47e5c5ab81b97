// DESCRIPTION: PNG files decoded to red, green and blue by stb's PNG reader, for ReadPng
// (png_read.cpp) where libpng is not at hand (the WebAssembly build); they are written by the
// encoder every build shares (png_encode.cpp).
#include <climits>

#include "platform/png_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace platform {

bool DecodePng(const std::vector<std::uint8_t>& file, RgbPicture& out, std::string& reason) {
  if (file.size() > INT_MAX) {
    reason = "too large";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgb = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                                       &channels, 3);
  if (rgb == nullptr) {
    reason = stbi_failure_reason();
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgb.assign(rgb, rgb + std::size_t{3} * width * height);
  stbi_image_free(rgb);
  return true;
}

}  // namespace platform
