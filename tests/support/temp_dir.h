// A folder of one test's own under the system's temporary folder. Its name ends in a part
// made at random until the folder can be made anew, so test programs of several builds and
// worktrees running at once never share a folder or remove each other's files.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

// A new, empty folder named scatter2d-NAME-XXXXXX (a slash in NAME becomes _); the test removes
// it when done.
inline std::filesystem::path UniqueTempDir(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<int> letter(0, sizeof kLetters - 2);
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string unique(6, '_');
    for (char& c : unique) c = kLetters[letter(random)];
    const std::filesystem::path path = base / ("scatter2d-" + name + "-" + unique);
    std::error_code error;
    // create_directory makes the folder or finds it there: only a folder made here is taken.
    if (std::filesystem::create_directory(path, error)) return path;
    if (error) throw std::system_error(error, "cannot make a folder like " + path.string());
  }
  throw std::system_error(std::make_error_code(std::errc::file_exists),
                          "no new folder like scatter2d-" + name + "-XXXXXX in " + base.string());
}

}  // namespace testing_support
