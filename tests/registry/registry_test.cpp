// A program added as a teacher adds one: its folder (tally/) and one line in the list of
// programs. This test's build takes programs/list.txt as it stands, adds the tally program's
// line, and builds the list, the replay runner, the tool and the window with it; every check
// that reads the list runs again in this test program on that list and sees the tally program
// with the others: the sessions of each folder (tally/tests/replays), the list's reset, names
// and includes, the descriptors, what the replay tool does for each program; and beside it the
// window's command line and the numbers scripts of each folder (registry.window.CommandLine,
// registry.CompareNumbers). Nothing else is edited: the names in messages and in the help, the
// page's list, the resets and the runs all come from the list. Where the line is missing, the
// check of the program folders names the folder.
#include <gtest/gtest.h>
#ifdef SCATTER2D_REGISTRY_REPLAY_EXE
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "names_text.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "replay.h"
#include "support/program_folders.h"
#include "tally/tally.h"

namespace {

using e2e::fs::path;

constexpr const char* kTallyScript =
    "date 2026-12-21\n"
    "type 7\n"
    "key Enter\n"
    "snap counted.png\n"
    "key Space\n"
    "key Esc\n";

// The folders of a list of programs, in order (comments and blank lines skipped).
std::vector<std::string> Folders(const path& list) {
  std::vector<std::string> folders;
  for (const std::string& line : e2e::Lines(e2e::ReadFile(list))) {
    if (!line.empty() && line[0] != '#') folders.push_back(line);
  }
  return folders;
}

// The programs' names as messages and help join them: each folder's name.
std::string JoinedNames(const path& list) {
  std::string joined;
  for (const std::string& folder : Folders(list)) {
    if (!joined.empty()) joined += ", ";
    joined += path(folder).filename().string();
  }
  return joined;
}

const path kList = path(SCATTER2D_SOURCE_DIR) / "programs/list.txt";
const path kRegistryList = SCATTER2D_REGISTRY_LIST;

// The folder and its line: the check of every program folder against the list, which finds
// the folders that hold a program but have no line, names the new program's folder where the
// list lacks its line and finds nothing where the list has it.
TEST(Registry, AProgramFolderWithoutItsLineIsNamedByTheListCheck) {
  const std::vector<std::string> parents = {"programs", "examples", "tests/registry"};
  const path root = SCATTER2D_SOURCE_DIR;
  EXPECT_EQ(testing_support::UnlistedProgramFolders(root, parents, kList),
            (std::vector<std::string>{"tests/registry/tally"}));
  EXPECT_EQ(testing_support::UnlistedProgramFolders(root, parents, kRegistryList),
            std::vector<std::string>{});
}

TEST(Registry, TheListGrowsByTheProgramsLineAlone) {
  const std::vector<std::string> original = e2e::Lines(e2e::ReadFile(kList));
  const std::vector<std::string> added = e2e::Lines(e2e::ReadFile(kRegistryList));
  ASSERT_FALSE(original.empty());
  // Every line of the list is kept, in order; what is left over is the addition.
  std::vector<std::string> extra;
  std::size_t k = 0;
  for (const std::string& line : added) {
    if (k < original.size() && line == original[k]) {
      ++k;
    } else {
      extra.push_back(line);
    }
  }
  EXPECT_EQ(k, original.size()) << "a line of the list was changed";
  EXPECT_EQ(extra, (std::vector<std::string>{"tests/registry/tally"}));
}

TEST(Registry, TheNewProgramIsFoundAndNamedWithTheOthers) {
  const auto list = programs::Programs();
  ASSERT_EQ(list.size(), Folders(kList).size() + 1);
  EXPECT_STREQ(list[0]->name, programs::DefaultProgram());
  EXPECT_EQ(list.back(), &tally::kProgram);
  EXPECT_EQ(programs::FindProgram("tally"), &tally::kProgram);
  EXPECT_EQ(programs::ProgramNames(), JoinedNames(kRegistryList));
  // Each folder's name is its program's.
  for (std::size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i]->name, path(Folders(kRegistryList)[i]).filename().string());
}

// The one reset of everything reaches the new program with no line of its own: a run leaves
// its count and its form's typed value behind, and ResetAll takes both back.
TEST(Registry, TheOneResetOfEverythingResetsTheNewProgram) {
  replay::Script script;
  replay::ParseError error;
  ASSERT_TRUE(replay::ParseScript(kTallyScript, script, error)) << error.message;
  programs::ResetAll();
  platform::HeadlessBackend backend(script.adapter, script.mouse, platform::Date{2026, 12, 21});
  for (const replay::Step& step : script.steps) replay::QueueInput(step, backend);
  platform::SetBackend(&backend);
  try {
    tally::kProgram.run();
  } catch (const platform::InputExhausted&) {
  }
  platform::SetBackend(nullptr);
  ASSERT_EQ(tally::passes, 1);
  ASSERT_NE(tally::form.itemCount(), 0);
  ASSERT_EQ(tally::form[1].text.view(), "7   ");
  programs::ResetAll();
  EXPECT_EQ(tally::passes, 0);
  EXPECT_EQ(tally::form.itemCount(), 0);
  EXPECT_EQ(tally::form[1].text.view(), "");
}

// What the page is told of the programs: every program of the table in its order, the new
// one with its title and with no menu letters (it has no menu).
TEST(Registry, TheNewProgramReachesThePagesListWithItsTitle) {
  const std::string text = page::NamesText();
  std::size_t at = 0;
  for (const shell::Program* program : programs::Programs()) {
    at = text.find(std::string("{\"name\":\"") + program->name + "\"", at);
    ASSERT_NE(at, std::string::npos) << program->name << " is not in order in " << text;
  }
  EXPECT_EQ(text.find("{\"name\":\"tally\",\"title\":\"Tally\",\"menu\":[],\"params\":[\"count\"],"
                      "\"help\":\"The form\\nCount: "),
            at)
      << text;
  EXPECT_EQ(text.rfind(
                std::string("{\"programs\":[{\"name\":\"") + programs::DefaultProgram() + "\",", 0),
            0u)
      << "the default first";
}

TEST(Registry, TheNewProgramRunsThroughTheReplayRunner) {
  const path dir = e2e::FreshDir("tally");
  replay::Script script;
  replay::ParseError error;
  ASSERT_TRUE(replay::ParseScript(kTallyScript, script, error)) << error.message;
  replay::Options options;
  options.program = "tally";
  options.snapDir = dir.string();
  for (int run = 1; run <= 2; ++run) {
    const replay::Result result = replay::Run(script, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error) << *result.error;
    EXPECT_EQ(result.output, (std::vector<std::string>{"snap counted.png", "exit 0"}))
        << "run " << run;
    EXPECT_EQ(tally::passes, 1) << "the run starts from the program's reset: run " << run;
  }
  EXPECT_TRUE(e2e::fs::exists(dir / "counted.png"));
  if (!HasFailure()) e2e::fs::remove_all(dir);
}

#ifdef SCATTER2D_REGISTRY_REPLAY_EXE
struct ToolRun {
  int status = -1;
  std::string out, err;
};

ToolRun RunTool(const path& dir, const std::string& args) {
  const path out = dir / "stdout.txt", err = dir / "stderr.txt";
  const std::string command = "cd '" + dir.string() +
                              "' && " SCATTER2D_REPLAY_RUNNER " '" SCATTER2D_REGISTRY_REPLAY_EXE
                              "' " +
                              args + " > '" + out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = e2e::ReadFile(out);
  run.err = e2e::ReadFile(err);
  return run;
}

TEST(Registry, TheToolRunsTheNewProgramAndNamesItInItsHelpAndMessages) {
  const path dir = e2e::FreshDir("tool");
  e2e::WriteFile(dir / "tally.script", kTallyScript);
  ToolRun run = RunTool(dir, "--program tally tally.script");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "snap counted.png\nexit 0\n");
  EXPECT_TRUE(e2e::fs::exists(dir / "counted.png"));

  run = RunTool(dir, "--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("one of " + JoinedNames(kRegistryList)), std::string::npos) << run.out;

  run = RunTool(dir, "--program pendulum tally.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no program 'pendulum' (there are: " + JoinedNames(kRegistryList) + ")"),
            std::string::npos)
      << run.err;
  if (!HasFailure()) e2e::fs::remove_all(dir);
}
#endif

#ifdef SCATTER2D_REGISTRY_WINDOW_EXE
// The window's --help offers the new program with the others for --program.
TEST(Registry, TheWindowOffersTheNewProgram) {
  const path dir = e2e::FreshDir("window");
  const path out = dir / "help.txt";
  const std::string command = "'" SCATTER2D_REGISTRY_WINDOW_EXE "' --help > '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string help = e2e::ReadFile(out);
  EXPECT_NE(help.find("--program NAME"), std::string::npos) << help;
  EXPECT_NE(help.find(JoinedNames(kRegistryList)), std::string::npos) << help;

  // A program without options of its own, run by --program, takes none and does not start.
  const path err = dir / "err.txt";
  const std::string refused = "'" SCATTER2D_REGISTRY_WINDOW_EXE
                              "' --program=tally --adapter cga > '" +
                              out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(refused.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(e2e::ReadFile(out), "") << "the program started";
  EXPECT_EQ(e2e::Lines(e2e::ReadFile(err)).front(),
            "scatter2d: tally takes no options, not '--adapter'")
      << "in the default program's window, named as it is";
  if (!HasFailure()) e2e::fs::remove_all(dir);
}
#endif

}  // namespace
