// The scatter2d-replay executable as a user runs it: exit status, standard output and error,
// a script from standard input, and the trajectory CSV.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/real.h"
#include "replay.h"

using platform::operator""_ext;

namespace e2e {
namespace {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool in dir with the arguments (already quoted for the shell) and optionally a file
// on standard input.
ToolRun RunTool(const fs::path& dir, const std::string& args, const std::string& stdinFile = "") {
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  std::string command =
      "cd '" + dir.string() + "' && " SCATTER2D_REPLAY_RUNNER " '" SCATTER2D_REPLAY_EXE "' " + args;
  if (!stdinFile.empty()) command += " < '" + stdinFile + "'";
  command += " > '" + out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

struct Malformed {
  const char* name;
  const char* script;
  int line;  // the line reported
};

class MalformedScript : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedScript, IsReportedWithItsLineNumberBeforeAnythingRuns) {
  const fs::path dir = FreshDir(GetParam().name);
  WriteFile(dir / "bad.script", GetParam().script);
  ToolRun run = RunTool(dir, "bad.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line " + std::to_string(GetParam().line) + ":"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "") << "nothing ran";
  EXPECT_FALSE(fs::exists(dir / "early.png")) << "the snapshot before the bad line is not taken";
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

TEST(ReplayScript, TakesEveryDayOfTheCalendarAndTheLargestKeyCount) {
  replay::Script script;
  replay::ParseError error;
  for (const char* date : {"2024-02-29", "2000-02-29", "2026-12-31", "2026-04-30"}) {
    EXPECT_TRUE(replay::ParseScript(std::string("date ") + date + "\n", script, error)) << date;
  }
  for (const char* date : {"1900-02-29", "2026-04-31", "2026-00-10", "2026-13-01"}) {
    EXPECT_FALSE(replay::ParseScript(std::string("date ") + date + "\n", script, error)) << date;
  }
  ASSERT_TRUE(replay::ParseScript("key Enter 10000\n", script, error)) << error.message;
  EXPECT_EQ(script.steps.size(), 10000u);
}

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
  ToolRun run = RunTool(dir, "-", (ReplayDir() / "default_beam.script").string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "snap beam.png\nexit 0\n");
  ASSERT_TRUE(fs::exists(dir / "beam.png")) << "a relative snapshot lands in the working directory";
  EXPECT_EQ(Difference(LoadPicture(dir / "beam.png"), LoadPicture(GoldenDir() / "beam.png")),
            "same");
  if (!HasFailure()) fs::remove_all(dir);
}

TEST(ReplayTool, TrajectoriesOfTheDefaultBeamAreFiveTimes200Rows) {
  const fs::path dir = FreshDir("trajectories");
  WriteFile(dir / "beam.script", "date 2026-12-21\nkey Enter\nkey q\n");
  ToolRun run = RunTool(dir, "--trajectories beam.csv beam.script");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "exit 0\n");
  std::vector<std::string> lines = Lines(ReadFile(dir / "beam.csv"));
  ASSERT_EQ(lines.size(), 1u + 5u * 200u);
  EXPECT_EQ(lines[0], kCsvHeader);
  std::vector<Point> points = ReadTrajectories(dir / "beam.csv");
  ASSERT_EQ(points.size(), 5u * 200u);
  for (std::size_t n = 0; n < points.size(); ++n) {
    EXPECT_EQ(points[n].pass, 1);
    EXPECT_EQ(points[n].projectile, static_cast<int>(n / 200) + 1);
    EXPECT_EQ(points[n].i, static_cast<int>(n % 200) + 1);
  }
  const Point& first = points[0];
  EXPECT_EQ(first.t, 0.0);
  EXPECT_EQ(first.x, -10.0);
  EXPECT_EQ(first.y, 2.0);
  EXPECT_EQ(first.vx, 2.0);
  EXPECT_EQ(first.vy, 0.0);
  // The Gaussian well at (-10, 2): ax = 25 exp(-26), ay = -5 exp(-26).
  EXPECT_NEAR(first.ax, 1.277e-10, 0.001e-10);
  EXPECT_NEAR(first.ay, -2.554e-11, 0.001e-11);
  EXPECT_EQ(lines[1].rfind("1,1,1,0,-10,2,2,0,", 0), 0u) << lines[1];
  // Values are written with 17 significant digits: dt = 0.15 as a Real.
  char dt[32];
  std::snprintf(dt, sizeof dt, "%.17g", platform::Real::Round(0.15_ext).value());
  EXPECT_EQ(lines[2].rfind("1,1,2," + std::string(dt) + ",", 0), 0u) << lines[2];
  // The fifth projectile starts at -y0.
  EXPECT_EQ(points[800].y, -2.0);
  if (!HasFailure()) fs::remove_all(dir);
}

TEST(ReplayTool, RunsTheProgramItIsGivenAndTheScatteringOneByDefault) {
  const fs::path dir = FreshDir("program");
  const std::string script = (ReplayDir() / "oscillator_plot.script").string();
  ToolRun run = RunTool(dir, "--program oscillator '" + script + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "snap oscillator_plot.png\nexit 0\n");
  EXPECT_EQ(Difference(LoadPicture(dir / "oscillator_plot.png"),
                       LoadPicture(GoldenDir() / "oscillator_plot.png")),
            "same");

  // The same script without --program runs the scattering program: Enter plots its beam.
  run = RunTool(dir, "--program scattering '" + script + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  platform::Framebuffer named = LoadPicture(dir / "oscillator_plot.png");
  run = RunTool(dir, "'" + script + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  platform::Framebuffer unnamed = LoadPicture(dir / "oscillator_plot.png");
  EXPECT_EQ(Difference(unnamed, named), "same");
  EXPECT_EQ(Difference(unnamed, LoadPicture(GoldenDir() / "beam.png")), "same");
  if (!HasFailure()) fs::remove_all(dir);
}

struct Refused {
  const char* name;
  const char* args;     // before the script
  const char* because;  // on standard error
};

class RefusedProgram : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedProgram, RunsNothingAndSaysWhy) {
  const fs::path dir = FreshDir(GetParam().name);
  WriteFile(dir / "run.script", "date 2026-12-21\nsnap early.png\nkey Esc\n");
  ToolRun run = RunTool(dir, std::string(GetParam().args) + " run.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().because), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "nothing ran";
  EXPECT_FALSE(fs::exists(dir / "early.png"));
  EXPECT_FALSE(fs::exists(dir / "data.csv"));
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedProgram,
    ::testing::Values(
        Refused{"Unknown", "--program pendulum",
                "no program 'pendulum' (there are: scattering, oscillator)"},
        Refused{"TrajectoriesOfAnother", "--program oscillator --trajectories data.csv",
                "--trajectories writes the projectiles of the scattering program; oscillator has "
                "none"},
        Refused{"NoName", "--program", "usage: scatter2d-replay [--program NAME]"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
