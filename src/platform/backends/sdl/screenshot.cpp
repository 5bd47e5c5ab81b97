// DESCRIPTION: screenshots as PNG files under names of the local time, never over a file.
#include "platform/backends/sdl/screenshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/file_writer.h"
#include "platform/host_system.h"
#include "platform/png.h"

namespace platform {

namespace {

// More pictures in one second than anyone takes; past them the folder is taken to be full.
constexpr int kMaxNumber = 999;

// Something is at the path already (a file, a folder, a dangling link...).
bool Taken(const std::string& path) {
  struct stat info {};
#ifdef _WIN32
  return ::stat(path.c_str(), &info) == 0;  // no links to follow
#else
  return ::lstat(path.c_str(), &info) == 0;
#endif
}

}  // namespace

std::string ScreenshotName(const std::tm& when, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "scatter2d-%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::string text(name);
  if (number > 0) text += "-" + std::to_string(number);
  return text + ".png";
}

bool SaveScreenPicture(const Framebuffer& screen, const std::string& folder, std::time_t when,
                       std::string& path, std::string& error) {
  const std::tm local = LocalTime(when);
  const std::string prefix =
      folder.empty() || IsFolderSeparator(folder.back()) ? folder : folder + kFolderSeparator;
  for (int number = 0; number <= kMaxNumber; ++number) {
    path = prefix + ScreenshotName(local, number);
    if (Taken(path)) continue;
    // Written whole under a temporary name, then put at this one only if it is still free.
    if (WritePng(screen, path, &error, WriteMode::kCreateNew)) return true;
    if (!Taken(path)) return false;  // not a name taken meanwhile: the reason stands
  }
  error = "every name for this second is taken in " + (folder.empty() ? "." : folder);
  return false;
}

}  // namespace platform
