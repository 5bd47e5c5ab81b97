// The list of programs as the tests read it: the folders of programs/list.txt (or of the list
// a test's build was made with, SCATTER2D_PROGRAM_LIST), each with its name, and where a
// program's own test files stand in its folder (tests/replays, tests/golden, tests/numbers).
// Tests that need the programs read them here and name none.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct ListedProgram {
  std::string name;              // the folder's name: the program's name and namespace
  std::string line;              // its line in the list: "programs/NAME", "examples/NAME"
  std::filesystem::path folder;  // the folder in the source tree

  std::filesystem::path Replays() const { return folder / "tests" / "replays"; }
  std::filesystem::path Golden() const { return folder / "tests" / "golden"; }
  std::filesystem::path Numbers() const { return folder / "tests" / "numbers"; }
};

// The lines of a list of programs, in order, without comments and blank lines.
inline std::vector<std::string> ListLines(const std::filesystem::path& list) {
  std::ifstream in(list);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    lines.push_back(line.substr(start, line.find_last_not_of(" \t\r") + 1 - start));
  }
  return lines;
}

// The programs of a list, its folders under `root`.
inline std::vector<ListedProgram> ListedPrograms(const std::filesystem::path& list,
                                                 const std::filesystem::path& root) {
  std::vector<ListedProgram> programs;
  for (const std::string& line : ListLines(list))
    programs.push_back({std::filesystem::path(line).filename().string(), line, root / line});
  return programs;
}

#ifdef SCATTER2D_PROGRAM_LIST
// The programs of the list this test program was built with.
inline const std::vector<ListedProgram>& ListedPrograms() {
  static const std::vector<ListedProgram> programs =
      ListedPrograms(SCATTER2D_PROGRAM_LIST, SCATTER2D_SOURCE_DIR);
  return programs;
}
#endif

// The folders under `root`'s `parents` (programs, examples, ...) that hold a program, a
// source that defines a descriptor (kProgram), by their path from the root, sorted.
inline std::vector<std::string> ProgramFoldersIn(const std::filesystem::path& root,
                                                 const std::vector<std::string>& parents) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  for (const std::string& parent : parents) {
    if (!fs::is_directory(root / parent)) continue;
    for (const auto& folder : fs::directory_iterator(root / parent)) {
      if (!folder.is_directory()) continue;
      bool descriptor = false;
      for (const auto& file : fs::directory_iterator(folder.path())) {
        std::ifstream in(file.path());
        for (std::string line; !descriptor && std::getline(in, line);)
          descriptor = line.rfind("const shell::Program kProgram", 0) == 0;
      }
      if (descriptor) folders.push_back(parent + "/" + folder.path().filename().string());
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// The program folders under `root`'s `parents` that have no line in the list: a program
// added by its folder whose line was forgotten.
inline std::vector<std::string> UnlistedProgramFolders(const std::filesystem::path& root,
                                                       const std::vector<std::string>& parents,
                                                       const std::filesystem::path& list) {
  const std::vector<std::string> listed = ListLines(list);
  std::vector<std::string> unlisted;
  for (const std::string& folder : ProgramFoldersIn(root, parents)) {
    if (std::find(listed.begin(), listed.end(), folder) == listed.end()) unlisted.push_back(folder);
  }
  return unlisted;
}

}  // namespace testing_support
