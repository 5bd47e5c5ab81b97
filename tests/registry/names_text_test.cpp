// What the page is told of the programs and the adapters (web/names_text.h): the text that
// the page reads with JSON.parse, for small tables of programs, and the menu letters' form.
#include "names_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graph.h"
#include "screen/shell/program.h"

namespace {

int Run() { return 0; }
void Reset() {}

struct NamesCase {
  const char* what;
  std::vector<shell::Program> programs;
  const char* adapterNames;
  const char* adapterLabels;
  const char* text;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.what; }

class NamesTextTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(NamesTextTest, IsTheJsonThePageReads) {
  const NamesCase& c = GetParam();
  std::vector<const shell::Program*> list;
  for (const shell::Program& program : c.programs) list.push_back(&program);
  EXPECT_EQ(page::NamesText(list, c.adapterNames, c.adapterLabels), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NamesTextTest,
    ::testing::Values(
        NamesCase{"a line with only a name, an entry and a reset: titled by its name, no letters",
                  {{"bare", Run, Reset}},
                  "vga",
                  "VGA",
                  R"({"programs":[{"name":"bare","title":"bare","menu":[]}],)"
                  R"("adapters":[{"name":"vga","label":"VGA"}]})"},
        NamesCase{
            "a title and menu letters, two programs, the default first",
            {{"first", Run, Reset, "The First", "n:New Data,q:QUIT"},
             {"second", Run, Reset, "Second One", "p:Phase plot"}},
            "vga, ega64",
            "VGA, EGA 64K",
            R"({"programs":[{"name":"first","title":"The First",)"
            R"("menu":[["n","New Data"],["q","QUIT"]]},)"
            R"({"name":"second","title":"Second One","menu":[["p","Phase plot"]]}],)"
            R"("adapters":[{"name":"vga","label":"VGA"},{"name":"ega64","label":"EGA 64K"}]})"},
        NamesCase{"quotes, backslashes and control characters are escaped",
                  {{"q", Run, Reset, "The \"best\" C:\\ one\t", "\":say \"hi\""}},
                  "",
                  "",
                  R"({"programs":[{"name":"q","title":"The \"best\" C:\\ one\u0009",)"
                  R"("menu":[["\"","say \"hi\""]]}],"adapters":[]})"},
        NamesCase{"a menu text it cannot read keeps the letters before the fault",
                  {{"m", Run, Reset, "M", "n:New Data,QUIT"}},
                  "vga, herc",
                  "VGA",
                  R"({"programs":[{"name":"m","title":"M","menu":[["n","New Data"]]}],)"
                  R"("adapters":[{"name":"vga","label":"VGA"},{"name":"herc","label":"herc"}]})"}));

struct MenuCase {
  const char* menu;
  bool readable;
  std::vector<std::pair<char, const char*>> letters;
};

TEST(MenuLetters, ReadLetterColonItemSeparatedByCommas) {
  const MenuCase cases[] = {
      {"", true, {}},
      {"n:New Data", true, {{'n', "New Data"}}},
      {"n:New Data,p:Phase plot,t:Time plot,q:QUIT",
       true,
       {{'n', "New Data"}, {'p', "Phase plot"}, {'t', "Time plot"}, {'q', "QUIT"}}},
      {"nNew Data", false, {}},
      {"n:", false, {}},
      {"n:New Data,", false, {{'n', "New Data"}}},
      {"n:New Data,,q:QUIT", false, {{'n', "New Data"}}},
      {"n:New Data, q:QUIT", false, {{'n', "New Data"}}},
      {"nq:QUIT", false, {}},
  };
  for (const MenuCase& c : cases) {
    std::vector<page::MenuLetter> letters;
    EXPECT_EQ(page::ReadMenuLetters(c.menu, letters), c.readable) << '"' << c.menu << '"';
    std::vector<std::pair<char, std::string>> read;
    for (const page::MenuLetter& each : letters) read.emplace_back(each.letter, each.item);
    std::vector<std::pair<char, std::string>> expected(c.letters.begin(), c.letters.end());
    EXPECT_EQ(read, expected) << '"' << c.menu << '"';
  }
}

// Every adapter a user can choose has its label for the page, in the same order.
TEST(AdapterLabels, OneForEveryAdapterName) {
  const std::string text = page::NamesText({}, platform::kAdapterNames, platform::kAdapterLabels);
  std::string_view names = platform::kAdapterNames;
  std::string_view labels = platform::kAdapterLabels;
  const auto count = [](std::string_view list) {
    return 1 + std::count(list.begin(), list.end(), ',');
  };
  EXPECT_EQ(count(names), count(labels)) << names << " / " << labels;
  EXPECT_NE(text.find(R"({"name":"ega64","label":"EGA 64K"})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"name":"herc","label":"Hercules"})"), std::string::npos) << text;
}

}  // namespace
