// The README and the guides hold together: every relative link of every guide names a file
// that exists, and a heading of it where the link names one; the README stays a short first
// page (under 200 lines) that names each program of the list with its manual pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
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

// A heading's anchor as the code hosts make it: lower case, blanks as hyphens, punctuation
// left out (letters beyond ASCII kept).
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (const unsigned char c : heading) {
    if (std::isalnum(c) || c >= 0x80 || c == '-' || c == '_') {
      anchor += static_cast<char>(std::tolower(c));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

struct Guide {
  std::vector<std::string> links;  // the targets of its links, as written
  std::set<std::string> anchors;   // the anchors of its headings
};

// The links and headings of a Markdown text, outside code: fenced blocks, indented blocks and
// code spans are left out.
Guide Read(const std::string& markdown) {
  Guide guide;
  std::istringstream in(markdown);
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (fenced || line.rfind("    ", 0) == 0 || line.rfind("\t", 0) == 0) continue;
    if (line.rfind("#", 0) == 0) {
      const std::size_t text = line.find_first_not_of('#');
      if (text != std::string::npos && line[text] == ' ') {
        std::string heading = line.substr(text + 1);
        heading.erase(std::remove(heading.begin(), heading.end(), '`'), heading.end());
        guide.anchors.insert(Anchor(heading));
      }
    }
    std::string prose;  // the line without its code spans
    bool code = false;
    for (const char c : line) {
      if (c == '`') {
        code = !code;
      } else if (!code) {
        prose += c;
      }
    }
    for (std::size_t at = prose.find("]("); at != std::string::npos; at = prose.find("](", at)) {
      const std::size_t end = prose.find(')', at);
      if (end == std::string::npos) break;
      guide.links.push_back(prose.substr(at + 2, end - at - 2));
      at = end;
    }
  }
  return guide;
}

// What is wrong with the links of the guide at `path`: a file that does not exist, a heading
// its file does not have.
std::vector<std::string> BrokenLinks(const fs::path& path) {
  std::vector<std::string> broken;
  const Guide guide = Read(ReadFile(path));
  for (const std::string& link : guide.links) {
    if (link.find("://") != std::string::npos || link.rfind("mailto:", 0) == 0) continue;
    const std::size_t hash = link.find('#');
    const std::string file = link.substr(0, hash);
    const fs::path target = file.empty() ? path : path.parent_path() / file;
    if (!fs::exists(target)) {
      broken.push_back(path.filename().string() + ": " + link + " (no such file)");
    } else if (hash != std::string::npos &&
               !Read(ReadFile(target)).anchors.count(link.substr(hash + 1))) {
      broken.push_back(path.filename().string() + ": " + link + " (no such heading)");
    }
  }
  return broken;
}

// The guides: every Markdown file of the tree but those of the build folders and of the
// packages the tests install.
std::vector<fs::path> Guides(const fs::path& root) {
  std::vector<fs::path> guides;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0 ||
                               name == "node_modules" || name == "dist")) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && it->path().extension() == ".md") {
      guides.push_back(it->path());
    }
  }
  return guides;
}

TEST(Guides, EveryRelativeLinkNamesAFileAndAHeadingThatExist) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  const std::vector<fs::path> guides = Guides(root);
  for (const char* guide :
       {"README.md", "docs/USER.md", "docs/TEACHERS.md", "docs/WEB.md", "docs/DEVELOPING.md",
        "docs/LIBRARY.md", "docs/ANALYSIS.md", "bench/README.md"}) {
    EXPECT_NE(std::find(guides.begin(), guides.end(), root / guide), guides.end()) << guide;
  }
  std::vector<std::string> broken;
  for (const fs::path& guide : guides) {
    for (const std::string& link : BrokenLinks(guide)) broken.push_back(link);
  }
  EXPECT_EQ(broken, std::vector<std::string>{});
  const Guide readme = Read(ReadFile(root / "README.md"));
  EXPECT_GE(readme.links.size(), 10u) << "the README links the guides";
}

// The reader itself: links in code are not links, a missing file and a missing heading are
// told apart from good ones.
TEST(Guides, ABrokenLinkIsFound) {
  const fs::path dir = testing_support::UniqueTempDir("guides");
  std::ofstream(dir / "other.md", std::ios::binary) << "# Other\n\n## The page's `Keys` button\n";
  std::ofstream(dir / "guide.md", std::ios::binary)
      << "# A guide\n\nSee [other](other.md), [keys](other.md#the-pages-keys-button), "
         "[here](#a-guide), [web](https://example.org/x.md).\n"
         "`[](int x) { return x; }` in code, and\n\n    [x](indented.md)\n\n"
         "```cpp\nauto f = [](fenced.md) {};\n```\n"
         "[gone](gone.md) and [no heading](other.md#keys) and [nor here](#other)\n";
  EXPECT_EQ(Read(ReadFile(dir / "guide.md")).links.size(), 7u);
  EXPECT_EQ(BrokenLinks(dir / "guide.md"),
            (std::vector<std::string>{"guide.md: gone.md (no such file)",
                                      "guide.md: other.md#keys (no such heading)",
                                      "guide.md: #other (no such heading)"}));
  fs::remove_all(dir);
}

TEST(Guides, TheReadmeIsShortAndNamesEveryProgramWithItsManualPages) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  const std::string readme = ReadFile(root / "README.md");
  EXPECT_LT(std::count(readme.begin(), readme.end(), '\n'), 200) << "the README's lines";
  const std::vector<std::string> links = Read(readme).links;
  std::vector<fs::path> folders = {root / "apps" / "replay"};
  for (const testing_support::ListedProgram& program : testing_support::ListedPrograms())
    folders.push_back(program.folder);
  int manuals = 0;
  for (const fs::path& folder : folders) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".1") continue;
      ++manuals;
      const std::string link = fs::relative(entry.path(), root).generic_string();
      EXPECT_NE(std::find(links.begin(), links.end(), link), links.end())
          << "the README links no manual page " << link;
    }
  }
  EXPECT_GE(manuals, static_cast<int>(folders.size())) << "each program has its manual page";
}

}  // namespace
