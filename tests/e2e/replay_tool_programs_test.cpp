// The replay tool and the programs of the list: it runs each, the default without --program,
// offers each program's data files in its help, and refuses what a program cannot do (a data
// file of another program, one without a name) or a program not in the list, each with one
// line and the usage, and nothing run.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "programs/programs.h"
#include "replay.h"
#include "support/program_folders.h"

namespace e2e {
namespace {

TEST(ReplayTool, AProgramThatCannotStartItsGraphicsEndsWithExit1) {
  const fs::path dir = FreshDir("no-graphics");
  WriteFile(dir / "none.script", "adapter none\nkey x\n");
  for (const testing_support::ListedProgram& program : testing_support::ListedPrograms()) {
    ToolRun run = RunTool(dir, "--program " + program.name + " none.script");
    EXPECT_EQ(run.status, 0) << "the tool ran the script to the program's end";
    EXPECT_EQ(run.out, "console Graphics Error: Graphics hardware not detected\nexit 1\n")
        << program.name;
    EXPECT_EQ(run.err, "");
  }
  if (!HasFailure()) fs::remove_all(dir);
}

// --program runs the program it names, each of the list its own; without it the default runs.
TEST(ReplayTool, RunsTheProgramItIsGivenAndTheDefaultOneWithoutIt) {
  const fs::path dir = FreshDir("program");
  WriteFile(dir / "run.script", "date 2026-12-21\nkey Enter\nsnap shown.png\n");
  std::vector<platform::Framebuffer> shown;
  for (const testing_support::ListedProgram& program : testing_support::ListedPrograms()) {
    ToolRun run = RunTool(dir, "--program " + program.name + " run.script");
    EXPECT_EQ(run.status, 3) << program.name << ": " << run.err;
    // The picture after Enter, then the program waits for input it does not get; in between
    // only the delays of an animation, where the program plays one.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < run.out.size();) {
      const std::size_t end = run.out.find('\n', at);
      lines.push_back(run.out.substr(at, end - at));
      at = end == std::string::npos ? run.out.size() : end + 1;
    }
    ASSERT_GE(lines.size(), 2u) << program.name << ": " << run.out;
    EXPECT_EQ(lines.front(), "snap shown.png") << program.name;
    EXPECT_EQ(lines.back(), "script ended") << program.name;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind("delay ", 0), 0u) << program.name << ": " << run.out;
    shown.push_back(LoadPicture(dir / "shown.png"));
    for (std::size_t other = 0; other + 1 < shown.size(); ++other)
      EXPECT_NE(Difference(shown.back(), shown[other]), "same")
          << program.name << " shows what program " << other + 1 << " of the list shows";
  }
  ToolRun run = RunTool(dir, "run.script");
  EXPECT_EQ(run.status, 3) << run.err;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Difference(LoadPicture(dir / "shown.png"), shown.front()), "same")
      << "without --program, the list's first";
  if (!HasFailure()) fs::remove_all(dir);
}

TEST(ReplayTool, OffersTheDataFileOfEveryProgramInItsHelp) {
  const fs::path dir = FreshDir("help");
  const ToolRun help = RunTool(dir, "--help");
  EXPECT_EQ(help.status, 0);
  for (const shell::Program* program : programs::Programs()) {
    for (const shell::DataFile* file : program->dataFiles)
      EXPECT_NE(help.out.find(std::string("  --") + file->option + " FILE"), std::string::npos)
          << program->name << "'s data file: " << help.out;
  }
  if (!HasFailure()) fs::remove_all(dir);
}

struct Refused {
  std::string name;
  std::string args;  // before the script
  std::string line;  // the first line on standard error, after "scatter2d-replay: "
};

void PrintTo(const Refused& refused, std::ostream* os) { *os << refused.args; }

class RefusedProgram : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedProgram, RunsNothingAndSaysWhy) {
  const Refused& c = GetParam();
  const fs::path dir = FreshDir("refused");
  WriteFile(dir / "run.script", "date 2026-12-21\nsnap early.png\nkey Esc\n");
  const std::string usage = RunTool(dir, "--help").out;
  ToolRun run = RunTool(dir, c.args + " run.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "scatter2d-replay: " + c.line + "\n" + usage);
  EXPECT_EQ(run.out, "") << "nothing ran";
  EXPECT_FALSE(fs::exists(dir / "early.png"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".csv") << entry.path();
  if (!HasFailure()) fs::remove_all(dir);
}

// The refusals of the list's programs: an unknown name; each program's data file without a
// name; each data file asked of a program that has none, named after the program it is of.
std::vector<Refused> Refusals() {
  std::vector<Refused> refusals = {
      {"Unknown", "--program pendulum",
       "no program 'pendulum' (there are: " + programs::ProgramNames() + ")"},
      {"EmptyName", "--program ''", "no program '' (there are: " + programs::ProgramNames() + ")"},
      // The script's name is taken for the program's.
      {"NoName", "--program",
       "no program 'run.script' (there are: " + programs::ProgramNames() + ")"},
  };
  for (const shell::DataFile* file : replay::DataFileOptions()) {
    for (const shell::Program* program : programs::Programs()) {
      bool has = false;
      for (const shell::DataFile* own : program->dataFiles)
        has = has || std::string(own->option) == file->option;
      const std::string option = std::string("--") + file->option;
      const std::string name = std::string(program->name) + "_" + file->option;
      if (has) {
        refusals.push_back({"WithoutName_" + name,
                            "--program " + std::string(program->name) + " " + option + " ''",
                            option + " takes a file name"});
      } else {
        if (program == programs::Programs().front()) {
          refusals.push_back(
              {"OfTheDefault_" + std::string(file->option), option + " data.csv",
               option + " writes " + file->what + "; " + program->name + " has none"});
        }
        refusals.push_back({"OfAnother_" + name,
                            "--program " + std::string(program->name) + " " + option + " data.csv",
                            option + " writes " + file->what + "; " + program->name + " has none"});
      }
    }
  }
  return refusals;
}

INSTANTIATE_TEST_SUITE_P(Options, RefusedProgram, ::testing::ValuesIn(Refusals()),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace e2e
