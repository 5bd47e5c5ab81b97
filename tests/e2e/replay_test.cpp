// Whole sessions of every program of the list: each script of a program's tests/replays run
// through the replay tool's runner with the program's data files written, its standard output
// compared with NAME.out where there is one, every snapshot that has a golden picture of its
// name in the program's tests/golden compared with it pixel for pixel, and what the program's
// tests/replays/checks.cpp says the session shows checked. With SCATTER2D_UPDATE_GOLDEN=1 the
// .out and golden files are written from the run instead of compared.
#include "replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/real.h"
#include "programs/programs.h"
#include "support/program_folders.h"

namespace e2e {
namespace {

using testing_support::ListedProgram;
using testing_support::ListedPrograms;

// Replays each session of one table through replay::Run and judges what the run leaves behind. The
// parameterised test parses the script, runs it into a fresh directory, then looks at the exit,
// the log, the golden pictures and last the session's own check, which reads snapshots and
// trajectories through Replayed. When updating, the log and the goldens are written instead of
// compared, but the checks still run. A second test holds the table against the directories, so a
// script, log or picture added without its table entry fails.
bool Updating() {
  const char* value = std::getenv("SCATTER2D_UPDATE_GOLDEN");
  // An unset variable gives a null pointer, which must be ruled out before a string is built from
  // it. Only the exact text 1 switches to updating; a value such as "true" still compares.
  return value != nullptr && std::string(value) == "1";
}

// One session: a script of a program's folder.
struct Session {
  ListedProgram program;
  std::string name;  // tests/replays/NAME.script
};

void PrintTo(const Session& session, std::ostream* os) {
  *os << session.program.line << "/tests/replays/" << session.name << ".script";
}

// The files of a folder with this extension, by their names without it, sorted.
std::vector<std::string> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<Session> Sessions() {
  std::vector<Session> sessions;
  for (const ListedProgram& program : ListedPrograms()) {
    for (const std::string& name : FilesIn(program.Replays(), ".script"))
      sessions.push_back({program, name});
  }
  return sessions;
}

class ReplayTest : public ::testing::TestWithParam<Session> {
 protected:
  // The checks round extended literals to Real themselves, such as 0.15 for dt, so the precision
  // is set for the test and not left to the program it runs.
  void SetUp() override { platform::SetExtendedPrecision(); }
};

TEST_P(ReplayTest, SessionRunsAsRecorded) {
  const Session& session = GetParam();
  const fs::path script = session.program.Replays() / (session.name + ".script");
  replay::Script parsed;
  replay::ParseError error;
  ASSERT_TRUE(replay::ParseScript(ReadFile(script), parsed, error))
      << script << " line " << error.line << ": " << error.message;
  const shell::Program* program = programs::FindProgram(session.program.name);
  ASSERT_NE(program, nullptr) << session.program.line << " is not a program of the list";

  Replayed run;
  run.dir = FreshDir(session.name);
  run.golden = session.program.Golden();
  replay::Options options;
  options.program = session.program.name;
  options.snapDir = run.dir.string();
  for (const shell::DataFile* file : program->dataFiles)
    options.dataPaths[file->option] = run.Data(file->option).string();
  const replay::Result result = replay::Run(parsed, options);
  run.output = result.output;

  EXPECT_FALSE(result.error.has_value()) << result.error.value_or("");
  EXPECT_EQ(result.status, 0) << "the program ended before the script did";
  ASSERT_FALSE(run.output.empty());
  EXPECT_EQ(run.output.back(), "exit 0");

  const fs::path out = session.program.Replays() / (session.name + ".out");
  if (fs::exists(out)) {
    std::string text;
    for (const std::string& line : run.output) text += line + "\n";
    if (Updating()) {
      WriteFile(out, text);
    } else {
      EXPECT_EQ(text, ReadFile(out));
    }
  }
  for (const std::string& line : Lines(ReadFile(script))) {
    if (line.rfind("snap ", 0) != 0) continue;
    const std::string file = line.substr(5);
    if (!fs::exists(run.golden / file)) continue;
    const fs::path snap = run.dir / file;
    ASSERT_TRUE(fs::exists(snap)) << "the session takes " << file;
    if (Updating()) {
      fs::copy_file(snap, run.golden / file, fs::copy_options::overwrite_existing);
    } else {
      EXPECT_EQ(Difference(run.Snap(file), run.Golden(file)), "same") << file;
    }
  }
  const auto checks = RegisteredChecks().find(session.program.name);
  if (checks != RegisteredChecks().end()) {
    const auto check = checks->second.sessions.find(session.name);
    if (check != checks->second.sessions.end()) check->second(run);
  }
  if (!HasFailure()) fs::remove_all(run.dir);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayTest, ::testing::ValuesIn(Sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) {
                           return info.param.program.name + "_" + info.param.name;
                         });

// The names a script snaps.
std::set<std::string> Snapped(const fs::path& script) {
  std::set<std::string> files;
  for (const std::string& line : Lines(ReadFile(script))) {
    if (line.rfind("snap ", 0) == 0) files.insert(line.substr(5));
  }
  return files;
}

// Every script of a program's folder says what it shows and fixes the date; every log belongs
// to a script and every golden picture to a snapshot of one; every check is of a session that
// exists; and no two programs have a golden picture of one name (the page's tests find each
// by its name alone).
TEST(ReplayFiles, EveryFileBelongsToASessionOfItsProgram) {
  std::map<std::string, std::string> goldenOwners;
  for (const ListedProgram& program : ListedPrograms()) {
    SCOPED_TRACE(program.line);
    const std::vector<std::string> scripts = FilesIn(program.Replays(), ".script");
    std::set<std::string> snapped;
    for (const std::string& name : scripts) {
      const fs::path script = program.Replays() / (name + ".script");
      std::vector<std::string> lines = Lines(ReadFile(script));
      ASSERT_FALSE(lines.empty()) << script;
      EXPECT_EQ(lines[0].rfind("# ", 0), 0u) << script << " begins with what it shows";
      EXPECT_NE(std::find(lines.begin(), lines.end(), "date 2026-12-21"), lines.end()) << script;
      const std::set<std::string> files = Snapped(script);
      snapped.insert(files.begin(), files.end());
    }
    for (const std::string& log : FilesIn(program.Replays(), ".out"))
      EXPECT_TRUE(std::binary_search(scripts.begin(), scripts.end(), log)) << log << ".out";
    for (const std::string& golden : FilesIn(program.Golden(), ".png")) {
      EXPECT_EQ(snapped.count(golden + ".png"), 1u) << golden << ".png is no session's snapshot";
      const auto [owner, first] = goldenOwners.emplace(golden, program.line);
      EXPECT_TRUE(first) << golden << ".png is " << owner->second << "'s too";
    }
    if (fs::exists(program.Golden())) {
      for (const auto& entry : fs::directory_iterator(program.Golden()))
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    }
    const auto checks = RegisteredChecks().find(program.name);
    if (checks == RegisteredChecks().end()) continue;
    for (const auto& [name, check] : checks->second.sessions)
      EXPECT_TRUE(std::binary_search(scripts.begin(), scripts.end(), name))
          << "a check of " << name << ", which has no script";
  }
  for (const auto& [program, checks] : RegisteredChecks()) {
    EXPECT_NE(programs::FindProgram(program), nullptr)
        << "checks of " << program << ", which is no program of the list";
  }
}

}  // namespace
}  // namespace e2e
