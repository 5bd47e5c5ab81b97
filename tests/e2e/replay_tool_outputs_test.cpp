// What a run of the replay tool may write: a script from anyone names its snapshots by plain
// file names in the tool's folder (the current one, or --snaps DIR), never the script itself,
// another output of the run, or a name that holds something else than a regular file; the
// command line's outputs may be anywhere, but not the script nor each other. Each refusal comes
// before anything runs, with status 2, and nothing is written or replaced. A run whose data files
// would pass --max-output stops there, with every whole unit of work kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "e2e/session.h"
#include "programs/programs.h"

namespace e2e {
namespace {

// Every file under a folder by its path from there, with its contents ("(folder)",
// "(fifo)", "-> TARGET" for what is no regular file), but the tool's own stdout and stderr.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    const std::string file = entry.path().filename().string();
    if (file == "stdout.txt" || file == "stderr.txt") continue;
    if (entry.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      contents[name] = "(folder)";
    } else if (entry.is_fifo()) {
      contents[name] = "(fifo)";
    } else {
      contents[name] = ReadFile(entry.path());
    }
  }
  return contents;
}

struct Hostile {
  const char* name;
  std::string snap;   // the script's second line names this snapshot ("" for none)
  std::string args;   // before the script's name
  std::string error;  // the one line on standard error, after "scatter2d-replay: "
};

void PrintTo(const Hostile& hostile, std::ostream* os) { *os << hostile.name; }

class HostileOutput : public ::testing::TestWithParam<Hostile> {};

// In a folder with a file outside the tool's folder (victim.txt), a regular CSV that is
// there already, a folder, a FIFO, a link, and the tool's folder work/ with its script.
TEST_P(HostileOutput, IsRefusedBeforeAnythingRunsAndNothingIsWrittenOrReplaced) {
  const Hostile& c = GetParam();
  const fs::path dir = FreshDir(c.name);
  const fs::path work = dir / "work";
  fs::create_directories(work / "sub");
  fs::create_directories(work / "snaps");
  WriteFile(dir / "victim.txt", "a thesis\n");
  WriteFile(work / "t.csv", "before\n");
  ASSERT_EQ(::mkfifo((work / "fifo").c_str(), 0644), 0);
  fs::create_symlink("../victim.txt", work / "link");
  fs::create_hard_link(work / "t.csv", work / "hard.csv");
  std::string script = "snap early.png\n";
  if (!c.snap.empty()) script += "snap " + c.snap + "\n";
  script += "key Enter\nkey q\n";
  WriteFile(work / "self.script", script);
  const std::map<std::string, std::string> before = Contents(dir);

  const ToolRun run = RunTool(work, c.args + " self.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "scatter2d-replay: " + c.error);
  EXPECT_EQ(run.out, "") << "nothing ran";
  EXPECT_EQ(Contents(dir), before) << "nothing written or replaced";
  if (!HasFailure()) fs::remove_all(dir);
}

const std::string kPlain =
    "line 2: snap takes a plain file name, for the folder the tool writes to (--snaps DIR): ";

INSTANTIATE_TEST_SUITE_P(
    Outputs, HostileOutput,
    ::testing::Values(
        // What a script names: a file of the tool's folder, and nothing else.
        Hostile{"Parent", "../victim.txt", "", kPlain + "'../victim.txt' has a folder part"},
        Hostile{"FarUp", "../../../../tmp/x", "", kPlain + "'../../../../tmp/x' has a folder part"},
        Hostile{"Absolute", "/tmp/x.png", "", kPlain + "'/tmp/x.png' is absolute"},
        Hostile{"Folder", "sub/x.png", "", kPlain + "'sub/x.png' has a folder part"},
        Hostile{"DotDot", "..", "", kPlain + "'..' names a folder"},
        Hostile{"TheScript", "self.script", "", "line 2: snap 'self.script' is the script itself"},
        Hostile{"TheScriptInSnaps", "self.script", "--snaps .",
                "line 2: snap 'self.script' is the script itself"},
        Hostile{"AnotherOutput", "t.csv", "--trajectories t.csv",
                "line 2: snap 't.csv' is the --trajectories file too"},
        Hostile{"AnotherOutputByALink", "hard.csv", "--trajectories t.csv",
                "line 2: snap 'hard.csv' is the --trajectories file too"},
        Hostile{"AnotherOutputInSnaps", "t.csv", "--snaps snaps --trajectories snaps/t.csv",
                "line 2: snap 't.csv' is the --trajectories file too"},
        Hostile{"ADirectory", "sub", "", "line 2: cannot write sub: Is a directory"},
        Hostile{"AFifo", "fifo", "", "line 2: cannot write fifo: not a regular file"},
        Hostile{"ALink", "link", "",
                "line 2: cannot write link: not a regular file (a symbolic link)"},
        Hostile{"InSnapsADirectory", "sub", "--snaps .",
                "line 2: cannot write ./sub: Is a directory"},
        // The command line's outputs may be anywhere, but not the script, nor one another.
        Hostile{"CsvIsTheScript", "", "--trajectories self.script",
                "--trajectories 'self.script' is the script itself"},
        Hostile{"CsvIsTheScriptByAnotherName", "", "--trajectories ../work/./self.script",
                "--trajectories '../work/./self.script' is the script itself"},
        Hostile{"CsvTwice", "", "--trajectories a.csv --trajectories b.csv",
                "--trajectories given twice: 'a.csv' and 'b.csv'"},
        Hostile{"SnapsMissing", "ok.png", "--snaps nowhere", "--snaps: no folder 'nowhere'"},
        Hostile{"SnapsAFile", "ok.png", "--snaps t.csv", "--snaps: no folder 't.csv'"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// Every data file of every program of the list, named as the script: refused.
TEST(ReplayToolOutputs, NoDataFileOfAnyProgramMayBeTheScript) {
  const fs::path dir = FreshDir("data-is-the-script");
  WriteFile(dir / "self.script", "key Enter\nkey q\n");
  int cases = 0;
  for (const shell::Program* program : programs::Programs()) {
    for (const shell::DataFile* file : program->dataFiles) {
      const std::string option = std::string("--") + file->option;
      const ToolRun run = RunTool(dir, "--program " + std::string(program->name) + " " + option +
                                           " ./self.script self.script");
      EXPECT_EQ(run.status, 2) << program->name << " " << option;
      EXPECT_EQ(run.err, "scatter2d-replay: " + option + " './self.script' is the script itself\n");
      EXPECT_EQ(ReadFile(dir / "self.script"), "key Enter\nkey q\n");
      ++cases;
    }
  }
  EXPECT_GT(cases, 0);
  if (!HasFailure()) fs::remove_all(dir);
}

// A snapshot named more than once is one output, written each time; the snapshots go to
// --snaps DIR; a CSV may be anywhere the command line says.
TEST(ReplayToolOutputs, SnapshotsGoToTheirFolderAndTheCommandLinesOutputsAnywhere) {
  const fs::path dir = FreshDir("anywhere");
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "pictures");
  WriteFile(dir / "work" / "run.script",
            "date 2026-12-21\nsnap form.png\nkey Enter\nsnap form.png\nsnap plot.png\nkey q\n");
  const ToolRun run =
      RunTool(dir / "work", "--snaps ../pictures --trajectories ../t.csv run.script");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "snap form.png\nsnap form.png\nsnap plot.png\nexit 0\n");
  EXPECT_TRUE(fs::exists(dir / "pictures" / "plot.png"));
  EXPECT_EQ(Difference(LoadPicture(dir / "pictures" / "form.png"),
                       LoadPicture(dir / "pictures" / "plot.png")),
            "same")
      << "the second snapshot of form.png replaced the first";
  EXPECT_FALSE(fs::exists(dir / "work" / "form.png"));
  EXPECT_EQ(ReadFile(dir / "t.csv").rfind("pass,projectile,", 0), 0u);
  if (!HasFailure()) fs::remove_all(dir);
}

// A script that types a beam of 99,999 projectiles after a beam of the default ten: the run
// stops once the CSV would pass the limit, with status 2 and the reason, and the CSV holds the
// first beam whole and nothing of the second, under the limit.
TEST(ReplayToolOutputs, ARunStopsAtTheOutputLimitKeepingEveryWholeBeam) {
  const fs::path dir = FreshDir("limit");
  WriteFile(dir / "big.script",
            "date 2026-12-21\nkey Enter\nsnap first.png\nkey n\nkey Tab\nkey Tab\nkey Del 10\n"
            "type 99999\nkey Enter\nsnap second.png\nkey q\n");
  const ToolRun run = RunTool(dir, "--max-output 10M --trajectories t.csv big.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "scatter2d-replay: stopped: the data files would pass --max-output (10485760 bytes); "
            "t.csv keeps the work completed before\n");
  EXPECT_EQ(run.out, "snap first.png\n") << "the log up to the stop";
  EXPECT_FALSE(fs::exists(dir / "second.png"));
  const std::string csv = ReadFile(dir / "t.csv");
  EXPECT_LE(csv.size(), 10u << 20);
  std::map<std::string, int> rowsOfPass;
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 1; i < lines.size(); ++i)
    ++rowsOfPass[lines[i].substr(0, lines[i].find(','))];
  // The first beam whole: the same rows as a run without a limit gives for it.
  WriteFile(dir / "one.script", "date 2026-12-21\nkey Enter\nkey q\n");
  ASSERT_EQ(RunTool(dir, "--trajectories one.csv one.script").status, 0);
  EXPECT_EQ(csv, ReadFile(dir / "one.csv"));
  EXPECT_EQ(rowsOfPass.size(), 1u);
  EXPECT_GT(rowsOfPass["1"], 0);
  if (!HasFailure()) fs::remove_all(dir);
}

TEST(ReplayToolOutputs, TheOutputLimitTakesASizeInBytesOrWithItsUnit) {
  const fs::path dir = FreshDir("sizes");
  WriteFile(dir / "run.script", "date 2026-12-21\nkey Enter\nkey q\n");
  for (const char* size : {"1K", "1024", "3M", "2G", "1T", "9223372036854775807"}) {
    const ToolRun run = RunTool(dir, std::string("--max-output ") + size + " run.script");
    EXPECT_EQ(run.status, 0) << size << ": " << run.err;
  }
  const std::string usage = RunTool(dir, "--help").out;
  for (const char* size : {"1023", "0", "-1", "10m", "1.5M", "M", "10MB", "", "8E", "9999999T"}) {
    const ToolRun run = RunTool(dir, std::string("--max-output '") + size + "' run.script");
    EXPECT_EQ(run.status, 2) << size;
    EXPECT_EQ(run.err, std::string("scatter2d-replay: --max-output takes a size of 1K or more "
                                   "(bytes, or with K, M, G or T), not '") +
                           size + "'\n" + usage)
        << size;
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
