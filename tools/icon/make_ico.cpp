// DESCRIPTION: scatter2d-make-ico: the Windows icon of the programs, from the desktop icon.
// usage: scatter2d-make-ico ICON.png OUT.ico
// OUT.ico holds the desktop icon's picture at 256 pixels as a PNG of red, green, blue and alpha
// (stb_image_write; Windows reads PNG inside an icon since Vista, and wine reads it so, where
// it turns an indexed picture's yellow to cyan), and the same picture scaled down to 48, 32
// and 16 pixels (stb_image_resize) as 32-bit bitmaps, which every part of Windows reads:
// Explorer, the Start menu and the task bar each take the size they show. Used by the Windows
// build on build/icon/scatter2d.png.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_writer.h"
#include "platform/png.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The picture as red, green, blue and alpha bytes, opaque.
std::vector<unsigned char> Rgba(const platform::Framebuffer& picture) {
  std::vector<unsigned char> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (const std::uint8_t colour : picture.pixels) {
    const platform::PaletteColor c = platform::kStandardPalette[colour & 15];
    rgba.insert(rgba.end(), {c.red, c.green, c.blue, 255});
  }
  return rgba;
}

// An icon's image as Windows' bitmap: its header (twice the height: the picture, then the
// mask), the rows from the bottom up in blue, green, red and alpha, and the mask of one bit a
// pixel, its rows padded to 32 bits, all clear (the alpha says what shows).
std::string Bitmap(const std::vector<unsigned char>& rgba, int size) {
  std::string out;
  const std::uint32_t maskRow = static_cast<std::uint32_t>((size + 31) / 32 * 4);
  const std::uint32_t bytes = static_cast<std::uint32_t>(size * size * 4) + maskRow * size;
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(2 * size));
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits a pixel
  Put32(out, 0);   // no compression
  Put32(out, bytes);
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution, colours: none given
  for (int row = size - 1; row >= 0; --row) {
    for (int x = 0; x < size; ++x) {
      const unsigned char* p = &rgba[static_cast<std::size_t>((row * size + x) * 4)];
      out += static_cast<char>(p[2]);
      out += static_cast<char>(p[1]);
      out += static_cast<char>(p[0]);
      out += static_cast<char>(p[3]);
    }
  }
  out.append(static_cast<std::size_t>(maskRow) * size, '\0');
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: scatter2d-make-ico ICON.png OUT.ico\n");
    return 2;
  }
  platform::Framebuffer picture;
  std::string error;
  if (!platform::ReadPng(argv[1], picture, &error)) {
    std::fprintf(stderr, "scatter2d-make-ico: %s\n", error.c_str());
    return 1;
  }
  if (picture.width != 256 || picture.height != 256) {
    std::fprintf(stderr, "scatter2d-make-ico: %s is %dx%d, not the 256-pixel icon\n", argv[1],
                 picture.width, picture.height);
    return 1;
  }
  const std::vector<unsigned char> rgba = Rgba(picture);
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
      },
      &png, 256, 256, 4, rgba.data(), 256 * 4);
  if (png.empty()) {
    std::fprintf(stderr, "scatter2d-make-ico: the 256-pixel picture cannot be encoded\n");
    return 1;
  }
  std::vector<std::string> images{png};
  const int sizes[] = {256, 48, 32, 16};
  for (int i = 1; i < 4; ++i) {
    std::vector<unsigned char> scaled(static_cast<std::size_t>(sizes[i] * sizes[i] * 4));
    if (!stbir_resize_uint8_srgb(rgba.data(), 256, 256, 0, scaled.data(), sizes[i], sizes[i], 0, 4,
                                 3, 0)) {
      std::fprintf(stderr, "scatter2d-make-ico: the picture cannot be scaled to %d pixels\n",
                   sizes[i]);
      return 1;
    }
    images.push_back(Bitmap(scaled, sizes[i]));
  }
  // The icon file: its header, one entry an image (0 standing for 256 pixels), the images.
  std::string ico;
  Put16(ico, 0);
  Put16(ico, 1);  // an icon
  Put16(ico, 4);
  std::uint32_t offset = 6 + 16 * 4;
  for (int i = 0; i < 4; ++i) {
    ico += static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);
    ico += static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);
    ico += '\0';  // no palette
    ico += '\0';
    Put16(ico, 1);   // planes
    Put16(ico, 32);  // bits a pixel
    Put32(ico, static_cast<std::uint32_t>(images[static_cast<std::size_t>(i)].size()));
    Put32(ico, offset);
    offset += static_cast<std::uint32_t>(images[static_cast<std::size_t>(i)].size());
  }
  for (const std::string& image : images) ico += image;
  if (!platform::WriteWholeFile(argv[2], ico, platform::WriteMode::kReplace, &error)) {
    std::fprintf(stderr, "scatter2d-make-ico: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
