// DESCRIPTION: the PNG encoder every build shares (our own zlib stream: greedy matches, fixed
// Huffman codes), and the writer of PNG files on top of it.
#include "platform/png_encode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/file_writer.h"
#include "platform/png.h"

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

// ---- the zlib stream: one deflate block with the fixed Huffman codes ----
// A screen is long runs of one colour and a few repeated shapes (rows of a frame, glyphs): a
// greedy search for the last place the next four bytes stood finds them, and the fixed codes
// cost little against codes of its own for so few symbols.

// Bits go out least significant first; a Huffman code is sent from its top bit.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {  // count <= 32
    buffer_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  void Finish() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t r = 0;
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
  return r;
}

struct Code {
  std::uint16_t bits;  // reversed, ready to send
  std::uint8_t length;
};

// The fixed literal/length codes 0..287.
constexpr std::array<Code, 288> BuildLiteralCodes() {
  std::array<Code, 288> codes{};
  for (std::uint32_t v = 0; v < 288; ++v) {
    std::uint32_t code = 0;
    int length = 0;
    if (v < 144) {
      code = 0x30 + v, length = 8;
    } else if (v < 256) {
      code = 0x190 + (v - 144), length = 9;
    } else if (v < 280) {
      code = v - 256, length = 7;
    } else {
      code = 0xC0 + (v - 280), length = 8;
    }
    codes[v] = {static_cast<std::uint16_t>(Reversed(code, length)),
                static_cast<std::uint8_t>(length)};
  }
  return codes;
}
constexpr std::array<Code, 288> kLiteralCodes = BuildLiteralCodes();

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr int kMinMatch = 4;  // what the hash looks at
constexpr int kMaxMatch = 258;
constexpr int kWindow = 32768;
constexpr int kHashBits = 15;

std::uint32_t Hash4(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return (v * 2654435761u) >> (32 - kHashBits);
}

void PutLiteral(BitWriter& out, std::uint8_t byte) {
  out.Put(kLiteralCodes[byte].bits, kLiteralCodes[byte].length);
}

void PutMatch(BitWriter& out, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  const Code& code = kLiteralCodes[static_cast<std::size_t>(257 + l)];
  out.Put(code.bits, code.length);
  if (kLengthExtra[l] > 0)
    out.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  out.Put(Reversed(static_cast<std::uint32_t>(d), 5), 5);
  if (kDistanceExtra[d] > 0)
    out.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  while (size > 0) {
    const std::size_t chunk = std::min<std::size_t>(size, 5552);  // no overflow before the modulo
    for (std::size_t i = 0; i < chunk; ++i) {
      a += data[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
    data += chunk;
    size -= chunk;
  }
  return (b << 16) | a;
}

// The bytes as a zlib stream (RFC 1950 around one fixed-code deflate block, RFC 1951).
std::vector<std::uint8_t> ZlibStream(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out = {0x78, 0x01};  // 32 KB window, the fastest level
  out.reserve(data.size() / 8 + 64);
  BitWriter bits(out);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // fixed Huffman codes
  std::vector<std::int32_t> last(std::size_t{1} << kHashBits, -kWindow - 1);
  const int size = static_cast<int>(data.size());
  const std::uint8_t* p = data.data();
  int i = 0;
  while (i + kMinMatch <= size) {
    const std::uint32_t h = Hash4(p + i);
    const int candidate = last[h];
    last[h] = i;
    int length = 0;
    if (i - candidate <= kWindow && std::memcmp(p + candidate, p + i, kMinMatch) == 0) {
      const int most = std::min(kMaxMatch, size - i);
      length = kMinMatch;
      while (length < most && p[candidate + length] == p[i + length]) ++length;
    }
    if (length == 0) {
      PutLiteral(bits, p[i]);
      ++i;
      continue;
    }
    PutMatch(bits, length, i - candidate);
    // The places inside a short match go into the table; of a long one (a run) the last few.
    const int end = i + length;
    for (int k = length < 32 ? i + 1 : end - 3; k < end && k + kMinMatch <= size; ++k)
      last[Hash4(p + k)] = k;
    i = end;
  }
  for (; i < size; ++i) PutLiteral(bits, p[i]);
  bits.Put(kLiteralCodes[256].bits, kLiteralCodes[256].length);  // the end of the block
  bits.Finish();
  const std::uint32_t adler = Adler32(data.data(), data.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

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
  const std::vector<std::uint8_t> packed = ZlibStream(rows);

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.reserve(file.size() + 3 * 12 + 13 + 48 + packed.size());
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
  PutChunk(file, "IDAT", packed.data(), packed.size());
  PutChunk(file, "IEND", nullptr, 0);
  return file;
}

bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error,
              WriteMode mode) {
  if (!WritablePicture(screen, error)) return false;
  const std::vector<std::uint8_t> bytes = EncodePng(screen);
  // The picture goes to a temporary file, and to its name only when complete.
  FileWriter out(path, mode);
  if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
    if (error != nullptr) *error = out.Error();
    return false;
  }
  return true;
}

}  // namespace platform
