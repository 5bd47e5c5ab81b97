// DESCRIPTION: writes and reads framebuffer pictures as indexed-colour PNG files (libpng).
#include "platform/png.h"

#include <png.h>

#include <bit>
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

// libpng's output goes through the writer, which keeps the system's reason for a failure.
void WriteToFile(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<FileWriter*>(png_get_io_ptr(png));
  if (!out->Write(data, length)) png_error(png, "write failed");
}

void FlushNothing(png_structp) {}

// Encodes the rows; the writer and everything with a destructor live in the caller, so the jump
// back from a libpng error skips nothing.
bool EncodePng(const Framebuffer& screen, std::vector<png_bytep>& rows, png_color* palette,
               FileWriter& out, std::string& reason) {
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    reason = "out of memory for the PNG writer";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    reason = sink.message;
    return false;
  }
  png_set_write_fn(png, &out, WriteToFile, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(screen.width),
               static_cast<png_uint_32>(screen.height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  // A screen is long runs of one colour and a few repeated shapes: no row filter (filters
  // help smooth images, and trying each on every row takes most of the time) and zlib's
  // fastest level, which finds those runs and repeats at a quarter of the default's cost for
  // a file a fifth larger (the default beam: 7.8 KB instead of 6.5 KB).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// One row of colour numbers 0..15, two to a byte. Eight pixels at a time where the machine
// keeps its bytes little-end first, as every one this program is built for does: in each
// 16-bit lane the left pixel moves to the high half of the low byte, then the four low
// bytes are gathered.
void PackRow(const std::uint8_t* in, std::size_t width, png_byte* out) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= width; i += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, in + i, 8);
      std::uint64_t four = ((eight << 4) | (eight >> 8)) & 0x00FF00FF00FF00FFu;
      four = (four | (four >> 8)) & 0x0000FFFF0000FFFFu;
      four |= four >> 16;
      const auto bytes = static_cast<std::uint32_t>(four);
      std::memcpy(out + i / 2, &bytes, 4);
    }
  }
  for (; i + 2 <= width; i += 2) out[i / 2] = static_cast<png_byte>((in[i] << 4) | in[i + 1]);
  if (i < width) out[i / 2] = static_cast<png_byte>(in[i] << 4);
}

}  // namespace

bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error,
              WriteMode mode) {
  if (!WritablePicture(screen, error)) return false;
  // Two pixels to a byte, the left one in the high half (PNG's 4-bit indexed colour): 16
  // colours need no more, and half the bytes take half the time to compress.
  const std::size_t width = static_cast<std::size_t>(screen.width);
  const std::size_t rowBytes = (width + 1) / 2;
  std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(screen.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(screen.height); ++y) {
    PackRow(screen.pixels.data() + y * width, width, packed.data() + y * rowBytes);
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(screen.height));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = packed.data() + y * rowBytes;
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = kStandardPalette[static_cast<std::size_t>(i)].red;
    palette[i].green = kStandardPalette[static_cast<std::size_t>(i)].green;
    palette[i].blue = kStandardPalette[static_cast<std::size_t>(i)].blue;
  }

  // The picture goes to a temporary file, and to its name only when complete.
  FileWriter out(path, mode);
  if (!out.Ok()) return Fail(error, out.Error());
  std::string pngError;
  if (!EncodePng(screen, rows, palette, out, pngError)) {
    return Fail(error, !out.Ok() ? out.Error() : "cannot write " + path + ": " + pngError);
  }
  if (!out.Commit()) return Fail(error, out.Error());
  return true;
}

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
