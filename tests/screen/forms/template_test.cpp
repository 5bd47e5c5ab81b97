// The template parser: item kinds by their opening character, replacements, switch values,
// the order of the record (input items first), the limits of the record and the template,
// and the scattering program's parameter screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/forms/screen_template.h"
#include "support/fixture.h"
#include "support/parameter_lines.h"

namespace {

using forms::InputScreen;
using forms::ItemType;

// A flat copy of one parsed entry. The defaulted comparison covers row, column, type and text
// together, so one EXPECT_EQ on two vectors checks content, order and count at once.
struct Item {
  int row, column, type;
  std::string text;
  bool operator==(const Item&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it must stay in the namespace of
// Item; without it a failure shows only raw bytes. The quotes round the text make trailing blanks
// visible, and many expected texts end in blanks.
std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << "{row " << item.row << ", column " << item.column << ", type " << item.type
             << ", \"" << item.text << "\"}";
}

class TemplateTest : public testing_support::HeadlessTest {
 protected:
  // Parses the lines as template lines 1..n.
  InputScreen Parse(const std::vector<std::string>& lines) {
    // Template lines count from 1, so lines[0] goes to ScreenTemplate[1]. Lines after the last one
    // written keep what an earlier call left there, which does no harm because the parser is given
    // the line count.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      forms::ScreenTemplate[static_cast<int>(i) + 1] = std::string_view(lines[i]);
    }
    InputScreen screen;
    forms::ParseInputScreen(screen, static_cast<std::int16_t>(lines.size()));
    return screen;
  }
  static std::vector<Item> Items(const InputScreen& screen) {
    std::vector<Item> items;
    // Entry 0 is the record's header, so the items run from 1 to itemCount() inclusive. The vector
    // returned counts from 0: its element k is entry k + 1.
    for (int i = 1; i <= screen.itemCount(); ++i) {
      items.push_back({screen[i].row, screen[i].column, screen[i].itemType, screen[i].text.str()});
    }
    return items;
  }
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The items are listed in record order, input items before labels, not from left to
// right.
struct LineCase {
  const char* name;
  const char* line;
  std::vector<Item> items;  // on row 1
};

class TemplateLines : public TemplateTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TemplateLines, ParseIntoTheseItems) {
  EXPECT_EQ(Items(Parse({GetParam().line})), GetParam().items);
}

// The opening character picks the kind, and a character that opens none is skipped. A field runs
// to the next blank or the line's end, so 1+"kg" is one field. Plus signs turn into blanks only in
// numeric fields, at signs only in text fields. A label's column is that of its first character
// after the quote: in "a"1+ the label is at 2 and the field at 4. A switch keeps the one character
// after #, in upper case, or an empty text if a blank follows.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TemplateLines,
    ::testing::Values(
        LineCase{"blank", "      ", {}}, LineCase{"empty", "", {}},
        LineCase{"empty_label", "  \"\"", {{1, 4, ItemType::Label, ""}}},
        LineCase{
            "label_without_closing_quote", "\"abc + #x @", {{1, 2, ItemType::Label, "abc + #x @"}}},
        LineCase{"label_then_item_without_space",
                 "\"a\"1+",
                 {{1, 4, ItemType::NumericField, "1 "}, {1, 2, ItemType::Label, "a"}}},
        LineCase{"lower_t", "#t", {{1, 1, ItemType::Switch, "T"}}},
        LineCase{"capital_t", "#T", {{1, 1, ItemType::Switch, "T"}}},
        LineCase{"lower_f", "#f", {{1, 1, ItemType::Switch, "F"}}},
        LineCase{"capital_f", "#F", {{1, 1, ItemType::Switch, "F"}}},
        LineCase{"word_true", "#true", {{1, 1, ItemType::Switch, "T"}}},
        LineCase{"lone_hash",
                 "# 5",
                 {{1, 1, ItemType::Switch, ""}, {1, 3, ItemType::NumericField, "5"}}},
        LineCase{"other_switch_value", "#q", {{1, 1, ItemType::Switch, "Q"}}},
        LineCase{"numeric_placeholders", "0.15+", {{1, 1, ItemType::NumericField, "0.15 "}}},
        LineCase{"numeric_openers",
                 "+ , - . / 9",
                 {{1, 1, ItemType::NumericField, " "},
                  {1, 3, ItemType::NumericField, ","},
                  {1, 5, ItemType::NumericField, "-"},
                  {1, 7, ItemType::NumericField, "."},
                  {1, 9, ItemType::NumericField, "/"},
                  {1, 11, ItemType::NumericField, "9"}}},
        LineCase{"at_sign_in_numeric_kept", "1@+", {{1, 1, ItemType::NumericField, "1@ "}}},
        LineCase{"text_placeholders", "@@@@", {{1, 1, ItemType::TextField, "    "}}},
        LineCase{"text_with_placeholders", "abcd@@@", {{1, 1, ItemType::TextField, "abcd   "}}},
        LineCase{"plus_in_text_kept", "a+b", {{1, 1, ItemType::TextField, "a+b"}}},
        LineCase{"text_openers",
                 "[ \\ ] ^ _ ` z Z",
                 {{1, 1, ItemType::TextField, "["},
                  {1, 3, ItemType::TextField, "\\"},
                  {1, 5, ItemType::TextField, "]"},
                  {1, 7, ItemType::TextField, "^"},
                  {1, 9, ItemType::TextField, "_"},
                  {1, 11, ItemType::TextField, "`"},
                  {1, 13, ItemType::TextField, "z"},
                  {1, 15, ItemType::TextField, "Z"}}},
        LineCase{"field_runs_into_label", "1+\"kg\"", {{1, 1, ItemType::NumericField, "1 \"kg\""}}},
        LineCase{"skipped_characters", "* ! = ~ $ ? { \x7f", {}},
        LineCase{"equals_kept_inside",
                 "\"a = b\" x=y",
                 {{1, 9, ItemType::TextField, "x=y"}, {1, 2, ItemType::Label, "a = b"}}},
        LineCase{"field_to_end_of_line", "12", {{1, 1, ItemType::NumericField, "12"}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(TemplateTest, InputItemsComeFirstThenLabelsEachInTemplateOrder) {
  const InputScreen screen = Parse({"\"one\" 1+ \"two\" #t", "", "\"three\" abc@", "   7"});
  EXPECT_EQ(Items(screen), (std::vector<Item>{{1, 7, ItemType::NumericField, "1 "},
                                              {1, 16, ItemType::Switch, "T"},
                                              {3, 9, ItemType::TextField, "abc "},
                                              {4, 4, ItemType::NumericField, "7"},
                                              {1, 2, ItemType::Label, "one"},
                                              {1, 11, ItemType::Label, "two"},
                                              {3, 2, ItemType::Label, "three"}}));
}

TEST_F(TemplateTest, ParsingReplacesTheWholeRecordAndFillsTheHeader) {
  InputScreen screen = Parse({"1+ 2+ 3+"});
  // Changes an item and the header by hand, then parses the same line again. A parser that
  // appended would report 6 items instead of 3, and one that kept old text would leave "9 " in
  // entry 1.
  screen[1].text = "9 ";
  screen[0].itemType = 3;
  screen[0].text = "Esc";
  screen[0].column = 5;
  forms::ParseInputScreen(screen, 1);
  EXPECT_EQ(screen.itemCount(), 3);
  EXPECT_EQ(screen[0].column, 0);
  EXPECT_EQ(screen.currentItem(), 0);
  EXPECT_EQ(screen.exitKey().str(), " ");
  EXPECT_EQ(screen[1].text.str(), "1 ");
}

TEST_F(TemplateTest, ParsingLeavesTheTemplateAsItWas) {
  Parse({"\"a\" 1+ @@ #f"});
  EXPECT_EQ(forms::ScreenTemplate[1].str(), "\"a\" 1+ @@ #f");
}

TEST_F(TemplateTest, AZeroOrNegativeLineCountParsesNothing) {
  Parse({"1+ 2+"});
  InputScreen screen = Parse({"1+"});
  forms::ParseInputScreen(screen, 0);
  EXPECT_EQ(screen.itemCount(), 0);
  forms::ParseInputScreen(screen, -3);
  EXPECT_EQ(screen.itemCount(), 0);
  EXPECT_EQ(screen.exitKey().str(), " ");
}

TEST_F(TemplateTest, ALineCountAboveTwentyFiveParsesTheTwentyFiveLines) {
  for (int i = 1; i <= forms::kMaxTemplateLines; ++i) forms::ScreenTemplate[i] = "1";
  InputScreen screen;
  forms::ParseInputScreen(screen, 30);
  EXPECT_EQ(screen.itemCount(), 25);
  EXPECT_EQ(screen[25].row, 25);
}

TEST_F(TemplateTest, ItemsBeyondFiftyAreDropped) {
  // 10 lines of 6 items: 5 labels and a field each; the first 50 items in template order are
  // kept, so the items of line 9 after its second and all of line 10 are lost.
  std::vector<std::string> lines(10, "\"a\" \"b\" \"c\" \"d\" \"e\" 1+");
  const InputScreen screen = Parse(lines);
  ASSERT_EQ(screen.itemCount(), forms::kMaxItems);
  int fields = 0;
  for (int i = 1; i <= 50; ++i) fields += screen[i].itemType == ItemType::NumericField;
  EXPECT_EQ(fields, 8);
  EXPECT_EQ(screen[8].row, 8);   // the last field kept
  EXPECT_EQ(screen[9].row, 1);   // the labels follow
  EXPECT_EQ(screen[50].row, 9);  // the last item kept: line 9's second label
  EXPECT_EQ(screen[50].text.str(), "b");
}

// The characters @ [ ` { stand directly before and after the two letter ranges in ASCII, so a
// range one too wide would change one of them. The last byte lies outside ASCII and must stay as
// it is.
TEST_F(TemplateTest, UpperCaseTextChangesOnlyTheLettersAToZ) {
  platform::Text80 text("abz ABZ 09 @[`{ \xe4");
  forms::UpperCaseText(text);
  EXPECT_EQ(text.str(), "ABZ ABZ 09 @[`{ \xe4");
}

TEST_F(TemplateTest, TheParameterScreenGivesEightFieldsThenTwentyOneLabels) {
  const InputScreen screen = Parse(testing_support::ParameterScreenLines());
  // An assertion, not an expectation: the code below indexes up to entry 29 and must not run on a
  // shorter record.
  ASSERT_EQ(screen.itemCount(), 29);
  const std::vector<Item> fields = {
      {5, 21, ItemType::NumericField, "1 "},      {8, 27, ItemType::NumericField, "1    "},
      {9, 27, ItemType::NumericField, "5    "},   {10, 27, ItemType::NumericField, "0.15 "},
      {15, 18, ItemType::NumericField, "-10  "},  {16, 18, ItemType::NumericField, "2    "},
      {18, 19, ItemType::NumericField, "2     "}, {19, 19, ItemType::NumericField, "0     "}};
  const std::vector<Item> items = Items(screen);
  EXPECT_EQ(std::vector<Item>(items.begin(), items.begin() + 8), fields);
  for (int i = 9; i <= 29; ++i) EXPECT_EQ(screen[i].itemType, ItemType::Label) << "entry " << i;

  // Line 8: a label at 2 with its three trailing blanks, the field at 27, "kg" at 34.
  EXPECT_EQ(items[1], (Item{8, 27, ItemType::NumericField, "1    "}));
  std::vector<Item> lineEight;
  for (const Item& item : items) {
    if (item.row == 8 && item.type == ItemType::Label) lineEight.push_back(item);
  }
  EXPECT_EQ(lineEight, (std::vector<Item>{{8, 2, ItemType::Label, "Mass of Projectile =   "},
                                          {8, 34, ItemType::Label, "kg"}}));
  // Index 8 is entry 9, the first label after the eight fields; index 28 is entry 29, the last of
  // the record.
  EXPECT_EQ(items[8], (Item{1, 2, ItemType::Label, "Z.O.R.V.I.K."}));
  EXPECT_EQ(items[28], (Item{19, 27, ItemType::Label, "m/sec"}));
  EXPECT_EQ(screen.currentItem(), 0);
  EXPECT_EQ(screen.exitKey().str(), " ");
  EXPECT_EQ(screen[0].column, 0);
}

}  // namespace
