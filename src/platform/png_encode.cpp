// DESCRIPTION: the PNG encoder every build shares (stb's zlib compressor, our chunks), and the
// writer of PNG files on top of it.
#include "platform/png_encode.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/file_writer.h"
#include "platform/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace platform {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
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
  if (size > 0) out.insert(out.end(), data, data + size);
  PutWord(out, Crc32(out.data() + start, size + 4));
}

// One row of colour numbers 0..15, two to a byte, the left one in the high half. Eight pixels
// at a time where the machine keeps its bytes little-end first, as every one this program is
// built for does: in each 16-bit lane the left pixel moves to the high half of the low byte,
// then the four low bytes are gathered.
void PackRow(const std::uint8_t* in, std::size_t width, std::uint8_t* out) {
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
  for (; i + 2 <= width; i += 2) out[i / 2] = static_cast<std::uint8_t>((in[i] << 4) | in[i + 1]);
  if (i < width) out[i / 2] = static_cast<std::uint8_t>(in[i] << 4);
}

// stb's compressor at its fastest setting: a screen is long runs of one colour and a few
// repeated shapes, which it finds at any setting.
constexpr int kCompressQuality = 5;

}  // namespace

std::vector<std::uint8_t> EncodePng(const Framebuffer& screen) {
  if (!WritablePicture(screen, nullptr)) return {};
  // Every row: filter type 0, then two pixels to a byte (16 colours need no more, and half the
  // bytes take half the time to compress).
  const std::size_t width = static_cast<std::size_t>(screen.width);
  const std::size_t rowBytes = 1 + (width + 1) / 2;
  std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(screen.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(screen.height); ++y) {
    rows[y * rowBytes] = 0;
    PackRow(screen.pixels.data() + y * width, width, rows.data() + y * rowBytes + 1);
  }
  int packedSize = 0;
  unsigned char* packed =
      stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &packedSize, kCompressQuality);
  if (packed == nullptr) return {};

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.reserve(file.size() + 3 * 12 + 13 + 48 + static_cast<std::size_t>(packedSize));
  std::vector<std::uint8_t> header;
  PutWord(header, static_cast<std::uint32_t>(screen.width));
  PutWord(header, static_cast<std::uint32_t>(screen.height));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, indexed colour, no interlace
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
  return file;
}

bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error,
              WriteMode mode) {
  if (!WritablePicture(screen, error)) return false;
  const std::vector<std::uint8_t> bytes = EncodePng(screen);
  if (bytes.empty()) {
    if (error != nullptr) *error = "out of memory for the PNG writer";
    return false;
  }
  // The picture goes to a temporary file, and to its name only when complete.
  FileWriter out(path, mode);
  if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
    if (error != nullptr) *error = out.Error();
    return false;
  }
  return true;
}

}  // namespace platform
