// DESCRIPTION: PNG files decoded to red, green and blue by libpng, for ReadPng (png_read.cpp);
// they are written by the encoder every build shares (png_encode.cpp).
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/png_decode.h"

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

// The file's bytes, handed to libpng as it asks for them.
struct Source {
  const std::vector<std::uint8_t>& file;
  std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->file.size() - source->at) png_error(png, "the file ends early");
  std::memcpy(out, source->file.data() + source->at, count);
  source->at += count;
}

}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& file, RgbPicture& out, std::string& reason) {
  ErrorSink sink;
  Source source{file};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    reason = "out of memory for the PNG reader";
    return false;
  }
  std::vector<png_bytep> rows;
  // Two jump points: one for the header, one set after the pixel memory is taken, so that no
  // local changes between a jump point and a failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    reason = sink.message;
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_read_info(png, info);
  png_set_palette_to_rgb(png);  // each index as its entry's red, green and blue
  png_set_strip_alpha(png);     // transparency, where the file gives some, left out
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{3} * width) png_error(png, "not 8-bit RGB");
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgb.resize(std::size_t{3} * width * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgb.data() + std::size_t{3} * y * width;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    reason = sink.message;
    return false;
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace platform
