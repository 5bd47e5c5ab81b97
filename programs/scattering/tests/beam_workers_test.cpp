// The beam integrated over worker threads gives, byte for byte, the trajectory CSV, the
// snapshots and the log of the beam integrated on one thread, and leaves the same tables and
// counters behind: for beams with an overflow in the middle, with a start point beyond the
// range of numbers, with no valid start at all, and for beams much larger than the ring of
// tables and than twice the number of workers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "replay.h"
#include "scattering/simulation.h"
#include "scattering/state.h"

namespace e2e {
namespace {

struct Beam {
  const char* name;
  const char* form;  // what is typed into the parameter screen before Enter
  // projectile -> how many of its 200 points are valid, for those that fall short
  std::map<int, int> shortProjectiles;
  int projectiles;  // how many the CSV holds
};

// Fields in order: case (2 wide), mass, projectiles, dt, x0, y0 (5 wide), vx, vy (6 wide); a
// field typed to its end moves on by itself.
const Beam kBeams[] = {
    {"OverflowInTheMiddle",
     "type 1\nkey Tab\nkey Tab\ntype 41   \ntype 1e18 \ntype 0    \ntype 20   \n"
     "type 0     \ntype 0     \n",
     {{19, 186}, {20, 176}, {22, 176}, {23, 186}},
     41},
    {"OverflowThenAStartPointBeyondTheRange",
     "type 1\nkey Tab\ntype 1e-38\ntype 41   \ntype 0.15 \ntype 0    \ntype 10   \n"
     "type 0     \ntype 0     \n",
     {{15, 192}, {16, 116}},
     16},
    {"NoValidStart", "key Tab\ntype 0    \ntype 41   \n", {{1, 1}}, 1},
    {"AStartPointBeyondTheRangeAfterSixteen",
     "type 1\nkey Tab\ntype 1e-38\ntype 41   \ntype 0    \ntype 0    \ntype 10   \n"
     "type 0     \ntype 0     \n",
     {},
     16},
    {"HundredAndFiftyProjectiles", "key Tab 2\ntype 150  \n", {}, 150},
    {"ThreeProjectiles", "key Tab 2\ntype 3    \n", {}, 3},
};

struct BeamRun {
  std::vector<std::string> output;
  std::string csv;
  std::string firstSnap, secondSnap;  // the PNG files' bytes
  int workersRunning = 0;
  // what the beam leaves behind in the module: the seven tables, fx, fy and the two counters
  std::vector<double> state;
};

std::vector<double> ModuleState() {
  std::vector<double> state;
  for (const platform::DataVector* table :
       {&scattering::tData, &scattering::xData, &scattering::yData, &scattering::vxData,
        &scattering::vyData, &scattering::axData, &scattering::ayData}) {
    for (int i = 1; i <= platform::DataVector::kSize; ++i) state.push_back((*table)[i].value());
  }
  state.push_back(scattering::fx.value());
  state.push_back(scattering::fy.value());
  state.push_back(scattering::projectileIndex);
  state.push_back(scattering::stepIndex);
  return state;
}

BeamRun Replay(const Beam& beam, int workers) {
  // Two passes of the same beam, the second after New Data, each snapped.
  const std::string text = std::string(beam.form) +
                           "key Enter\nsnap first.png\nkey n\nkey Enter\nsnap second.png\nkey q\n";
  replay::Script script;
  replay::ParseError error;
  EXPECT_TRUE(replay::ParseScript(text, script, error)) << error.line << ": " << error.message;
  const fs::path dir = FreshDir(std::to_string(workers));
  replay::Options options;
  options.snapDir = dir.string();
  options.dataPaths["trajectories"] = (dir / "trajectories.csv").string();
  options.workers = workers;
  const replay::Result result = replay::Run(script, options);
  EXPECT_FALSE(result.error.has_value()) << result.error.value_or("");
  EXPECT_EQ(result.status, 0);
  BeamRun run{result.output,
              ReadFile(dir / "trajectories.csv"),
              ReadFile(dir / "first.png"),
              ReadFile(dir / "second.png"),
              scattering::BeamWorkersRunning(),
              ModuleState()};
  fs::remove_all(dir);
  return run;
}

class BeamWorkersTest : public ::testing::TestWithParam<Beam> {};

TEST_P(BeamWorkersTest, SameCsvPicturesAndLogAsOneThread) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build has no threads: its beams run on one";
#endif
  const Beam& beam = GetParam();
  const BeamRun reference = Replay(beam, 0);
  ASSERT_EQ(reference.workersRunning, 0);

  // The fixture shows what it is meant to: which projectiles fall short, and where the beam
  // ends. Rows are "pass,projectile,i,...".
  std::map<int, int> rows;
  for (const std::string& line : Lines(reference.csv)) {
    if (line.rfind("1,", 0) == 0) ++rows[std::stoi(line.substr(2))];
  }
  ASSERT_EQ(static_cast<int>(rows.size()), beam.projectiles);
  for (const auto& [projectile, count] : rows) {
    const auto expected = beam.shortProjectiles.find(projectile);
    EXPECT_EQ(count, expected == beam.shortProjectiles.end() ? 200 : expected->second)
        << "projectile " << projectile;
  }
  ASSERT_FALSE(reference.firstSnap.empty());

  for (int workers : {1, 3, 16}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    const BeamRun run = Replay(beam, workers);
    EXPECT_EQ(run.workersRunning, workers);
    EXPECT_EQ(run.output, reference.output);
    EXPECT_TRUE(run.csv == reference.csv) << "the trajectory CSV differs";
    EXPECT_TRUE(run.firstSnap == reference.firstSnap) << "the first picture differs";
    EXPECT_TRUE(run.secondSnap == reference.secondSnap) << "the second picture differs";
    EXPECT_TRUE(run.state == reference.state) << "the tables or counters left behind differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Beams, BeamWorkersTest, ::testing::ValuesIn(kBeams),
                         [](const testing::TestParamInfo<Beam>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
