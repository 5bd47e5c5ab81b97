// What the page is told of the programs and the adapters (apps/page/names_text.h): the text
// that the page reads with JSON.parse, for small tables of programs, and the menu letters.
#include "names_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "screen/shell/program.h"
#include "screen/shell/program_shell.h"
#include "screen/shell/reset_layers.h"
#include "screen/ui/menu.h"

namespace {

// Checks the JSON text that describes programs and adapters to the page, and the parser of the
// menu letters inside it. Tables of small programs go through NamesText and are compared with the
// whole expected text, so key order and spacing count too. ReadMenuLetters is then tried alone on
// good and broken menus, and the last test applies NamesText to the platform's own adapter lists.
// Run and Reset merely fill the function fields of the table entries.
int Run() { return 0; }
void Reset() {}

struct NamesCase {
  const char* what;
  std::vector<shell::Program> programs;
  const char* adapterNames;
  const char* adapterLabels;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NamesCase; failures then name the case instead of dumping its bytes.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.what; }

class NamesTextTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(NamesTextTest, IsTheJsonThePageReads) {
  const NamesCase& c = GetParam();
  std::vector<const shell::Program*> list;
  for (const shell::Program& program : c.programs) list.push_back(&program);
  EXPECT_EQ(page::NamesText(list, c.adapterNames, c.adapterLabels), c.text);
}

constexpr const char* kFirstMenu[] = {"New Data", "QUIT"};
constexpr const char* kFirstParams[] = {"case", "n"};
constexpr const char* kSecondMenu[] = {"Phase plot"};
constexpr const char* kQuotedMenu[] = {"\"say\" hi"};
constexpr const char* kQuotedParams[] = {"a\"b"};
// Items no key chooses (empty, or beginning with a small letter) have no letter; a digit or a
// sign is its own.
constexpr const char* kOddMenu[] = {"", "x view", "3D", "+ more", "QUIT"};

INSTANTIATE_TEST_SUITE_P(
    Tables, NamesTextTest,
    ::testing::Values(
        NamesCase{"a line with only a name, an entry and a reset: titled by its name, nothing "
                  "else",
                  {{"bare", Run, Reset}},
                  "vga",
                  "VGA",
                  R"({"programs":[{"name":"bare","title":"bare","menu":[],"params":[],"help":""}],)"
                  R"("adapters":[{"name":"vga","label":"VGA"}]})"},
        NamesCase{
            "a title, menu letters, names and a Help; two programs, the default first",
            {{"first", Run, Reset, "The First", kFirstMenu, {}, kFirstParams, "The form\nTab.\n"},
             {"second", Run, Reset, "Second One", kSecondMenu}},
            "vga, ega64",
            "VGA, EGA 64K",
            R"({"programs":[{"name":"first","title":"The First",)"
            R"("menu":[["n","New Data"],["q","QUIT"]],"params":["case","n"],)"
            R"("help":"The form\nTab.\n"},)"
            R"({"name":"second","title":"Second One","menu":[["p","Phase plot"]],"params":[],)"
            R"("help":""}],)"
            R"("adapters":[{"name":"vga","label":"VGA"},{"name":"ega64","label":"EGA 64K"}]})"},
        NamesCase{"quotes, backslashes and control characters are escaped",
                  {{"q",
                    Run,
                    Reset,
                    "The \"best\" C:\\ one\t",
                    kQuotedMenu,
                    {},
                    kQuotedParams,
                    "a\\b\x01"}},
                  "",
                  "",
                  R"({"programs":[{"name":"q","title":"The \"best\" C:\\ one\u0009",)"
                  R"("menu":[["\"","\"say\" hi"]],"params":["a\"b"],"help":"a\\b\u0001"}],)"
                  R"("adapters":[]})"},
        NamesCase{"an item no key chooses has no button; a label short of its name is the name",
                  {{"m", Run, Reset, "M", kOddMenu}},
                  "vga, herc",
                  "VGA",
                  R"({"programs":[{"name":"m","title":"M",)"
                  R"("menu":[["3","3D"],["+","+ more"],["q","QUIT"]],"params":[],"help":""}],)"
                  R"("adapters":[{"name":"vga","label":"VGA"},{"name":"herc","label":"herc"}]})"}));

// The form as the page reads it: every entry of the record in its order, the input items
// first, with its type, row, column and text (what the student typed, quotes and all).
TEST(FormText, IsEveryEntryOfTheRecordInItsOrder) {
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  shell::ResetLayers();
  forms::ScreenTemplate[1] = R"("Case" 1+ "unit")";
  forms::ScreenTemplate[2] = R"(  "On" #T abc)";
  forms::InputScreen screen;
  forms::ParseInputScreen(screen, 2);
  EXPECT_EQ(page::FormText(screen, true),
            R"({"editing":true,"items":[[2,1,8,"1 "],[3,2,8,"T"],[1,2,11,"abc"],)"
            R"([0,1,2,"Case"],[0,1,12,"unit"],[0,2,4,"On"]]})");
  screen[3].text = "a\"\\";
  EXPECT_EQ(page::FormText(screen, false),
            R"({"editing":false,"items":[[2,1,8,"1 "],[3,2,8,"T"],[1,2,11,"a\"\\"],)"
            R"([0,1,2,"Case"],[0,1,12,"unit"],[0,2,4,"On"]]})");
  forms::InputScreen empty;
  EXPECT_EQ(page::FormText(empty, false), R"({"editing":false,"items":[]})");
  platform::SetBackend(nullptr);
}

// The letter the page's key pad sends for an item is a key that chooses it in the menu, and an
// item without a letter is one that no key of its caption's first character chooses.
TEST(MenuLetter, IsAKeyThatChoosesTheItem) {
  constexpr const char* kCaptions[] = {"New Data", "x view", "3D", "+ more", "QUIT"};
  const std::pair<const char*, char> letters[] = {
      {"New Data", 'n'}, {"x view", '\0'}, {"3D", '3'}, {"+ more", '+'}, {"QUIT", 'q'}, {"", '\0'},
  };
  for (const auto& [caption, letter] : letters)
    EXPECT_EQ(shell::MenuLetter(caption), letter) << '"' << caption << '"';

  for (int item = 1; item <= 5; ++item) {
    const char* caption = kCaptions[item - 1];
    const char letter = shell::MenuLetter(caption);
    platform::HeadlessBackend backend;
    platform::SetBackend(&backend);
    shell::ResetLayers();
    plot::OpenGraphics();
    ui::MenuBar menu;
    shell::SetMenu(menu, kCaptions);
    const std::int16_t shown = static_cast<std::int16_t>(item % 5 + 1);  // another item
    menu.chosen = shown;
    backend.QueueKey(static_cast<std::uint8_t>(letter != '\0' ? letter : caption[0]));
    backend.QueueKey(13);  // Enter, for a key that chose nothing: the item shown selected
    ui::RunMenu(menu);
    platform::SetBackend(nullptr);
    if (letter != '\0') {
      EXPECT_EQ(menu.chosen, item) << "the pad's '" << letter << "' chooses \"" << caption << '"';
    } else {
      EXPECT_EQ(menu.chosen, shown) << "no key chooses \"" << caption << '"';
    }
  }
}

// Every adapter a user can choose has its label for the page, in the same order.
TEST(AdapterLabels, OneForEveryAdapterName) {
  const std::string text = page::NamesText({}, platform::kAdapterNames, platform::kAdapterLabels);
  std::string_view names = platform::kAdapterNames;
  std::string_view labels = platform::kAdapterLabels;
  const auto count = [](std::string_view list) {
    // Entries are one more than commas, so "vga, ega64" counts as 2. This holds for lists that are
    // not empty.
    return 1 + std::count(list.begin(), list.end(), ',');
  };
  // Unequal counts would leave a name showing itself as its label, or shift the labels after a gap
  // to the wrong adapters; the two pairs checked below would reveal a shift that reaches them.
  EXPECT_EQ(count(names), count(labels)) << names << " / " << labels;
  EXPECT_NE(text.find(R"({"name":"ega64","label":"EGA 64K"})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"name":"herc","label":"Hercules"})"), std::string::npos) << text;
}

}  // namespace
