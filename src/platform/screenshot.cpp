// DESCRIPTION: screenshots as PNG files under names of the local time, never over a file.
#include "platform/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/png.h"

namespace platform {

namespace {

// More pictures in one second than anyone takes; past them the folder is taken to be full.
constexpr int kMaxNumber = 999;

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
  std::tm local{};
  localtime_r(&when, &local);
  const std::string prefix = folder.empty() ? "" : folder.back() == '/' ? folder : folder + "/";
  for (int number = 0; number <= kMaxNumber; ++number) {
    path = prefix + ScreenshotName(local, number);
    // The name is taken for this picture first, so that no other file is ever written over.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    ::close(fd);
    if (WritePng(screen, path, &error)) return true;
    ::unlink(path.c_str());
    return false;
  }
  error = "every name for this second is taken in " + (folder.empty() ? "." : folder);
  return false;
}

}  // namespace platform
