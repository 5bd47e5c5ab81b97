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

}  // namespace
