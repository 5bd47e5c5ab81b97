// The scatter2d-replay executable as a user runs it: exit status, standard output and error,
// a script from standard input, files that cannot be written, signals. The runs without
// --program are the default program's (the list's first); what the tool does for each program
// of the list is replay_tool_programs_test.cpp's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/real.h"
#include "programs/programs.h"
#include "replay.h"

using platform::operator""_ext;

namespace e2e {
namespace {

// Each caller passes a line with its own newline, so the number of copies is also the number of
// script lines, and the last copy is the line that a limit test expects to be reported. Zero
// copies give an empty text.
std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// One script with a single bad line. The name serves twice, as the test's folder and as the suffix
// of the test's name, so it must be unique in the list and hold only what GoogleTest takes there:
// letters, digits and underscores.
struct Malformed {
  const char* name;
  const char* script;
  int line;  // the line reported
};

// Carries no state of its own: each case gets everything from its Malformed parameter, so cases
// may run in any order or alone.
class MalformedScript : public ::testing::TestWithParam<Malformed> {};

// Runs the real executable on the script and looks at the three things it can leave: status,
// output and files. The scripts snap early.png, so a tool that ran line by line and stopped at the
// bad one would be caught by the picture wherever that snapshot comes first.
TEST_P(MalformedScript, IsReportedWithItsLineNumberBeforeAnythingRuns) {
  const fs::path dir = FreshDir(GetParam().name);
  WriteFile(dir / "bad.script", GetParam().script);
  ToolRun run = RunTool(dir, "bad.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line " + std::to_string(GetParam().line) + ":"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "") << "nothing ran";
  EXPECT_FALSE(fs::exists(dir / "early.png")) << "the snapshot before the bad line is not taken";
  // A failed check leaves the folder with the script and whatever the tool wrote, to be looked at.
  // The ASSERT macros return from the test before this line, with the same effect.
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(Malformed{"UnknownCommand",
                                "date 2026-12-21\nsnap early.png\nkey Enter\njump 3\n", 4},
                      Malformed{"UnknownKey", "# a comment\n\nsnap early.png\nkey Return\n", 4},
                      Malformed{"SetUpAfterInput", "snap early.png\nkey Enter\nadapter cga\n", 3},
                      Malformed{"IdleWithoutNumber", "snap early.png\nidle many\n", 2},
                      Malformed{"BadDate", "date 21.12.2026\nsnap early.png\n", 1},
                      Malformed{"NoSuchDay", "date 2026-02-29\nsnap early.png\n", 1},
                      Malformed{"KeyCountTooLarge", "snap early.png\nkey Enter 2000000000\n", 2}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// Calls the parser directly, without the executable. The same Script object goes through every
// call, and the step counts below hold only if each parse replaces the steps of the one before
// instead of adding to them.
TEST(ReplayScript, TakesEveryDayOfTheCalendarAndTheLargestKeyCount) {
  replay::Script script;
  replay::ParseError error;
  for (const char* date : {"2024-02-29", "2000-02-29", "2026-12-31", "2026-04-30"}) {
    EXPECT_TRUE(replay::ParseScript(std::string("date ") + date + "\n", script, error)) << date;
  }
  // The century rule is what the pair 2000 and 1900 tells apart: both divide by 100, but only 2000
  // divides by 400 and has a 29 February. The others are a 31st in a month of 30 days and the
  // months 0 and 13.
  for (const char* date : {"1900-02-29", "2026-04-31", "2026-00-10", "2026-13-01"}) {
    EXPECT_FALSE(replay::ParseScript(std::string("date ") + date + "\n", script, error)) << date;
  }
  ASSERT_TRUE(replay::ParseScript("key Enter 10000\n", script, error)) << error.message;
  ASSERT_EQ(script.steps.size(), 1u) << "a repeated key is one step with a count";
  EXPECT_EQ(script.steps[0].count, 10000);
  // The memory a script takes grows with its lines, never with its counts.
  std::string many;
  // The keys add up to 100 x 10000 = 1000000, exactly the most a script may have in all, so this
  // script also shows that the total itself is still taken. One more such key line is refused, as
  // the TooManyKeysInAll case below has it.
  for (int i = 0; i < 100; ++i) many += "key a 10000\nidle 1000\n";
  ASSERT_TRUE(replay::ParseScript(many, script, error)) << error.message;
  EXPECT_EQ(script.steps.size(), 200u);
}

TEST(ReplayScript, ALineAtTheLimitIsTakenWhicheverLineEndItHas) {
  // The command and its space are 5 bytes and the digits 4091, which makes 4096 without the line
  // end. One more digit gives 4097. Neither the newline nor a carriage return before it may count,
  // or the "\r\n" round of the loop would fail.
  const std::string atLimit = "type " + std::string(4091, '7');  // 4096 bytes
  replay::Script script;
  replay::ParseError error;
  for (const char* end : {"\n", "\r\n", ""}) {
    EXPECT_TRUE(replay::ParseScript("key Tab\n" + atLimit + end, script, error)) << error.message;
    EXPECT_EQ(script.steps.size(), 2u);
    EXPECT_FALSE(replay::ParseScript(atLimit + "7" + end, script, error)) << "4097 bytes";
    EXPECT_EQ(error.message.rfind("a line longer than 4096 bytes", 0), 0u) << error.message;
  }
  // The largest counts of snapshots and lines are taken.
  EXPECT_TRUE(replay::ParseScript(Repeated("snap s.png\n", 10000), script, error)) << error.message;
}

// Status 3 sets this ending apart from a program that ended (0) and from a refused script or
// failed write (2). The log's last line says the same, in place of an "exit" line.
TEST(ReplayTool, AScriptThatRunsOutWhileTheProgramWaitsEndsWithStatus3) {
  const fs::path dir = FreshDir("runs-out");
  WriteFile(dir / "short.script", "date 2026-12-21\nkey Enter\n");
  ToolRun run = RunTool(dir, "short.script");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "script ended\n") << "the menu was still waiting";
  if (!HasFailure()) fs::remove_all(dir);
}

TEST(ReplayTool, ReadsTheScriptFromStandardInputAndWritesTheSameSnapshot) {
  const fs::path dir = FreshDir("stdin");
  WriteFile(dir / "beam.script", "date 2026-12-21\nkey Enter\nsnap beam.png\nkey q\n");
  ToolRun fromFile = RunTool(dir, "beam.script");
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  // Both runs write beam.png. Without the new name the second run would replace the first picture,
  // and the comparison at the end would have nothing from the file run to compare with.
  fs::rename(dir / "beam.png", dir / "from-file.png");
  ToolRun run = RunTool(dir, "-", (dir / "beam.script").string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "snap beam.png\nexit 0\n");
  EXPECT_EQ(run.out, fromFile.out);
  ASSERT_TRUE(fs::exists(dir / "beam.png")) << "a relative snapshot lands in the working directory";
  EXPECT_EQ(Difference(LoadPicture(dir / "beam.png"), LoadPicture(dir / "from-file.png")), "same");
  if (!HasFailure()) fs::remove_all(dir);
}

// The name after --version is of no existing file, so status 0 also shows that the option is
// answered before a script is looked for. The search from position 0 for the usage line is a test
// of how the text begins, not of whether it occurs.
TEST(ReplayTool, HelpAndVersionGoToStandardOutputWithStatusZero) {
  const fs::path dir = FreshDir("help");
  ToolRun help = RunTool(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: scatter2d-replay ", 0), 0u) << help.out;
  ToolRun version = RunTool(dir, "--version script-not-read");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  const std::vector<std::string> lines = Lines(version.out);
  ASSERT_EQ(lines.size(), 3u) << version.out;
  EXPECT_EQ(lines[0], "scatter2d-replay " SCATTER2D_PROJECT_VERSION);
  // The expected precision comes from the platform code linked into this test, not from a fixed
  // word, so the tool and the test must be built for the same arithmetic.
  EXPECT_EQ(lines[1], std::string("arithmetic: 6-byte real numbers, evaluated in ") +
                          platform::ArithmeticName() + " precision");
  EXPECT_EQ(lines[2], "adapters: vga, ega, ega64, cga, mcga, herc, none");
  if (!HasFailure()) fs::remove_all(dir);
}

// Standard error is compared whole: the one line, then the same text that --help prints. A change
// to the help therefore needs no change here, while an extra or missing line fails.
TEST(ReplayTool, ABadCommandLineGivesOneLineAndTheUsageOnStandardErrorWithStatusTwo) {
  struct Case {
    const char* args;
    std::string line;
  };
  // The arguments pass through a shell, which is how control bytes get in: printf turns the typed
  // \033 into one escape byte, and the tool must show it as the four characters \x1b. An empty
  // args is the command line with nothing on it.
  const Case cases[] = {
      {"--help=yes", "scatter2d-replay: option '--help' takes no value"},
      {"--bogus beam.script", "scatter2d-replay: unknown option '--bogus'"},
      {"-q beam.script", "scatter2d-replay: unknown option '-q'"},
      {"beam.script --trajectories", "scatter2d-replay: option '--trajectories' needs a value"},
      {"--trajectories= beam.script", "scatter2d-replay: --trajectories takes a file name"},
      {"", "scatter2d-replay: no script given"},
      {"beam.script other.script", "scatter2d-replay: one script only, not also 'other.script'"},
      // What was typed is shown with its control bytes escaped.
      {"--workers \"$(printf '\\033[31m')\" beam.script",
       "scatter2d-replay: --workers takes a count from 0 to 256, not '\\x1b[31m'"},
      {"beam.script \"$(printf 'x\\001')\"",
       "scatter2d-replay: one script only, not also 'x\\x01'"},
      // The program is known before any script is read.
      {"--program xyz no-such.script",
       "scatter2d-replay: no program 'xyz' (there are: " + programs::ProgramNames() + ")"},
  };
  const fs::path dir = FreshDir("bad_command_line");
  WriteFile(dir / "beam.script", "key Enter\nsnap beam.png\nkey q\n");
  const std::string usage = RunTool(dir, "--help").out;
  for (const Case& c : cases) {
    ToolRun run = RunTool(dir, c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(run.err, std::string(c.line) + "\n" + usage) << c.args;
    EXPECT_FALSE(fs::exists(dir / "beam.png")) << c.args << ": nothing ran";
  }
  if (!HasFailure()) fs::remove_all(dir);
}

// Scripts a hostile or careless hand wrote: every one refused before anything runs, with the line
// at fault, the offending text shown escaped, and status 2.
struct Hostile {
  const char* name;
  // A std::string, not a C string, because some scripts hold a NUL byte, at which a C string would
  // end. Those cases give the length themselves: "key Enter\nke\0y a\n" is 10 bytes for the first
  // line and 7 for the second, 17 in all.
  std::string script;
  // Counted within script alone. The test puts a snapshot line in front, so the tool reports a
  // number one higher.
  int line;
  std::string says;  // part of the message
};

class HostileScript : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileScript, IsRefusedWithItsLineAndTheTextShownEscaped) {
  const Hostile& c = GetParam();
  const fs::path dir = FreshDir(c.name);
  WriteFile(dir / "bad.script", "snap early.png\n" + c.script);
  ToolRun run = RunTool(dir, "bad.script");
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
  const std::string prefix = "scatter2d-replay: line " + std::to_string(c.line + 1) + ": ";
  EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
  EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  // MegabyteLine is what this bound is for: its bad line is over two million characters long, and
  // a message that quoted it whole would fill the terminal.
  EXPECT_LT(run.err.size(), 400u) << "the message shows a piece of a long line, not all of it";
  EXPECT_EQ(run.out, "") << "nothing ran";
  EXPECT_FALSE(fs::exists(dir / "early.png"));
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HostileScript,
    ::testing::Values(
        Hostile{"NulByte", std::string("key Enter\nke\0y a\n", 17), 2,
                "a NUL byte in 'ke\\x00y a'"},
        Hostile{"NulInComment", std::string("# a\0b\n", 6), 1, "a NUL byte in '# a\\x00b'"},
        Hostile{"ControlCharacter", "key\x1b Enter\n", 1,
                "a control character in 'key\\x1b Enter'"},
        Hostile{"InvalidUtf8InComment", "key Enter\n# caf\xc3\n", 2,
                "invalid UTF-8 in '# caf\\xc3'"},
        Hostile{"Utf8InCommand", "key \xc3\xa9\n", 1, "plain ASCII text: 'key \\xc3\\xa9'"},
        Hostile{"UnknownCommand", "jump 'high'\n", 1, "unknown command 'jump'"},
        Hostile{"MegabyteLine", "key Enter\ntype " + std::string(2 << 20, '7') + "\n", 2,
                "a line longer than 4096 bytes: 'type 777"},
        Hostile{"MissingArgument", "move 10\n", 1, "move takes X Y"},
        Hostile{"ExtraArgument", "press now\n", 1, "press takes nothing"},
        Hostile{"ExtraKeyArgument", "key a 3 4\n", 1, "key takes a key name"},
        Hostile{"KeyCountNotANumber", "key a 1e3\n", 1, "key count must be 1 to 10000, not '1e3'"},
        Hostile{"KeyCountZero", "key a 0\n", 1, "key count must be 1 to 10000"},
        Hostile{"IdleNotANumber", "idle 1e3\n", 1, "idle takes a number of polling passes"},
        Hostile{"IdleTooLong", "idle 2147483647\n", 1, "0 to 10000000"},
        Hostile{"IdleBeyondInt", "idle 99999999999999999999\n", 1, "idle takes a number"},
        Hostile{"CodeOutOfRange", "code 256\n", 1, "code takes a character code 0-255"},
        Hostile{"MoveOutOfRange", "move 40000 1\n", 1, "-32768 to 32767"},
        Hostile{"TooManyKeysInAll", Repeated("key a 10000\n", 101), 101,
                "more than 1000000 keys and mouse steps"},
        Hostile{"TooMuchTypedInAll", Repeated("type " + std::string(4000, '1') + "\n", 26), 26,
                "more than 100000 typed characters"},
        Hostile{"TooMuchIdleInAll", "idle 10000000\nkey Enter\nidle 1\n", 3,
                "more than 10000000 idle passes"},
        Hostile{"TypedTab", "type 1\t2\n", 1, "type takes printable characters only: '1\\t2'"},
        // Every line costs memory and time whatever its count: snapshots, idles, moves.
        Hostile{"TooManySnapshots", Repeated("snap again.png\n", 10000), 10000,
                "more than 10000 snapshots in the script"},
        Hostile{"TooManyIdleLines", Repeated("idle 0\n", 1000000), 1000000,
                "more than 1000000 lines of input in the script"},
        Hostile{"TooManyMoves", Repeated("move 1 1\n", 1000000), 1000000,
                "more than 1000000 lines of input in the script"},
        Hostile{"CrLfLineOverTheLimit", "type " + std::string(4092, '7') + "\r\n", 1,
                "a line longer than 4096 bytes"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST(ReplayTool, AByteOrderMarkIsNamedAndRefused) {
  const fs::path dir = FreshDir("bom");
  // The literal works because a hex escape takes as many hex digits as follow, and the k of "key"
  // is none. A command beginning with a letter from a to f would be drawn into the last escape and
  // need a split literal.
  WriteFile(dir / "bom.script", "\xEF\xBB\xBFkey Enter\n");
  ToolRun run = RunTool(dir, "bom.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "scatter2d-replay: line 1: a byte-order mark before 'key Enter': save the script as "
            "plain text\n");
  if (!HasFailure()) fs::remove_all(dir);
}

// The reasons are the system's own error texts. The path plain/inside goes through a regular file
// as if it were a folder, which the system reports differently from a name that is just not there.
TEST(ReplayTool, AScriptThatIsNoReadableFileIsRefusedWithTheReason) {
  const fs::path dir = FreshDir("unreadable");
  fs::create_directory(dir / "folder");
  WriteFile(dir / "plain", "key Enter\n");
  struct Case {
    const char* path;
    const char* reason;
  };
  for (const Case& c :
       {Case{"folder", "Is a directory"}, Case{"missing", "No such file or directory"},
        Case{"plain/inside", "Not a directory"}}) {
    ToolRun run = RunTool(dir, c.path);
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_EQ(run.err,
              std::string("scatter2d-replay: cannot read ") + c.path + ": " + c.reason + "\n");
    EXPECT_EQ(run.out, "");
  }
  if (!HasFailure()) fs::remove_all(dir);
}

// What the tool leaves when a file cannot be written: one line on standard error with the
// system's reason, a non-zero status, no snapshot claimed in the log, and whatever was at the
// path before still there, whole. None of these may block (a FIFO has no reader here).
struct FailedWrite {
  const char* name;
  // Joined to the next command with &&, so it can't be empty: a case that needs nothing prepared
  // says "true". When a preparation fails, the tool is not started.
  const char* prepare;  // shell commands run in the test's folder first
  const char* args;     // the tool's arguments
  // Put directly before the tool's command. It is empty, complete commands each closed by a
  // semicolon, or words that take the tool as their argument, as kAsOrdinaryUser does.
  const char* limit;    // shell commands before the tool: a file size limit stands for a full disk
  const char* reason;   // the end of the one error line
  const char* kept;     // a file whose contents "before" must still be there, or ""
};

// Shell words that run what follows as an ordinary user when the tests run as the superuser.
constexpr const char* kAsOrdinaryUser =
    "$(test \"$(id -u)\" -ne 0 || echo setpriv --reuid=65534 --regid=65534 --clear-groups)";

class FailedWriteTest : public ::testing::TestWithParam<FailedWrite> {};

// The system call runs prepare in the test's folder, then limit and the tool in a subshell, so
// that a trap or size limit ends with it. Ignoring XFSZ matters: the signal would otherwise kill
// the tool at the limit, while ignored it makes the write fail with "File too large". The limit
// counts blocks of 512 bytes in a POSIX shell, so 64 is 32768 bytes and 1 is 512.
TEST_P(FailedWriteTest, IsOneLineWithTheReasonAndLosesNothing) {
  const FailedWrite& c = GetParam();
  const fs::path dir = FreshDir(c.name);
  WriteFile(dir / "beam.script", "date 2026-12-21\nkey Enter\nsnap beam.png\nkey q\n");
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  const std::string command = "cd '" + dir.string() + "' && " + c.prepare + " && (" + c.limit +
                              " " SCATTER2D_REPLAY_RUNNER " '" SCATTER2D_REPLAY_EXE "' " + c.args +
                              " > '" + out.string() + "' 2> '" + err.string() + "')";
  const int raw = std::system(command.c_str());
  // What std::system returns is a wait status, not the exit code, and WEXITSTATUS means something
  // only after WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string error = ReadFile(err);
  EXPECT_EQ(Lines(error).size(), 1u) << error;
  // With the colon before and the newline after, the reason must be the whole end of the line, not
  // words somewhere in it.
  EXPECT_NE(error.find(std::string(": ") + c.reason + "\n"), std::string::npos) << error;
  // The log names the snapshot exactly when a picture was written.
  const bool written =
      fs::is_regular_file(dir / "beam.png") && ReadFile(dir / "beam.png") != "before\n";
  // An equality, so it fails both for a snapshot logged but not written and for one written but
  // not logged. A beam.png still holding "before" counts as not written. The regular-file test
  // comes first because reading a FIFO that nobody writes to would block the test.
  EXPECT_EQ(ReadFile(out).find("snap beam.png") != std::string::npos, written) << ReadFile(out);
  if (*c.kept != '\0') {
    EXPECT_EQ(ReadFile(dir / c.kept), "before\n");
  }
  // Output is gathered in a file with ".tmp-" in its name, and a failed write must take that file
  // away too.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  if (!HasFailure()) fs::remove_all(dir);
}

// The write-protected cases open the folder to everyone, so the ordinary user can create files
// there and only the file's own mode is left to forbid the write. In the last case running out of
// script alone would give status 3; the test's demand for 2 shows that the failed snapshot goes
// first.
INSTANTIATE_TEST_SUITE_P(
    Paths, FailedWriteTest,
    ::testing::Values(
        FailedWrite{"CsvIsAFolder", "mkdir t.csv", "--trajectories t.csv beam.script", "",
                    "Is a directory", ""},
        FailedWrite{"CsvIsAFifo", "mkfifo t.csv", "--trajectories t.csv beam.script", "",
                    "not a regular file", ""},
        FailedWrite{"CsvInAMissingFolder", "true", "--trajectories no/t.csv beam.script", "",
                    "No such file or directory", ""},
        FailedWrite{"CsvOnAFullDisk", "echo before > t.csv", "--trajectories t.csv beam.script",
                    "trap '' XFSZ; ulimit -f 64;", "File too large", "t.csv"},
        FailedWrite{"SnapshotIsAFolder", "mkdir beam.png", "beam.script", "", "Is a directory", ""},
        FailedWrite{"SnapshotIsAFifo", "mkfifo beam.png", "beam.script", "", "not a regular file",
                    ""},
        FailedWrite{"SnapshotOnAFullDisk", "echo before > beam.png", "beam.script",
                    "trap '' XFSZ; ulimit -f 1;", "File too large", "beam.png"},
        // A file whose mode forbids its user to write it, as the shell's > refuses it (run as an
        // ordinary user: the superuser may write any file).
        FailedWrite{"CsvWriteProtected", "chmod 777 . && echo before > t.csv && chmod 444 t.csv",
                    "--trajectories t.csv beam.script", kAsOrdinaryUser, "Permission denied",
                    "t.csv"},
        FailedWrite{"SnapshotWriteProtected",
                    "chmod 777 . && echo before > beam.png && chmod 444 beam.png", "beam.script",
                    kAsOrdinaryUser, "Permission denied", "beam.png"},
        // A snapshot not written is the failure reported, though the script then runs out.
        FailedWrite{"SnapshotFailsAndTheScriptRunsOut",
                    "mkdir beam.png && printf 'key Enter\\nsnap beam.png\\n' > out.script",
                    "out.script", "", "Is a directory", ""}),
    [](const ::testing::TestParamInfo<FailedWrite>& info) { return std::string(info.param.name); });

TEST(ReplayTool, AStandardOutputThatCannotBeWrittenEndsWithAnError) {
  const fs::path dir = FreshDir("full-stdout");
  WriteFile(dir / "beam.script", "date 2026-12-21\nkey Enter\nkey q\n");
  struct Case {
    const char* args;
    const char* redirect;
    const char* reason;
  };
  // On /dev/full each write fails for want of space, while ">&-" starts the tool with descriptor 1
  // closed. The next file opened then gets the lowest free number, which may be 1, and log lines
  // could land in it. The case with --trajectories is there for that, and its CSV is searched for
  // "exit" after the loop.
  for (const Case& c : {Case{"beam.script", "> /dev/full", "No space left on device"},
                        Case{"--help", "> /dev/full", "No space left on device"},
                        Case{"--version", "> /dev/full", "No space left on device"},
                        Case{"beam.script", ">&-", "Bad file descriptor"},
                        Case{"--trajectories t.csv beam.script", ">&-", "Bad file descriptor"},
                        Case{"--help", ">&-", "Bad file descriptor"},
                        Case{"--version", ">&-", "Bad file descriptor"}}) {
    const std::string command = "cd '" + dir.string() +
                                "' && " SCATTER2D_REPLAY_RUNNER " '" SCATTER2D_REPLAY_EXE "' " +
                                c.args + " " + c.redirect + " 2> err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2) << c.args << " " << c.redirect;
    EXPECT_EQ(ReadFile(dir / "err.txt"),
              std::string("scatter2d-replay: cannot write standard output: ") + c.reason + "\n")
        << c.args << " " << c.redirect;
  }
  // The CSV of the run with a closed standard output is the CSV, with no log line in it.
  EXPECT_EQ(ReadFile(dir / "t.csv").find("exit"), std::string::npos);
  if (!HasFailure()) fs::remove_all(dir);
}

// Ctrl+C, a request to end or a hang-up in the middle of a large beam: the tool ends by the
// signal, says which file was not written, and leaves no temporary file; what was at the name
// before is kept.
class InterruptedRun : public ::testing::TestWithParam<int> {};

// Forks by hand, since the test needs the process id to signal a run in progress. The parent
// watches the temporary file grow, sends the signal, collects the child and then looks at the
// folder.
TEST_P(InterruptedRun, LeavesNoTemporaryFile) {
  const fs::path dir = FreshDir(std::to_string(GetParam()));
  WriteFile(dir / "big.script", "key Tab\nkey Tab\nkey Del 10\ntype 99999\nkey Enter\nkey q\n");
  WriteFile(dir / "k.csv", "before\n");
  // Empties the stdio buffers before the process is doubled, so the child holds no copy of output
  // still waiting to be written.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child leaves by _exit, never by return or exit, so that no test code or exit handler of
    // the parent runs a second time in it. The change of folder comes before err.txt is opened,
    // which puts that file in the test's folder.
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int out = open("/dev/null", O_WRONLY);
    dup2(err, STDERR_FILENO);
    dup2(out, STDOUT_FILENO);
    // An ignored signal stays ignored across exec. A test started in the background or under nohup
    // would hand that on, and the tool might then never end by the signal.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    // The exec inside the shell command replaces the shell, so the id returned by fork is that of
    // the command itself and kill doesn't stop at a waiting shell. The line after is reached only
    // if /bin/sh can't be started.
    execl("/bin/sh", "sh", "-c",
          "exec " SCATTER2D_REPLAY_RUNNER " '" SCATTER2D_REPLAY_EXE
          "' --trajectories k.csv big.script",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Mid-beam: the temporary file has rows of the beam in it.
  auto temporary = [&] {
    // The temporary file is a hidden neighbour of k.csv with a varying end, hence the search by
    // prefix. An empty path means it is not there yet.
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind(".k.csv.tmp-", 0) == 0) return entry.path();
    return fs::path();
  };
  bool midBeam = false;
  // At most 6000 waits of 10 ms, about a minute, before the test gives up. Waiting for over a
  // million bytes, not just for the file, makes the signal arrive while rows are being written.
  for (int i = 0; i < 6000 && !midBeam; ++i) {
    const fs::path path = temporary();
    std::error_code ignored;
    midBeam = !path.empty() && fs::file_size(path, ignored) > 1'000'000;
    if (!midBeam) usleep(10'000);
  }
  ASSERT_TRUE(midBeam) << "the beam did not start";
  kill(child, GetParam());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Ending by the signal is not the same as exiting with a number: a tool that cleaned up and then
  // called exit would fail here. The parent shell of a real user relies on this difference.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_EQ(ReadFile(dir / "err.txt"), "scatter2d-replay: k.csv not written: interrupted\n");
  EXPECT_EQ(ReadFile(dir / "k.csv"), "before\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  // A folder is listed in no fixed order, so the names are sorted before they are compared with
  // the full list. Any leftover file, whatever its name, makes the lists differ.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.script", "err.txt", "k.csv"}));
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRun, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Signal numbers would make poor test names, so each gets a word; a
                           // signal added to the list needs its own branch, or it takes the name
                           // HangUp and clashes.
                           return std::string(info.param == SIGINT    ? "Interrupt"
                                              : info.param == SIGTERM ? "Terminate"
                                                                      : "HangUp");
                         });

}  // namespace
}  // namespace e2e
