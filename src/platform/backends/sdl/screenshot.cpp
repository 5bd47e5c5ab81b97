// DESCRIPTION: screenshots as PNG files under names of the local time, never over a file.
#include "platform/backends/sdl/screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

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

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// XDG_PICTURES_DIR of a user-dirs.dirs file, as the shell that reads it would see it: the last
// line that sets it, its value in double quotes ($HOME/... or an absolute path, '\' escaping the
// next character); "" where there is none.
std::string PicturesDirOfUserDirs(const std::string& file, std::string_view home) {
  std::ifstream in(file);
  std::string found;
  constexpr std::string_view kName = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    std::string_view rest = line;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.substr(0, kName.size()) != kName) continue;
    rest.remove_prefix(kName.size());
    if (rest.empty() || rest.front() != '"') continue;
    std::string value;
    bool closed = false;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        value += rest[++i];
      } else if (rest[i] == '"') {
        closed = true;
        break;
      } else {
        value += rest[i];
      }
    }
    if (!closed) continue;
    constexpr std::string_view kHome = "$HOME";
    if (value.substr(0, kHome.size()) == kHome &&
        (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      found = std::string(home) + value.substr(kHome.size());
    } else if (!value.empty() && value.front() == '/') {
      found = value;
    }
  }
  return found;
}

}  // namespace

std::string PicturesFolder(std::string_view home, std::string_view configHome) {
  if (home.empty()) return {};
  const std::string config =
      configHome.empty() ? std::string(home) + "/.config" : std::string(configHome);
  const std::string chosen = PicturesDirOfUserDirs(config + "/user-dirs.dirs", home);
  if (IsFolder(chosen)) return chosen;
  const std::string pictures = std::string(home) + "/Pictures";
  if (IsFolder(pictures)) return pictures;
  return std::string(home);
}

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
