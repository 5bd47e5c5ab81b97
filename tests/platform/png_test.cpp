// Snapshots as PNG files: every colour number of every pixel comes back, read by our reader
// and, where libpng is the writer's library, by libpng's own simplified reader as red, green
// and blue; pixels that are no colour number are refused.
#include "platform/png.h"

#include <gtest/gtest.h>

#include "platform/png_encode.h"
#if __has_include(<png.h>)
#include <png.h>
#define SCATTER2D_TEST_LIBPNG 1
#endif

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using platform::Framebuffer;

Framebuffer Pattern(int width, int height) {
  Framebuffer frame;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // runs, single pixels and every colour next to every other
      frame.pixels.push_back(static_cast<std::uint8_t>((x / (1 + y % 5) + 3 * y) % 16));
    }
  }
  return frame;
}

// In a folder of this test program's own, so that builds running the tests at once never meet;
// it is removed with what is left in it when the test program ends.
std::string TempPath(const std::string& name) {
  static const struct Folder {
    std::filesystem::path path = testing_support::UniqueTempDir("png-test");
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return (folder.path / name).string();
}

TEST(PngTest, EveryPixelComesBackThroughTwoReaders) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {7, 3}, {16, 16}, {640, 480}, {720, 348}, {321, 2}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    const Framebuffer frame = Pattern(size.width, size.height);
    const std::string path = TempPath(std::to_string(size.width) + ".png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(frame, path, &error)) << error;

    Framebuffer back;
    ASSERT_TRUE(platform::ReadPng(path, back, &error)) << error;
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    EXPECT_EQ(back.pixels, frame.pixels);

#ifdef SCATTER2D_TEST_LIBPNG
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    ASSERT_EQ(static_cast<int>(image.width), frame.width);
    ASSERT_EQ(static_cast<int>(image.height), frame.height);
    int wrong = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
      const platform::PaletteColor& c = platform::kStandardPalette[frame.pixels[i]];
      wrong += rgb[3 * i] != c.red || rgb[3 * i + 1] != c.green || rgb[3 * i + 2] != c.blue;
    }
    EXPECT_EQ(wrong, 0);
#endif
    std::filesystem::remove(path);
  }
}

// The encoder's matches and literals at their extremes: one colour (runs as long as a match
// can be), noise (literals almost only), a frame of rows repeated further apart than the
// window reaches, and the same picture always the same bytes.
TEST(PngTest, RunsNoiseAndFarRepeatsComeBackAndTheFileHoldsTheEncodersBytes) {
  Framebuffer flat{640, 480, std::vector<std::uint8_t>(640 * 480, 9)};
  Framebuffer noise{640, 480, {}};
  std::uint32_t seed = 12345;
  for (int i = 0; i < 640 * 480; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.pixels.push_back(static_cast<std::uint8_t>((seed >> 16) & 15));
  }
  Framebuffer far{2000, 40, {}};
  for (int y = 0; y < far.height; ++y)
    for (int x = 0; x < far.width; ++x)
      far.pixels.push_back(static_cast<std::uint8_t>((y % 3 == 0 ? x * 7 : x * 5 + y) % 16));
  for (const Framebuffer* frame : {&flat, &noise, &far}) {
    SCOPED_TRACE(testing::Message() << frame->width << "x" << frame->height);
    const std::string path = TempPath("extremes.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(*frame, path, &error)) << error;
    Framebuffer back;
    ASSERT_TRUE(platform::ReadPng(path, back, &error)) << error;
    EXPECT_EQ(back.pixels, frame->pixels);
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(written, platform::EncodePng(*frame));  // the file holds the encoder's bytes
    file.close();                                     // (Windows removes no file that is open)
    std::filesystem::remove(path);
  }
  // Runs cost little: a thirty-second of the 154,080 bytes of rows (literals would be more).
  EXPECT_LT(platform::EncodePng(flat).size(), 154080u / 32);
}

TEST(PngTest, APixelThatIsNoColourNumberIsRefusedAndNoFileIsLeft) {
  // Pixels are checked eight at a time and the last few one by one: a bad one among either.
  for (const std::size_t where : {22, 35}) {
    for (std::uint8_t bad : {16, 17, 128, 255}) {
      Framebuffer frame = Pattern(9, 4);
      frame.pixels[where] = bad;
      const std::string path = TempPath("bad.png");
      std::filesystem::remove(path);
      std::string error;
      EXPECT_FALSE(platform::WritePng(frame, path, &error)) << int{bad} << " at " << where;
      EXPECT_EQ(error, "a pixel is no colour number 0..15");
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

// A chunk's place in a PNG file (its length field), found by walking the chunks.
std::size_t ChunkAt(const std::vector<std::uint8_t>& file, const char* type) {
  std::size_t at = 8;
  while (at + 8 <= file.size() && std::memcmp(file.data() + at + 4, type, 4) != 0) {
    at += 12 + (std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 |
                std::size_t{file[at + 2]} << 8 | file[at + 3]);
  }
  return at;
}

// The chunk's CRC written anew over its type and data of `length` bytes.
void RewriteCrc(std::vector<std::uint8_t>& file, std::size_t at, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = at + 4; i < at + 8 + length; ++i) {
    crc ^= file[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  crc = ~crc;
  for (int k = 0; k < 4; ++k)
    file[at + 8 + length + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
}

// Files that are no picture of the screen, refused with the same message by either reader
// (libpng natively, stb in the WebAssembly build); a palette entry no pixel uses is no fault.
TEST(PngTest, AFileThatIsNoPictureOfTheScreenIsRefusedWithItsReason) {
  Framebuffer frame = Pattern(9, 4);
  for (std::uint8_t& pixel : frame.pixels) pixel &= 3;  // colours 0 to 3 only
  const std::vector<std::uint8_t> good = platform::EncodePng(frame);
  const std::size_t palette = ChunkAt(good, "PLTE");
  ASSERT_LT(palette, good.size());
  auto changed = [&good](auto change) {
    std::vector<std::uint8_t> file = good;
    change(file);
    return file;
  };
  const std::string kIndexed = " is no indexed-colour picture of the screen";
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    std::string says;  // after the path; empty: read as written
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, " is no PNG file"},
      {"the signature cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 5),
       " is no PNG file"},
      {"the signature alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), kIndexed},
      {"true colour", changed([](auto& f) { f[25] = 2; }), kIndexed},
      {"32768 pixels wide", changed([](auto& f) { f[18] = 0x80, f[19] = 0; }), kIndexed},
      {"no palette",
       changed([palette](auto& f) { f.erase(f.begin() + palette, f.begin() + palette + 12 + 48); }),
       kIndexed},
      {"a used entry of no standard colour", changed([palette](auto& f) {
         f[palette + 8 + 3 * 2] = 0x12;  // colour 2's red
         RewriteCrc(f, palette, 48);
       }),
       " holds a colour outside the palette"},
      {"an unused entry of no standard colour", changed([palette](auto& f) {
         f[palette + 8 + 3 * 15 + 1] = 0x34;  // colour 15's green
         RewriteCrc(f, palette, 48);
       }),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = TempPath("refused.png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()),
               static_cast<std::streamsize>(c.file.size()));
    Framebuffer back;
    std::string error;
    if (c.says.empty()) {
      ASSERT_TRUE(platform::ReadPng(path, back, &error)) << error;
      EXPECT_EQ(back.pixels, frame.pixels);
    } else {
      EXPECT_FALSE(platform::ReadPng(path, back, &error));
      EXPECT_EQ(error, path + c.says);
      EXPECT_TRUE(back.pixels.empty()) << "nothing read";
    }
  }

  // What the decoder cannot read is named with its reason: the pixels cut short.
  const std::string path = TempPath("cut.png");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(good.data()),
             static_cast<std::streamsize>(good.size() - 30));
  Framebuffer back;
  std::string error;
  EXPECT_FALSE(platform::ReadPng(path, back, &error));
  EXPECT_EQ(error.rfind("cannot read " + path + ": ", 0), 0u) << error;
  EXPECT_GT(error.size(), ("cannot read " + path + ": ").size()) << "a reason";

  const std::string missing = TempPath("missing.png");
  EXPECT_FALSE(platform::ReadPng(missing, back, &error));
  EXPECT_EQ(error, "cannot open " + missing);
}

}  // namespace
