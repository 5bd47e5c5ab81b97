// Screenshots: named by the local time, numbered when the name is taken, never written over a
// file, the picture read back as it was, and a folder that cannot take the file reported.
#include "platform/backends/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/png.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Takes the calendar's own numbers and shifts them to what std::tm counts from: years from 1900
// and months from 0, so December 2026 is stored as tm_year 126 and tm_mon 11.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value leaves it to mktime to work out whether summer time holds on that date; a
  // fixed 0 or 1 could move the hour, and with it the expected file name.
  t.tm_isdst = -1;
  return t;
}

// Binary mode keeps the bytes as they are on disk, without newline translation. A file that cannot
// be opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A small picture with every colour in it.
platform::Framebuffer Picture() {
  platform::Framebuffer screen;
  screen.width = 20;
  screen.height = 7;
  screen.pixels.resize(140);
  // 7 and 16 share no factor, so any 16 pixels in a row hold all 16 colours: 0, 7, 14, 5 and so
  // on. The width of 20 is no multiple of 16, so the second row starts at 140 % 16 = 12 and
  // swapped or shifted rows show up.
  for (std::size_t i = 0; i < screen.pixels.size(); ++i)
    screen.pixels[i] = static_cast<std::uint8_t>((i * 7) % 16);
  return screen;
}

fs::path FreshFolder(const char* name) {
  return testing_support::UniqueTempDir(std::string("screenshot-") + name);
}

TEST(ScreenshotName, IsTheLocalTimeWithANumberWhenTaken) {
  struct Case {
    std::tm when;
    int number;
    const char* name;
  };
  const Case cases[] = {
      {Time(2026, 12, 22, 18, 5, 9), 0, "scatter2d-20261222-180509.png"},
      {Time(2026, 1, 2, 3, 4, 5), 1, "scatter2d-20260102-030405-1.png"},
      {Time(1999, 12, 31, 23, 59, 59), 12, "scatter2d-19991231-235959-12.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ScreenshotName(c.when, c.number), c.name);
}

TEST(SaveScreenPicture, TakesTheNextFreeNameAndNeverReplacesAFile) {
  const fs::path dir = FreshFolder("names");
  std::tm when = Time(2026, 12, 22, 18, 5, 9);
  const std::time_t t = std::mktime(&when);
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // the first save.
  std::ofstream(dir / "scatter2d-20261222-180509-2.png") << "a file of the user's";
  fs::create_directory(dir / "scatter2d-20261222-180509-3.png");  // a folder by that name
  const platform::Framebuffer picture = Picture();
  // All three saves use the same second. The first gets the plain name and the second gets 1; the
  // third passes over 2, a file, and 3, a folder, and gets 4.
  const char* expected[] = {"scatter2d-20261222-180509.png", "scatter2d-20261222-180509-1.png",
                            "scatter2d-20261222-180509-4.png"};
  for (const char* name : expected) {
    std::string path, error;
    ASSERT_TRUE(platform::SaveScreenPicture(picture, dir.string(), t, path, error)) << error;
    EXPECT_EQ(path, (dir / name).string());
    platform::Framebuffer back;
    ASSERT_TRUE(platform::ReadPng(path, back, &error)) << error;
    EXPECT_EQ(back.width, picture.width);
    EXPECT_EQ(back.pixels, picture.pixels);
  }
  EXPECT_EQ(Read(dir / "scatter2d-20261222-180509-2.png"), "a file of the user's");
  EXPECT_TRUE(fs::is_directory(dir / "scatter2d-20261222-180509-3.png"));
  // Nothing else: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5);
  fs::remove_all(dir);
}

TEST(SaveScreenPicture, AFolderThatCannotTakeTheFileIsReportedInOneLine) {
  const fs::path dir = FreshFolder("missing");
  std::tm when = Time(2026, 12, 22, 18, 5, 9);
  const std::time_t t = std::mktime(&when);
  std::string path, error;
  EXPECT_FALSE(
      platform::SaveScreenPicture(Picture(), (dir / "no-such-folder").string(), t, path, error));
  // The folder and the name joined with the system's separator.
  EXPECT_EQ(
      error.rfind("cannot write " +
                      (dir / "no-such-folder" / "scatter2d-20261222-180509.png").string() + ": ",
                  0),
      0u)
      << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
  fs::remove_all(dir);
}

TEST(SaveScreenPicture, WithoutAFolderSavesInTheCurrentOne) {
  const fs::path dir = FreshFolder("current");
  // The current folder belongs to the whole process, so it is put back right after the save,
  // before any check and before the folder is removed.
  const fs::path was = fs::current_path();
  fs::current_path(dir);
  std::tm when = Time(2026, 12, 22, 18, 5, 9);
  std::string path, error;
  const bool saved = platform::SaveScreenPicture(Picture(), "", std::mktime(&when), path, error);
  fs::current_path(was);
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(path, "scatter2d-20261222-180509.png");
  EXPECT_TRUE(fs::exists(dir / path));
  fs::remove_all(dir);
}

}  // namespace
