// DESCRIPTION: reads indexed-colour PNG files back as framebuffer pictures (libpng); they are
// written by the encoder every build shares (png_encode.cpp).
#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// libpng reports errors through a callback that must not return; it jumps back to the
// setjmp of the routine at work with the message kept here.
struct ErrorSink {
  char message[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool ReadPng(const std::string& path, Framebuffer& out, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Fail(error, "cannot open " + path);
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    std::fclose(file);
    return Fail(error, path + " is no PNG file");
  }
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return Fail(error, "out of memory for the PNG reader");
  }
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
  std::uint8_t toColor[256];
  // Two jump points: one for the header, one set after the pixel memory is taken, so that no
  // local changes between a jump point and a failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return Fail(error, std::string("cannot read ") + path + ": " + sink.message);
  }
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int paletteSize = 0;
  if (colorType != PNG_COLOR_TYPE_PALETTE || png_get_PLTE(png, info, &palette, &paletteSize) == 0 ||
      width > 32767 || height > 32767) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return Fail(error, path + " is no indexed-colour picture of the screen");
  }
  // Each palette entry stands for the standard colour of the same red, green and blue.
  std::memset(toColor, 0xFF, sizeof toColor);
  for (int i = 0; i < paletteSize; ++i) {
    for (int c = 0; c < 16; ++c) {
      const PaletteColor& standard = kStandardPalette[static_cast<std::size_t>(c)];
      if (palette[i].red == standard.red && palette[i].green == standard.green &&
          palette[i].blue == standard.blue) {
        toColor[i] = static_cast<std::uint8_t>(c);
        break;
      }
    }
  }
  png_set_packing(png);  // 1, 2 and 4 bits per pixel read as one byte each
  png_read_update_info(png, info);
  pixels.resize(static_cast<std::size_t>(width) * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t{y} * width;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return Fail(error, std::string("cannot read ") + path + ": " + sink.message);
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);

  for (std::uint8_t& pixel : pixels) {
    if (toColor[pixel] == 0xFF) return Fail(error, path + " holds a colour outside the palette");
    pixel = toColor[pixel];
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace platform
