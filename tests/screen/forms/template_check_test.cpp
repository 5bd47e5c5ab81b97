// CheckTemplate: each kind of problem at its line and column, sound templates without one,
// and the parser's reading of a faulty template left as it was.
#include "screen/forms/template_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "support/fixture.h"
#include "support/parameter_lines.h"

using platform::operator""_ext;

namespace forms {
std::ostream& operator<<(std::ostream& out, const TemplateProblem& problem) {
  return out << "line " << problem.line << ", column " << problem.column << ": " << problem.text;
}
}  // namespace forms

namespace {

using forms::CheckTemplate;
using forms::TemplateProblem;
using platform::Real;

class TemplateCheckTest : public testing_support::HeadlessTest {
 protected:
  // Graphics on the adapter, the InputPort in the left half from 10 % to 90 % of the height.
  void Open(platform::Adapter adapter = platform::Adapter::kVGA) {
    backend.SetAdapter(adapter);
    plot::OpenGraphics();
    forms::DefineInputPort(Real::FromInt(0), Real::Round(0.5_ext), Real::Round(0.1_ext),
                           Real::Round(0.9_ext));
  }
  static void Write(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      forms::ScreenTemplate[static_cast<int>(i) + 1] = std::string_view(lines[i]);
    }
  }
};

struct Found {
  int line, column;  // where the problem is
  const char* says;  // a part of its text
};

struct Bad {
  const char* what;
  std::vector<std::string> lines;
  std::vector<Found> problems;
};

TEST_F(TemplateCheckTest, EachProblemAtItsLineAndColumn) {
  const Bad cases[] = {
      {"an unclosed quote", {R"("Mass =" 1+++ "kg)"}, {{1, 15, "without its closing quotation"}}},
      {"a missing quote swallows the field, and its unit is left outside with the last quote",
       {R"("Mass =" 1+++ "kg")", R"("Spring = 4+++ "N/m")"},
       {{2, 17, "'N/m\"' outside quotation marks is a text field"}}},
      {"a unit outside quotes after a field", {R"("Mass =" 1+++ kg)"}, {{1, 15, "'kg' outside"}}},
      {"no quotes at all: the unit after the field", {"Mass = 1+++ kg"}, {{1, 13, "'kg' outside"}}},
      {"a field run into its unit", {R"("Mass =" 1+++kg)"}, {{1, 10, "'1+++kg' is one numeric"}}},
      {"a field run into a quoted unit", {R"("Mass =" 1++"kg")"}, {{1, 10, "not a number"}}},
      {"a comma in a default", {R"("dt =" 1,5++)"}, {{1, 8, "'1,5++' is one numeric"}}},
      {"a switch of X", {"", R"(   "Damping" #X)"}, {{2, 14, "switch '#X' is neither"}}},
      {"a switch alone", {R"("On" # "Off")"}, {{1, 6, "switch '#' is neither"}}},
      {"a label under a switch",
       {R"("On" #T)", R"("Below it")"},
       {{1, 6,
         "the switch's disc reaches into line 2, where the item at column 1 covers its "
         "lowest pixels"}}},
      {"a field past the right edge (column 40 of 40 cells)",
       {std::string(36, ' ') + "1+++"},
       {{1, 37,
         "past the right edge of the InputPort, which shows columns 1 to 39 on this 640x480"}}},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    Open();
    Write(c.lines);
    const std::vector<TemplateProblem> problems = CheckTemplate(static_cast<int>(c.lines.size()));
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    for (std::size_t k = 0; k < problems.size(); ++k) {
      EXPECT_EQ(problems[k].line, c.problems[k].line);
      EXPECT_EQ(problems[k].column, c.problems[k].column);
      EXPECT_NE(problems[k].text.find(c.problems[k].says), std::string::npos) << problems[k].text;
      EXPECT_EQ(problems[k].text.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST_F(TemplateCheckTest, SoundTemplatesHaveNone) {
  const std::vector<std::vector<std::string>> sound = {
      {},
      {R"("On" #T)", "", R"("Below it")"},
      {R"("On" #T)", R"(        "Beside")"},
      {"", "   "},
      {R"("Mass =" 1+++ "kg")", R"("On" #T "Off" #f "on" #t)"},
      {R"("Name:" @@@@@@ "Town:" Velmoran@@)", R"(Bob@@@ "x" -10++ "y" .5+ "z" 1E3+)"},
      {"Title@@@", "+++++", R"("a" "" "b")"},
      {R"t("=" 0.15+ "sec" "(2-20)" !* = ~)t"},
      {R"("Mass" #true)"},  // a switch reads only the character after #
  };
  Open();
  for (const auto& lines : sound) {
    Write(lines);
    EXPECT_EQ(CheckTemplate(static_cast<int>(lines.size())), std::vector<TemplateProblem>{})
        << ::testing::PrintToString(lines);
  }
}

TEST_F(TemplateCheckTest, ItemsBeyondTheRecordAndLinesBeyondTheTemplate) {
  Open();
  // Three fields a line: item 51 is the last of line 17.
  std::vector<std::string> lines(17, "1+ 2+ 3+");
  Write(lines);
  std::vector<TemplateProblem> problems = CheckTemplate(17);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[0], (TemplateProblem{17, 7,
                                          "item 51: a form holds 50 items, so this one and "
                                          "every item after it are dropped"}));
  forms::InputScreen screen;
  forms::ParseInputScreen(screen, 17);
  EXPECT_EQ(screen.itemCount(), 50) << "the parser drops them as it always has";

  testing_support::ResetEverything();
  Open();
  problems = CheckTemplate(30);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[0],
            (TemplateProblem{26, 1, "lines 26 to 30 are not read: a template has 25 lines"}));
  EXPECT_EQ(CheckTemplate(25), std::vector<TemplateProblem>{});
  EXPECT_EQ(CheckTemplate(-3), std::vector<TemplateProblem>{});
}

// On EGA the left half from 10 % to 90 % of the height shows 13 rows, on CGA 17: an item
// below them is reported, once for each line beyond, at its first item.
TEST_F(TemplateCheckTest, ItemsBelowThePortOnTheCurrentAdapter) {
  struct Case {
    platform::Adapter adapter;
    int rows;  // the last row that shows
    const char* screen;
  };
  const Case cases[] = {{platform::Adapter::kVGA, 19, "640x480"},
                        {platform::Adapter::kEGA, 13, "640x350"},
                        {platform::Adapter::kCGA, 17, "640x200"},
                        {platform::Adapter::kHercules, 13, "720x348"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    testing_support::ResetEverything();
    Open(c.adapter);
    std::vector<std::string> lines(20, R"("x =" 1++)");
    Write(lines);
    const std::vector<TemplateProblem> problems = CheckTemplate(20);
    ASSERT_EQ(problems.size(), static_cast<std::size_t>(20 - c.rows));
    for (std::size_t k = 0; k < problems.size(); ++k) {
      EXPECT_EQ(problems[k], (TemplateProblem{c.rows + 1 + static_cast<int>(k), 1,
                                              "this line lies below the InputPort, which shows "
                                              "rows 1 to " +
                                                  std::to_string(c.rows) + " on this " + c.screen +
                                                  " screen: its items are not seen, yet they are "
                                                  "edited and read"}));
    }
  }
}

// The check reads and reports; the record the parser makes of a faulty template is the same
// with or without it, and the template lines are unchanged.
TEST_F(TemplateCheckTest, TheParserReadsAsBefore) {
  Open();
  const std::vector<std::string> lines = {R"("Mass = 1+++ kg)", R"("On" #X "v =" 1+++kg)"};
  Write(lines);
  forms::InputScreen before;
  forms::ParseInputScreen(before, 2);
  EXPECT_EQ(CheckTemplate(2).size(), 3u);
  forms::InputScreen after;
  forms::ParseInputScreen(after, 2);
  ASSERT_EQ(after.itemCount(), before.itemCount());
  for (int i = 0; i <= after.itemCount(); ++i) {
    EXPECT_EQ(after[i].text.str(), before[i].text.str());
    EXPECT_EQ(after[i].row, before[i].row);
    EXPECT_EQ(after[i].column, before[i].column);
    EXPECT_EQ(after[i].itemType, before[i].itemType);
  }
  EXPECT_EQ(forms::ScreenTemplate[1].str(), lines[0]);
  EXPECT_EQ(forms::ScreenTemplate[2].str(), lines[1]);
}

// The library's own test form, the scattering program's parameter screen as it is meant, is
// sound on VGA (the programs' tests check their forms on every adapter).
TEST_F(TemplateCheckTest, TheParameterScreen) {
  Open();
  Write(testing_support::ParameterScreenLines());
  EXPECT_EQ(CheckTemplate(19), std::vector<TemplateProblem>{});
}

}  // namespace
