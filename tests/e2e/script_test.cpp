// The replay tool's script language as a script's writer meets it: every command read into the
// steps it stands for, and every malformed line refused with its line number and one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "replay.h"

namespace replay {

// A step written out, so that a table of cases shows what differs.
void PrintTo(const Step& step, std::ostream* out) {
  // The kind is used directly as an index, so these names must keep the order of Step::Kind's
  // values, one for each. A kind added there without a name here would read past the end of the
  // table.
  static const char* const kKinds[] = {"key",   "extended", "text", "move",
                                       "press", "release",  "idle", "snap"};
  *out << kKinds[step.kind] << " code " << step.code << " at " << step.x << "," << step.y
       << " count " << step.count << " text '" << step.text << "' file '" << step.file << "'";
}

// This stands outside the unnamed namespace below because the vector comparison in EXPECT_EQ finds
// it by argument-dependent lookup, which searches replay but not an unnamed namespace inside it.
bool operator==(const Step& a, const Step& b) {
  // A field left out here would let a wrong step pass as equal, so a field added to Step belongs
  // both here and in PrintTo.
  return a.kind == b.kind && a.code == b.code && a.x == b.x && a.y == b.y && a.count == b.count &&
         a.text == b.text && a.file == b.file;
}

namespace {

// The defaults are part of what the tests demand: a press, release, move, text or snap must come
// out of the parser with count 1, not 0, and with its unused numbers at 0.
Step Make(Step::Kind kind, int code = 0, int x = 0, int y = 0, int count = 1) {
  Step step{};
  step.kind = kind;
  step.code = code;
  step.x = x;
  step.y = y;
  step.count = count;
  return step;
}
// A repeated key is one step with a count, not several steps: "key bAcKsPaCe 3" must give the
// single step Key(8, 3).
Step Key(int code, int count = 1) { return Make(Step::kKey, code, 0, 0, count); }
// The scan code shares the code field with character codes, so only the kind tells them apart:
// Key(59) is a semicolon, Extended(59) is F1.
Step Extended(int scan, int count = 1) { return Make(Step::kExtendedKey, scan, 0, 0, count); }
Step Move(int x, int y) { return Make(Step::kMove, 0, x, y); }
// The passes travel in count, so "idle 0" must give a real 0 there and not the default 1.
Step Idle(int passes) { return Make(Step::kIdle, 0, 0, 0, passes); }
Step Text(std::string text) {
  Step step = Make(Step::kText);
  step.text = std::move(text);
  return step;
}
Step Snap(std::string file) {
  Step step = Make(Step::kSnap);
  step.file = std::move(file);
  return step;
}

// Scripts and the steps they stand for.
const std::vector<std::pair<std::string, std::vector<Step>>> kAccepted = {
    {"key Enter\n", {Key(13)}},
    {"key bAcKsPaCe 3\n", {Key(8, 3)}},  // names in any case
    {"key Q\n", {Key('Q')}},
    {"key F10 2\n", {Extended(68, 2)}},
    {"\tkey\tPgDn\t\n", {Extended(81)}},  // words apart by tabs
    {"type  1 2 \n", {Text(" 1 2 ")}},    // every character after the one space
    {"code 255\n", {Key(255)}},
    {"code 0 59\n", {Extended(59)}},
    {"move -32768 32767\n", {Move(-32768, 32767)}},
    {"click 100 7\n", {Move(100, 7), Make(Step::kPress), Make(Step::kRelease)}},
    {"press\nrelease\n", {Make(Step::kPress), Make(Step::kRelease)}},
    {"idle 0\nidle 10000000\n", {Idle(0), Idle(10'000'000)}},
    {"snap a-1.b.png\nsnap .hidden\nsnap ..x\n", {Snap("a-1.b.png"), Snap(".hidden"), Snap("..x")}},
    {"# a comment, caf\xc3\xa9\r\n\r\n   \nkey Tab\r\n", {Key(9)}},
    {"key Esc", {Key(27)}},  // the last line without its end
    // the other names, each with the codes the key gave a PC pressed alone
    {"key Space\nkey F1\nkey f9\nkey F11\nkey F12\nkey Up\nkey Down\nkey Left\nkey Right\n"
     "key Home\nkey End\nkey PGUP\nkey Ins\nkey Del\nkey ~\nkey !\n",
     {Key(32), Extended(59), Extended(67), Extended(133), Extended(134), Extended(72), Extended(80),
      Extended(75), Extended(77), Extended(71), Extended(79), Extended(73), Extended(82),
      Extended(83), Key('~'), Key('!')}},
};

TEST(ScriptCommands, BecomeTheStepsTheyStandFor) {
  for (const auto& [text, steps] : kAccepted) {
    Script script;
    ParseError error;
    // ASSERT leaves the whole test at the first script refused, since its steps would mean
    // nothing; the rows after it are then not tried.
    ASSERT_TRUE(ParseScript(text, script, error))
        << Shown(text) << ": line " << error.line << ": " << error.message;
    // Whole lists are compared, so number and order count too: "click 100 7" must give exactly a
    // move, a press and a release, in that order.
    EXPECT_EQ(script.steps, steps) << Shown(text);
  }
}

TEST(ScriptSetUp, IsReadIntoTheScriptAndDefaultsWithoutIt) {
  Script script;
  ParseError error;
  ASSERT_TRUE(ParseScript("key Enter\n", script, error));
  EXPECT_EQ(script.adapter, platform::Adapter::kVGA);
  EXPECT_TRUE(script.mouse);
  EXPECT_FALSE(script.date.has_value());
  EXPECT_TRUE(script.env.empty());

  // The date is a leap day, which a check with a fixed 28 days for February would refuse. The same
  // script object is parsed into again, so values from the first parse must be replaced.
  ASSERT_TRUE(ParseScript("adapter herc\nmouse off\ndate 2024-02-29\nenv lang=de=x\nenv E=\n",
                          script, error))
      << error.message;
  EXPECT_EQ(script.adapter, platform::Adapter::kHercules);
  EXPECT_FALSE(script.mouse);
  ASSERT_TRUE(script.date.has_value());
  EXPECT_EQ(script.date->year, 2024);
  EXPECT_EQ(script.date->month, 2);
  EXPECT_EQ(script.date->day, 29);
  // The value starts after the first equals sign, so "lang=de=x" keeps its second one, and "E=" is
  // a variable with an empty value. Order and letter case are kept.
  const std::vector<std::pair<std::string, std::string>> env = {{"lang", "de=x"}, {"E", ""}};
  EXPECT_EQ(script.env, env);
  EXPECT_TRUE(script.steps.empty());

  // A second parse starts afresh.
  ASSERT_TRUE(ParseScript("adapter none\n", script, error));
  // The parse before left the mouse off and two variables set, so the checks below fail if
  // ParseScript only adds to what it is given.
  EXPECT_EQ(script.adapter, platform::Adapter::kNone);
  EXPECT_TRUE(script.mouse);
  EXPECT_TRUE(script.env.empty());
}

const std::string kKeyUsage =
    "key takes a key name or one printable character, and an optional count";
// It begins with a space because the table puts "move" or "click" in front of it.
const std::string kMoveRange = " takes X Y in whole-screen pixels, -32768 to 32767";
const std::string kAdapters = "adapter takes vga, ega, ega64, cga, mcga, herc or none";
const std::string kDate = "date takes YYYY-MM-DD, a day of the calendar";
const std::string kCode = "code takes a character code 0-255 and, after 0, a scan code";
// This answers two words whose pair is wrong, as in "code 1 59" or "code 0 256"; a single bad
// number or a third word gets kCode instead.
const std::string kScan = "code N M needs N = 0 and a scan code 0-255";
const std::string kIdle = "idle takes a number of polling passes, 0 to 10000000";
// Each row appends the quoted name and the reason. A backslash is doubled in the quoted name, so
// the script's sub\a.png is reported with two.
const std::string kSnapName =
    "snap takes a plain file name, for the folder the tool writes to (--snaps DIR): ";

// Each message with scripts whose last line is refused with it.
const std::vector<std::pair<std::string, std::vector<std::string>>> kRefused = {
    {kAdapters, {"adapter svga\n", "adapter VGA\n", "adapter vga ega\n", "adapter\n"}},
    {"mouse takes on or off", {"mouse maybe\n", "mouse\n", "mouse on off\n"}},
    {kDate, {"date 2026-04-31\n", "date 0000-01-01\n", "date 2026-1-1\n", "date\n"}},
    {"env takes NAME=VALUE", {"env =x\n", "env NAME\n", "env A=1 B=2\n"}},
    {"'mouse' is a set-up command and must come first", {"idle 0\nmouse on\n"}},
    {"'env' is a set-up command and must come first", {"snap a.png\nenv A=1\n"}},
    {"'date' is a set-up command and must come first",
     {"date 2026-01-01\nkey a\ndate 2026-01-02\n"}},
    {"'adapter' is a set-up command and must come first", {"click 1 1\nadapter ega\n"}},
    {kKeyUsage, {"key\n", "key Return\n", "key a 1 2\n", "key F13\n", "key F01\n", "key PageUp\n"}},
    {"key count must be 1 to 10000, not '10001'", {"key a 10001\n"}},
    {"key count must be 1 to 10000, not '-1'", {"key Enter -1\n"}},
    {"type takes a text", {"type\n", "type \n", "type\tx\n"}},
    {kCode, {"code\n", "code -1\n", "code 256\n", "code x\n", "code 0 1 2\n"}},
    {kScan, {"code 1 59\n", "code 0 256\n", "code 0 x\n"}},
    {"move" + kMoveRange, {"move a b\n", "move 1\n", "move 32768 0\n"}},
    {"click" + kMoveRange, {"click 0 -32769\n", "click 1 2 3\n"}},
    {"press takes nothing", {"press 1\n"}},
    {"release takes nothing", {"release all\n"}},
    {kIdle, {"idle -1\n", "idle\n", "idle 10000001\n"}},
    {"snap takes one file name", {"snap\n", "snap a.png b.png\n"}},
    // A script names a file, never a place: nothing it says writes outside the tool's folder.
    {kSnapName + "'/home/user/.profile' is absolute", {"snap /home/user/.profile\n"}},
    {kSnapName + "'\\\\\\\\server\\\\x.png' is absolute", {"key a\nsnap \\\\server\\x.png\n"}},
    {kSnapName + "'C:x.png' is absolute", {"snap C:x.png\n"}},
    {kSnapName + "'../victim.txt' has a folder part", {"snap ok.png\nsnap ../victim.txt\n"}},
    {kSnapName + "'../../../../tmp/x' has a folder part", {"snap ../../../../tmp/x\n"}},
    {kSnapName + "'out/a.png' has a folder part", {"snap out/a.png\n"}},
    {kSnapName + "'sub\\\\a.png' has a folder part", {"snap sub\\a.png\n"}},
    {kSnapName + "'..' names a folder", {"snap ..\n"}},
    {kSnapName + "'.' names a folder", {"snap .\n"}},
    {"unknown command 'KEY'", {"\nKEY Enter\n"}},
    {"a byte-order mark before 'key Enter': save the script as plain text",
     {"\xEF\xBB\xBFkey Enter\n"}},
    {"a control character in 'key\\x7f'", {"# fine\nkey\x7f\n"}},
};

TEST(ScriptCommands, AMalformedLineIsNamedByItsNumberAndOneMessage) {
  for (const auto& [message, scripts] : kRefused) {
    for (const std::string& text : scripts) {
      Script script;
      ParseError error;
      EXPECT_FALSE(ParseScript(text, script, error)) << Shown(text);
      // The refused line is the last and each script here ends in a newline, so the newlines count
      // up to its number: "\nKEY Enter\n" gives 2, blank line included. A new row without the
      // final newline would expect one too few.
      EXPECT_EQ(error.line, std::count(text.begin(), text.end(), '\n')) << Shown(text);
      // The match is exact, so a reworded message in the parser must be changed in the table as
      // well.
      EXPECT_EQ(error.message, message) << Shown(text);
    }
  }
}

}  // namespace
}  // namespace replay
