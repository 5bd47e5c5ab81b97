// DESCRIPTION: writes and reads framebuffer pictures as indexed-colour PNG files where libpng
// is not at hand (the WebAssembly build): stb's zlib compressor and PNG reader.
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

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

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
  PutWord(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutWord(out, Crc32(out.data() + start, size + 4));
}

}  // namespace

bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error,
              WriteMode mode) {
  if (!WritablePicture(screen, error)) return false;
  // Every row with filter type 0, then the colour numbers.
  const std::size_t width = static_cast<std::size_t>(screen.width);
  std::vector<std::uint8_t> rows;
  rows.reserve((width + 1) * static_cast<std::size_t>(screen.height));
  for (int y = 0; y < screen.height; ++y) {
    rows.push_back(0);
    const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * width;
    rows.insert(rows.end(), row, row + width);
  }
  int packedSize = 0;
  unsigned char* packed =
      stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &packedSize, 8);
  if (packed == nullptr) return Fail(error, "out of memory for the PNG writer");

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutWord(header, static_cast<std::uint32_t>(screen.width));
  PutWord(header, static_cast<std::uint32_t>(screen.height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed colour, no interlace
  PutChunk(file, "IHDR", header.data(), header.size());
  std::uint8_t palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    palette[3 * i] = kStandardPalette[static_cast<std::size_t>(i)].red;
    palette[3 * i + 1] = kStandardPalette[static_cast<std::size_t>(i)].green;
    palette[3 * i + 2] = kStandardPalette[static_cast<std::size_t>(i)].blue;
  }
  PutChunk(file, "PLTE", palette, sizeof palette);
  PutChunk(file, "IDAT", packed, static_cast<std::size_t>(packedSize));
  STBIW_FREE(packed);
  PutChunk(file, "IEND", nullptr, 0);

  // The picture goes to a temporary file, and to its name only when complete.
  FileWriter out(path, mode);
  if (!out.Write(file.data(), file.size()) || !out.Commit()) return Fail(error, out.Error());
  return true;
}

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
