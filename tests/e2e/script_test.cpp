// The replay tool's script language as a script's writer meets it: every command read into the
// steps it stands for, and every malformed line refused with its line number and one message.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "replay.h"

namespace replay {

// A step written out, so that a table of cases shows what differs.
void PrintTo(const Step& step, std::ostream* out) {
  static const char* const kKinds[] = {"key",   "extended", "text", "move",
                                       "press", "release",  "idle", "snap"};
  *out << kKinds[step.kind] << " code " << step.code << " at " << step.x << "," << step.y
       << " count " << step.count << " text '" << step.text << "' file '" << step.file << "'";
}

bool operator==(const Step& a, const Step& b) {
  return a.kind == b.kind && a.code == b.code && a.x == b.x && a.y == b.y && a.count == b.count &&
         a.text == b.text && a.file == b.file;
}

namespace {

Step Make(Step::Kind kind, int code = 0, int x = 0, int y = 0, int count = 1, std::string text = {},
          std::string file = {}) {
  Step step{};
  step.kind = kind;
  step.code = code;
  step.x = x;
  step.y = y;
  step.count = count;
  step.text = std::move(text);
  step.file = std::move(file);
  return step;
}

struct Accepted {
  const char* name;
  std::string line;
  std::vector<Step> steps;
};

class AcceptedLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLine, BecomesTheStepsItStandsFor) {
  Script script;
  ParseError error;
  ASSERT_TRUE(ParseScript(GetParam().line, script, error))
      << "line " << error.line << ": " << error.message;
  EXPECT_EQ(script.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AcceptedLine,
    ::testing::Values(
        Accepted{"KeyByName", "key Enter\n", {Make(Step::kKey, 13)}},
        Accepted{"KeyNameInAnyCase", "key bAcKsPaCe 3\n", {Make(Step::kKey, 8, 0, 0, 3)}},
        Accepted{"OneCharacter", "key Q\n", {Make(Step::kKey, 'Q')}},
        Accepted{"ExtendedKey", "key F10 2\n", {Make(Step::kExtendedKey, 68, 0, 0, 2)}},
        Accepted{"WordsApartByTabs", "\tkey\tPgDn\t\n", {Make(Step::kExtendedKey, 81)}},
        Accepted{
            "TypedTextKeepsItsBlanks", "type  1 2 \n", {Make(Step::kText, 0, 0, 0, 1, " 1 2 ")}},
        Accepted{"CodeOfACharacter", "code 255\n", {Make(Step::kKey, 255)}},
        Accepted{"CodeOfAnExtendedKey", "code 0 59\n", {Make(Step::kExtendedKey, 59)}},
        Accepted{"Move", "move -32768 32767\n", {Make(Step::kMove, 0, -32768, 32767)}},
        Accepted{"ClickIsMovePressRelease",
                 "click 100 7\n",
                 {Make(Step::kMove, 0, 100, 7), Make(Step::kPress), Make(Step::kRelease)}},
        Accepted{"PressAndRelease", "press\nrelease\n", {Make(Step::kPress), Make(Step::kRelease)}},
        Accepted{"IdleNone", "idle 0\n", {Make(Step::kIdle, 0, 0, 0, 0)}},
        Accepted{"Snap", "snap out/a.png\n", {Make(Step::kSnap, 0, 0, 0, 1, "", "out/a.png")}},
        Accepted{"CommentsBlanksAndCrLf",
                 "# a comment, caf\xc3\xa9\r\n\r\n   \nkey Tab\r\n",
                 {Make(Step::kKey, 9)}},
        Accepted{"LastLineWithoutEnd", "key Esc", {Make(Step::kKey, 27)}}),
    [](const ::testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

TEST(ScriptSetUp, IsReadIntoTheScriptAndDefaultsWithoutIt) {
  Script script;
  ParseError error;
  ASSERT_TRUE(ParseScript("key Enter\n", script, error));
  EXPECT_EQ(script.adapter, platform::Adapter::kVGA);
  EXPECT_TRUE(script.mouse);
  EXPECT_FALSE(script.date.has_value());
  EXPECT_TRUE(script.env.empty());

  ASSERT_TRUE(ParseScript("adapter herc\nmouse off\ndate 2024-02-29\nenv lang=de=x\nenv E=\n",
                          script, error))
      << error.message;
  EXPECT_EQ(script.adapter, platform::Adapter::kHercules);
  EXPECT_FALSE(script.mouse);
  ASSERT_TRUE(script.date.has_value());
  EXPECT_EQ(script.date->year, 2024);
  EXPECT_EQ(script.date->month, 2);
  EXPECT_EQ(script.date->day, 29);
  const std::vector<std::pair<std::string, std::string>> env = {{"lang", "de=x"}, {"E", ""}};
  EXPECT_EQ(script.env, env);
  EXPECT_TRUE(script.steps.empty());

  // A second parse starts afresh.
  ASSERT_TRUE(ParseScript("adapter none\n", script, error));
  EXPECT_EQ(script.adapter, platform::Adapter::kNone);
  EXPECT_TRUE(script.mouse);
  EXPECT_TRUE(script.env.empty());
}

struct Refused {
  const char* name;
  std::string script;
  int line;
  std::string message;  // the whole message
};

class RefusedLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, IsNamedByItsLineAndOneMessage) {
  Script script;
  ParseError error;
  EXPECT_FALSE(ParseScript(GetParam().script, script, error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_EQ(error.message, GetParam().message);
}

const std::string kKeyUsage =
    "key takes a key name or one printable character, and an optional count";
const std::string kMoveRange = " takes X Y in whole-screen pixels, -32768 to 32767";

INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedLine,
    ::testing::Values(
        Refused{"AdapterUnknown", "adapter svga\n", 1,
                "adapter takes vga, ega, ega64, cga, mcga, herc or none"},
        Refused{"AdapterInCapitals", "adapter VGA\n", 1,
                "adapter takes vga, ega, ega64, cga, mcga, herc or none"},
        Refused{"AdapterTwice", "adapter vga ega\n", 1,
                "adapter takes vga, ega, ega64, cga, mcga, herc or none"},
        Refused{"MouseMaybe", "mouse maybe\n", 1, "mouse takes on or off"},
        Refused{"MouseNothing", "mouse\n", 1, "mouse takes on or off"},
        Refused{"DateOfNoDay", "date 2026-04-31\n", 1,
                "date takes YYYY-MM-DD, a day of the calendar"},
        Refused{"DateYearZero", "date 0000-01-01\n", 1,
                "date takes YYYY-MM-DD, a day of the calendar"},
        Refused{"EnvWithoutName", "env =x\n", 1, "env takes NAME=VALUE"},
        Refused{"EnvWithoutValue", "env NAME\n", 1, "env takes NAME=VALUE"},
        Refused{"SetUpAfterAnIdle", "idle 0\nmouse on\n", 2,
                "'mouse' is a set-up command and must come first"},
        Refused{"SetUpAfterASnap", "snap a.png\nenv A=1\n", 2,
                "'env' is a set-up command and must come first"},
        Refused{"SetUpAfterAKey", "date 2026-01-01\nkey a\ndate 2026-01-02\n", 3,
                "'date' is a set-up command and must come first"},
        Refused{"KeyWithoutName", "key\n", 1, kKeyUsage},
        Refused{"KeyNamedBlank", "key Return\n", 1, kKeyUsage},
        Refused{"KeyCountTooLarge", "key a 10001\n", 1,
                "key count must be 1 to 10000, not '10001'"},
        Refused{"KeyCountNegative", "key a -1\n", 1, "key count must be 1 to 10000, not '-1'"},
        Refused{"TypeNothing", "type\n", 1, "type takes a text"},
        Refused{"TypeOnlyTheSpace", "type \n", 1, "type takes a text"},
        Refused{"TypeAfterATab", "type\tx\n", 1, "type takes a text"},
        Refused{"CodeWithoutNumber", "code\n", 1,
                "code takes a character code 0-255 and, after 0, a scan code"},
        Refused{"CodeNegative", "code -1\n", 1,
                "code takes a character code 0-255 and, after 0, a scan code"},
        Refused{"CodeScanAfterNonZero", "code 1 59\n", 1,
                "code N M needs N = 0 and a scan code 0-255"},
        Refused{"CodeScanTooLarge", "code 0 256\n", 1,
                "code N M needs N = 0 and a scan code 0-255"},
        Refused{"MoveWithLetters", "move a b\n", 1, "move" + kMoveRange},
        Refused{"ClickOutOfRange", "click 0 -32769\n", 1, "click" + kMoveRange},
        Refused{"ClickThreeNumbers", "click 1 2 3\n", 1, "click" + kMoveRange},
        Refused{"ReleaseWithArgument", "release all\n", 1, "release takes nothing"},
        Refused{"IdleNegative", "idle -1\n", 1,
                "idle takes a number of polling passes, 0 to 10000000"},
        Refused{"IdleNothing", "idle\n", 1, "idle takes a number of polling passes, 0 to 10000000"},
        Refused{"SnapNothing", "snap\n", 1, "snap takes one file name"},
        Refused{"SnapTwoNames", "snap a.png b.png\n", 1, "snap takes one file name"},
        Refused{"CommandInCapitals", "\nKEY Enter\n", 2, "unknown command 'KEY'"},
        Refused{"ByteOrderMark", "\xEF\xBB\xBFkey Enter\n", 1,
                "a byte-order mark before 'key Enter': save the script as plain text"},
        Refused{"ControlCharacterAfterAComment", "# fine\nkey\x7f\n", 2,
                "a control character in 'key\\x7f'"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replay
