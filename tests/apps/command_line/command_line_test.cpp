// The one parser of every executable's command line, on a small table of its own: the forms an
// option takes (--name value, --name=value, a unique prefix of its name), the options and the
// other arguments in any order, an output given twice refused, an option that ends the parse,
// every refusal one line that shows what was typed escaped; --help and the manual page's parts
// made from the same table.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table of a switch, a value, an output and an option that ends the parse, recording what
// it was given in the order it came.
struct Recorder {
  std::vector<std::string> taken;
  command_line::Table table;

  Recorder() {
    table.command = "tool";
    table.operands = "FILE";
    table.about = "Does things.\n";
    table.notes = "And more.\n";
    const auto record = [this](const char* name) {
      return [this, name](const std::string& value) -> std::string {
        if (value == "bad") return std::string("--") + name + " takes no 'bad'";
        taken.push_back(std::string(name) + "=" + value);
        return {};
      };
    };
    table.options = {
        {.name = "verbose", .help = "say more", .take = record("verbose")},
        {.name = "level", .value = "N", .help = "how much\n(0 to 9)", .take = record("level")},
        {.name = "output",
         .value = "FILE",
         .help = "write to FILE",
         .manual = "Write to\n.IR FILE .\n",
         .manualValue = "FILE.csv",
         .take = record("output"),
         .once = true},
        {.name = "out-of-sight", .value = "X", .take = record("out-of-sight"), .listed = false},
        {.name = "named",
         .value = "WHO",
         .help = "a name",
         .take = record("named"),
         .missing = "--named takes one of a, b"},
        {.name = "help", .help = "show this help", .take = record("help"), .ends = true},
    };
  }

  command_line::Parsed Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return command_line::Parse(table, static_cast<int>(words.size()), argv.data());
  }
};

TEST(CommandLineParse, TakesEachFormInOrderWithTheOperandsAnywhere) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> taken;
    std::vector<std::string> operands;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{"--verbose", "--level", "3"}, {"verbose=", "level=3"}, {}},
      {{"--level=3", "a", "--verb", "b"}, {"level=3", "verbose="}, {"a", "b"}},
      {{"--lev", "4", "--level=5"}, {"level=4", "level=5"}, {}},  // the last of a repeat wins
      {{"--outp=x.csv"}, {"output=x.csv"}, {}},
      {{"--level", "--verbose"}, {"level=--verbose"}, {}},   // a value may look like an option
      {{"--", "--verbose", "-x"}, {}, {"--verbose", "-x"}},  // after --, no options
      {{"--out-of-sight", "y"}, {"out-of-sight=y"}, {}},     // unlisted, but known
      {{"x", "--help", "--bogus"}, {"help="}, {}},           // the rest is not looked at
  };
  for (const Case& c : cases) {
    Recorder recorder;
    const command_line::Parsed parsed = recorder.Parse(c.words);
    std::string shown;
    for (const std::string& word : c.words) shown += word + " ";
    EXPECT_EQ(parsed.error, "") << shown;
    EXPECT_EQ(recorder.taken, c.taken) << shown;
    EXPECT_EQ(parsed.operands, c.operands) << shown;
    EXPECT_EQ(parsed.ended != nullptr, c.taken == std::vector<std::string>{"help="}) << shown;
  }
}

TEST(CommandLineParse, RefusesWithOneLineThatShowsWhatWasTyped) {
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"--o", "x"}, "option '--o' is ambiguous: --output, --out-of-sight"},
      {{"--out=x"}, "option '--out' is ambiguous: --output, --out-of-sight"},
      {{"-v"}, "unknown option '-v'"},
      {{"--verbose=yes"}, "option '--verbose' takes no value"},
      {{"--level"}, "option '--level' needs a value"},
      {{"--named"}, "--named takes one of a, b"},
      {{"--level", "bad"}, "--level takes no 'bad'"},
      {{"--output", "a.csv", "--outp=b.csv"}, "--output given twice: 'a.csv' and 'b.csv'"},
      {{"--output", "a.csv", "--output", "a.csv"}, "--output given twice: 'a.csv' and 'a.csv'"},
      {{"--\x1b[31m"}, "unknown option '--\\x1b[31m'"},
      {{"--output", "a\x01", "--output", "b"}, "--output given twice: 'a\\x01' and 'b'"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},  // in the order typed
  };
  for (const Case& c : cases) {
    Recorder recorder;
    EXPECT_EQ(recorder.Parse(c.words).error, c.error);
  }
  // Every parse starts afresh, whatever the one before it stopped at.
  Recorder recorder;
  EXPECT_EQ(recorder.Parse({"--level"}).error, "option '--level' needs a value");
  EXPECT_EQ(recorder.Parse({"--level", "2", "f"}).error, "");
  EXPECT_EQ(recorder.Parse({"--output", "a", "--output", "b"}).error,
            "--output given twice: 'a' and 'b'");
  EXPECT_EQ(recorder.Parse({"--output", "a"}).error, "") << "the count is the parse's own";
}

TEST(CommandLineHelp, ListsTheListedOptionsInAColumnWithTheirLines) {
  Recorder recorder;
  EXPECT_EQ(command_line::Usage(recorder.table),
            "usage: tool [OPTION]... FILE\n"
            "Does things.\n"
            "  --verbose            say more\n"
            "  --level N            how much\n"
            "                       (0 to 9)\n"
            "  --output FILE        write to FILE\n"
            "  --named WHO          a name\n"
            "  --help               show this help\n"
            "And more.\n");
  // A longer option moves the column for all; words before [OPTION]... follow the command.
  recorder.table.options[0].name = "a-very-long-option-name";
  recorder.table.before = "--program x";
  const std::string usage = command_line::Usage(recorder.table);
  EXPECT_EQ(usage.substr(0, usage.find('\n')), "usage: tool --program x [OPTION]... FILE");
  EXPECT_NE(usage.find("\n  --a-very-long-option-name  say more\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("\n  --level N                  how much\n"
                       "                             (0 to 9)\n"),
            std::string::npos)
      << usage;
}

TEST(CommandLineManual, GivesTheSynopsisAndAParagraphForEachListedOption) {
  Recorder recorder;
  EXPECT_EQ(command_line::ManualSynopsis(recorder.table),
            ".B tool\n"
            ".RB [ \\-\\-verbose ]\n"
            ".RB [ \\-\\-level\n.IR N ]\n"
            ".RB [ \\-\\-output\n.IR FILE.csv ]\n"
            ".RB [ \\-\\-named\n.IR WHO ]\n"
            ".I FILE\n"
            ".br\n.B tool\n.BR \\-\\-help\n");
  EXPECT_EQ(command_line::ManualOptions(recorder.table),
            ".TP\n.B \\-\\-verbose\nsay more\n"
            ".TP\n.BI \\-\\-level \" N\"\nhow much (0 to 9)\n"
            ".TP\n.BI \\-\\-output \" FILE.csv\"\nWrite to\n.IR FILE .\n"
            ".TP\n.BI \\-\\-named \" WHO\"\na name\n"
            ".TP\n.B \\-\\-help\nshow this help\n");
  const std::string page =
      ".TH TOOL 1\n.SH SYNOPSIS\n.\\\" SYNOPSIS from the option table\n.SH OPTIONS\n"
      ".\\\" OPTIONS from the option table\n.SH SEE ALSO\n";
  EXPECT_EQ(command_line::FillManualPage(page, recorder.table),
            ".TH TOOL 1\n.SH SYNOPSIS\n" + command_line::ManualSynopsis(recorder.table) +
                ".SH OPTIONS\n" + command_line::ManualOptions(recorder.table) + ".SH SEE ALSO\n");
  // Text from the table reads in troff as it was written.
  EXPECT_EQ(command_line::Troff("a-b \\ c"), "a\\-b \\e c");
  EXPECT_EQ(command_line::Troff(".x"), "\\&.x");
  EXPECT_EQ(command_line::Troff("'x"), "\\&'x");
}

}  // namespace
