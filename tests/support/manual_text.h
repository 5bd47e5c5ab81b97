// Texts as a reader reads them, for the tests that keep a program's Help, its manual page and
// the user's guide saying the same: blanks and line ends as one blank, a manual page without
// its requests and escapes, a Help's lines without their headings.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs of blanks and line ends as one blank.
inline std::string Words(const std::string& text) {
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
inline std::string ManualText(const std::string& roff) {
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

// The lines of a Help's sections (a heading line, then its lines; sections parted by a blank
// line), their headings left out.
inline std::vector<std::string> HelpLines(const std::string& help) {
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

}  // namespace testing_support
