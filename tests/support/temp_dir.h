// A folder of one test's own under the system's temporary folder. Its name has a part that
// mkdtemp makes unique, so test programs of several builds and worktrees running at once
// never share a folder or remove each other's files.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// A new, empty folder named scatter2d-NAME-XXXXXX (a slash in NAME becomes _); the test removes
// it when done.
inline std::filesystem::path UniqueTempDir(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  std::string path =
      (std::filesystem::temp_directory_path() / ("scatter2d-" + name + "-XXXXXX")).string();
  if (::mkdtemp(path.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + path);
  }
  return path;
}

}  // namespace testing_support
