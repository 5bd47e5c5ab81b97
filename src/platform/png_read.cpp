// DESCRIPTION: reads PNG files back as framebuffer pictures, in every build alike: the file read
// whole, its header checked, the decoder's colours matched to the standard palette, one message
// for each failure. Only the decoding is a library's (png_decode.h).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/png.h"
#include "platform/png_decode.h"

namespace platform {

namespace {

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// The whole file into bytes; false with the reason.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = "cannot open " + path;
    return false;
  }
  std::uint8_t buffer[16384];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  const int failure = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (failure != 0) reason = "cannot read " + path + ": " + std::strerror(failure);
  return failure == 0;
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderEnd = 8 + 8 + 13;  // the signature, then IHDR's length, type, data
constexpr std::uint32_t kLargestSide = 32767;   // as a framebuffer's sides are counted
constexpr std::uint8_t kIndexedColour = 3;

bool HasSignature(const std::vector<std::uint8_t>& file) {
  return file.size() >= sizeof kSignature &&
         std::memcmp(file.data(), kSignature, sizeof kSignature) == 0;
}

std::uint32_t BigEndian(const std::vector<std::uint8_t>& file, std::size_t at) {
  return std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 |
         std::uint32_t{file[at + 2]} << 8 | file[at + 3];
}

bool ChunkIs(const std::vector<std::uint8_t>& file, std::size_t at, std::string_view type) {
  return std::memcmp(file.data() + at + 4, type.data(), 4) == 0;
}

// The header of a picture of the screen: indexed colour, sides of 1 to 32767 pixels, and a
// palette before the pixels. The chunks are walked by their lengths only; the decoder checks
// their contents.
bool IsPictureOfTheScreen(const std::vector<std::uint8_t>& file) {
  if (file.size() < kHeaderEnd || BigEndian(file, 8) != 13 || !ChunkIs(file, 8, "IHDR")) {
    return false;
  }
  const std::uint32_t width = BigEndian(file, 16), height = BigEndian(file, 20);
  if (width == 0 || width > kLargestSide || height == 0 || height > kLargestSide ||
      file[25] != kIndexedColour) {
    return false;
  }
  for (std::uint64_t at = 8; at + 8 <= file.size(); at += 12 + std::uint64_t{BigEndian(file, at)}) {
    if (ChunkIs(file, at, "PLTE")) return true;
    if (ChunkIs(file, at, "IDAT")) return false;
  }
  return false;
}

// The colour number whose standard colour has the pixel's red, green and blue, or -1.
int ColourNumber(const std::uint8_t* rgb) {
  for (int c = 0; c < 16; ++c) {
    const PaletteColor& standard = kStandardPalette[static_cast<std::size_t>(c)];
    if (rgb[0] == standard.red && rgb[1] == standard.green && rgb[2] == standard.blue) return c;
  }
  return -1;
}

// Every pixel as its colour number; false at a colour of no colour number.
bool ToColourNumbers(const RgbPicture& decoded, std::vector<std::uint8_t>& pixels) {
  pixels.resize(decoded.rgb.size() / 3);
  int last = -1;  // the colour number of the pixel before, which the next one mostly repeats
  const std::uint8_t* lastRgb = nullptr;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* rgb = decoded.rgb.data() + 3 * i;
    if (lastRgb == nullptr || std::memcmp(rgb, lastRgb, 3) != 0) {
      last = ColourNumber(rgb);
      if (last < 0) return false;
      lastRgb = rgb;
    }
    pixels[i] = static_cast<std::uint8_t>(last);
  }
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, Framebuffer& out, std::string* error) {
  std::vector<std::uint8_t> file;
  std::string reason;
  if (!ReadWholeFile(path, file, reason)) return Fail(error, reason);
  if (!HasSignature(file)) return Fail(error, path + " is no PNG file");
  if (!IsPictureOfTheScreen(file)) {
    return Fail(error, path + " is no indexed-colour picture of the screen");
  }
  RgbPicture decoded;
  if (!DecodePng(file, decoded, reason)) return Fail(error, "cannot read " + path + ": " + reason);
  std::vector<std::uint8_t> pixels;
  if (!ToColourNumbers(decoded, pixels)) {
    return Fail(error, path + " holds a colour outside the palette");
  }
  out.width = decoded.width;
  out.height = decoded.height;
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace platform
