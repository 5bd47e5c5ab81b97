// What every program of the list tells the hosts in its descriptor holds together with what
// the program does: a title; a letter of its own for each menu caption, and captions that fit
// their buttons; one address name for each input item of the form it shows at its start, in
// the page's form of a name; a Help of sections, each a heading and its lines, which its manual
// page says too; data files of options of their own, each with its CSV's header.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/text.h"
#include "programs/programs.h"
#include "screen/forms/screen_template.h"
#include "screen/shell/program.h"
#include "screen/ui/menu.h"
#include "support/manual_text.h"
#include "support/program_folders.h"

namespace {

TEST(Descriptor, EveryProgramHasATitleAndAMenuLetterForEachCaption) {
  for (const shell::Program* program : programs::Programs()) {
    SCOPED_TRACE(program->name);
    EXPECT_STRNE(program->title, "");
    std::string letters;
    for (const char* caption : program->menu) {
      EXPECT_LE(std::string_view(caption).size(), platform::Text10::kCapacity)
          << '"' << caption << "\" is longer than a button holds";
      const char letter = shell::MenuLetter(caption);
      EXPECT_NE(letter, '\0') << "no key chooses \"" << caption << '"';
      EXPECT_EQ(letters.find(letter), std::string::npos)
          << '"' << caption << "\" has the letter of another caption";
      letters += letter;
    }
  }
}

// The number of template lines the program parsed last.
std::int16_t parsedLines = 0;
void NoteParse(std::int16_t lineCount) { parsedLines = lineCount; }

// The input items (fields and switches) of the form a program parses at its start: the
// program run on a fresh machine until it waits for its first key.
int InputItemsOfTheFirstForm(const shell::Program& program) {
  programs::ResetAll();
  parsedLines = 0;
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  forms::SetParseObserver(&NoteParse);
  try {
    program.run();
  } catch (const platform::InputExhausted&) {
  }
  forms::SetParseObserver(nullptr);
  platform::SetBackend(nullptr);
  int items = 0;
  if (parsedLines > 0) {
    forms::InputScreen form;
    forms::ParseInputScreen(form, parsedLines);
    for (int i = 1; i <= form.itemCount(); ++i) items += form[i].itemType != forms::Label;
  }
  programs::ResetAll();
  return items;
}

TEST(Descriptor, NamesEachInputItemOfTheFormForTheAddress) {
  for (const shell::Program* program : programs::Programs()) {
    SCOPED_TRACE(program->name);
    std::set<std::string> names;
    for (const char* name : program->params) {
      const std::string_view text = name;
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                std::string_view::npos)
          << '"' << name << "\" is no name of the address";
      EXPECT_TRUE(names.insert(name).second) << '"' << name << "\" twice";
    }
    EXPECT_EQ(static_cast<int>(program->params.size()), InputItemsOfTheFirstForm(*program))
        << "a name for each input item of the form, in reading order";
  }
}

TEST(Descriptor, HasAHelpOfSectionsEachAHeadingAndItsLines) {
  for (const shell::Program* program : programs::Programs()) {
    SCOPED_TRACE(program->name);
    const std::string help = program->help;
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n') << "the last line ends";
    EXPECT_EQ(help.find("\n\n\n"), std::string::npos) << "sections are parted by one blank line";
    EXPECT_NE(help.front(), '\n');
    std::size_t start = 0;
    while (start < help.size()) {
      std::size_t end = help.find("\n\n", start);
      if (end == std::string::npos) end = help.size() - 1;
      const std::string section = help.substr(start, end - start);
      const std::size_t heading = section.find('\n');
      EXPECT_NE(heading, std::string::npos) << "a heading and at least a line: " << section;
      EXPECT_LE(heading, 40u) << "a short heading: " << section;
      start = end + 2;
    }
  }
}

// What the page's Help gives of a program, its manual page says word for word: a program of
// programs/ or examples/ has a manual page in its folder (an example's, for the teacher who
// copies it, is not installed), and every line of its Help stands in it.
TEST(Descriptor, EveryLineOfItsHelpStandsInItsManualPage) {
  namespace fs = std::filesystem;
  for (const testing_support::ListedProgram& listed : testing_support::ListedPrograms()) {
    SCOPED_TRACE(listed.line);
    const shell::Program* program = programs::FindProgram(listed.name.c_str());
    ASSERT_NE(program, nullptr);
    std::string manual;
    for (const fs::directory_entry& entry : fs::directory_iterator(listed.folder)) {
      if (entry.path().extension() == ".1")
        manual += testing_support::ManualText(testing_support::ReadText(entry.path()));
    }
    const bool needsOne =
        listed.line.rfind("programs/", 0) == 0 || listed.line.rfind("examples/", 0) == 0;
    if (!needsOne && manual.empty()) continue;  // a test's own program
    ASSERT_FALSE(manual.empty()) << "no manual page in " << listed.folder;
    const std::vector<std::string> lines = testing_support::HelpLines(program->help);
    EXPECT_GE(lines.size(), 4u);
    for (const std::string& line : lines)
      EXPECT_NE(manual.find(testing_support::Words(line)), std::string::npos) << line;
  }
}

TEST(Descriptor, DataFilesHaveOptionsOfTheirOwnAndAHeader) {
  for (const shell::Program* program : programs::Programs()) {
    SCOPED_TRACE(program->name);
    std::set<std::string> options;
    for (const shell::DataFile* file : program->dataFiles) {
      EXPECT_TRUE(options.insert(file->option).second) << "--" << file->option << " twice";
      const std::string header = file->header;
      EXPECT_FALSE(header.empty());
      EXPECT_EQ(header.find('\n'), header.size() - 1) << "one line with its end: " << header;
      EXPECT_NE(file->attach, nullptr);
      EXPECT_STRNE(file->what, "");
      EXPECT_STRNE(file->unit, "");
    }
  }
}

}  // namespace
