// The program's Help, as its descriptor gives it to the page, says what the README and the
// manual page say: every line of its sections stands in both, word for word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scattering/program.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs of blanks and line ends as one blank.
std::string Words(const std::string& text) {
  std::string words;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (!blank) {
      words += c;
    } else if (words.empty() || words.back() != ' ') {
      words += ' ';
    }
  }
  return words;
}

// A manual page's text without its requests, its escapes as printed.
std::string ManualText(const std::string& roff) {
  std::istringstream in(roff);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) continue;
    text += line + " ";
  }
  const std::pair<const char*, const char*> escapes[] = {
      {"\\-", "-"}, {"\\(aq", "'"}, {"\\&", ""}, {"\\e", "\\"}};
  for (const auto& [escape, printed] : escapes) {
    for (std::size_t at = text.find(escape); at != std::string::npos;
         at = text.find(escape, at + std::string(printed).size()))
      text.replace(at, std::string(escape).size(), printed);
  }
  return Words(text);
}

// The lines of the Help's sections, their headings left out.
std::vector<std::string> HelpLines(const std::string& help) {
  std::vector<std::string> lines;
  std::istringstream in(help);
  bool heading = true;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      heading = true;
    } else if (heading) {
      heading = false;
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(Help, EveryLineStandsInTheReadmeAndInTheManualPage) {
  const std::string readme = Words(ReadFile(fs::path(SCATTER2D_SOURCE_DIR) / "README.md"));
  const std::string manual = ManualText(ReadFile(fs::path(SCATTER2D_PROGRAM_DIR) / "scatter2d.1"));
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  const std::vector<std::string> lines = HelpLines(scattering::kProgram.help);
  EXPECT_GE(lines.size(), 15u) << "the form, the menu, the seven force fields, the numbers";
  for (const std::string& line : lines) {
    EXPECT_NE(readme.find(Words(line)), std::string::npos) << "README.md: " << line;
    EXPECT_NE(manual.find(Words(line)), std::string::npos) << "scatter2d.1: " << line;
  }
}

}  // namespace
