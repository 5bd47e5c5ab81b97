// docs/LIBRARY.md stays true to the code: every fenced C++ fragment in it is a region marked
// "// [doc:NAME]" ... "// [/doc]" in the sources of the programs, the hosts or the plotting
// tests (the guide's line plots), word for word; every replay fragment is a session of a
// program's folder; every line of the list it shows is in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_folders.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fenced blocks of a Markdown text whose opening fence names this language.
std::vector<std::string> Fragments(const std::string& markdown, const std::string& language) {
  std::vector<std::string> blocks;
  std::istringstream in(markdown);
  std::string line, block;
  bool inside = false, wanted = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      if (!inside) {
        inside = true;
        wanted = line == "```" + language;
        block.clear();
      } else {
        if (wanted) blocks.push_back(block);
        inside = false;
      }
      continue;
    }
    if (inside) block += line + "\n";
  }
  EXPECT_FALSE(inside) << "a fence is left open";
  return blocks;
}

// The marked regions of the sources under these folders, by name, without the marker lines.
std::map<std::string, std::string> Regions(const std::vector<fs::path>& folders) {
  std::map<std::string, std::string> regions;
  for (const fs::path& folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::istringstream in(ReadFile(entry.path()));
      std::string line, name, body;
      while (std::getline(in, line)) {
        const std::size_t open = line.find("// [doc:");
        if (open != std::string::npos && name.empty()) {
          name = line.substr(open + 8, line.find(']', open) - open - 8);
          body.clear();
        } else if (line.find("// [/doc]") != std::string::npos && !name.empty()) {
          EXPECT_EQ(regions.count(name), 0u) << "region " << name << " is marked twice";
          regions[name] = body;
          name.clear();
        } else if (!name.empty()) {
          body += line + "\n";
        }
      }
      EXPECT_TRUE(name.empty()) << entry.path() << ": region " << name << " is not closed";
    }
  }
  return regions;
}

TEST(LibraryGuide, FragmentsAreTheSourceVerbatim) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  const std::string guide = ReadFile(root / "docs" / "LIBRARY.md");
  ASSERT_FALSE(guide.empty());
  const std::map<std::string, std::string> regions = Regions(
      {root / "examples", root / "programs", root / "apps", root / "tests" / "screen" / "plot"});

  const std::vector<std::string> fragments = Fragments(guide, "cpp");
  EXPECT_GE(fragments.size(), 8u) << "the guide shows the example's pieces";
  std::map<std::string, int> shown;
  for (const std::string& fragment : fragments) {
    std::string found;
    for (const auto& [name, body] : regions) {
      if (body == fragment) found = name;
    }
    EXPECT_FALSE(found.empty()) << "no marked region of the sources reads:\n" << fragment;
    if (!found.empty()) ++shown[found];
  }
  for (const auto& [name, count] : shown) EXPECT_EQ(count, 1) << name << " is shown twice";

  // A replay fragment is a session of a program's folder; a text fragment of folders shows
  // lines of the list (a line of the list shown: not the list, which grows).
  const std::vector<testing_support::ListedProgram> listed = testing_support::ListedPrograms();
  for (const std::string& script : Fragments(guide, "replay")) {
    bool found = false;
    for (const testing_support::ListedProgram& program : listed) {
      if (!fs::is_directory(program.Replays())) continue;
      for (const auto& entry : fs::directory_iterator(program.Replays())) {
        if (entry.path().extension() == ".script" && ReadFile(entry.path()) == script) found = true;
      }
    }
    EXPECT_TRUE(found) << "no script of a program's tests/replays reads:\n" << script;
  }
  const std::vector<std::string> lines = testing_support::ListLines(root / "programs" / "list.txt");
  int folders = 0;
  for (const std::string& text : Fragments(guide, "text")) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!fs::is_directory(root / line)) continue;
      ++folders;
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << "the guide shows " << line << " as a line of the list, which does not have it";
    }
  }
  EXPECT_GT(folders, 0) << "the guide shows a line of the list";
}

// The reader of fragments and regions itself: a block with another language, an unclosed
// region and a changed line are told apart.
TEST(LibraryGuide, AFragmentThatDriftedIsFound) {
  const std::string markdown =
      "text\n```cpp\nint a = 1;\n```\n```sh\nmake\n```\n```cpp\nint b = 2;\nint c = 3;\n```\n";
  const std::vector<std::string> cpp = Fragments(markdown, "cpp");
  ASSERT_EQ(cpp.size(), 2u);
  EXPECT_EQ(cpp[0], "int a = 1;\n");
  EXPECT_EQ(cpp[1], "int b = 2;\nint c = 3;\n");
  EXPECT_EQ(Fragments(markdown, "sh"), std::vector<std::string>{"make\n"});

  const fs::path dir = testing_support::UniqueTempDir("library-guide");
  std::ofstream(dir / "a.cpp", std::ios::binary)
      << "x\n// [doc:one]\nint b = 2;\nint c = 4;\n// [/doc]\n";
  const std::map<std::string, std::string> regions = Regions({dir});
  ASSERT_EQ(regions.count("one"), 1u);
  EXPECT_EQ(regions.at("one"), "int b = 2;\nint c = 4;\n");
  EXPECT_NE(regions.at("one"), cpp[1]) << "one changed line is a drift";
  fs::remove_all(dir);
}

}  // namespace
