// The trajectory CSV as both programs write it: every completed beam, row for row, and nothing
// of a beam whose end the program never reached (one cut short by the program's end).
#include "scattering/trajectory_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "scattering/program.h"
#include "scattering/state.h"
#include "screen/plot/graphics.h"
#include "sim_fixture.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kEnter = 13;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows of each pass in a CSV, the header apart.
std::map<int, int> RowsByPass(const std::string& csv) {
  std::map<int, int> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) ++rows[std::stoi(line)];
  return rows;
}

class TrajectoryCsvTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir = testing_support::UniqueTempDir("trajectory-csv");
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    if (!HasFailure()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(TrajectoryCsvTest, EveryCompletedBeamIsWrittenAndNoTemporaryFileIsLeft) {
  backend.QueueKey(kEnter);
  backend.QueueKey('n');
  backend.QueueKey(kEnter);
  backend.QueueKey('q');
  shell::CsvRecorder csv((dir / "run.csv").string(), scattering::kTrajectoryFile);
  ASSERT_TRUE(csv.Ok()) << csv.Error();
  csv.Observe();
  EXPECT_EQ(scattering::RunProgram(), 0);
  ASSERT_TRUE(csv.Commit()) << csv.Error();
  const std::string written = Read(dir / "run.csv");
  EXPECT_EQ(written.rfind(scattering::kTrajectoryCsvHeader, 0), 0u);
  // The default beam: five projectiles of 200 time points, in each of the two passes.
  EXPECT_EQ(RowsByPass(written), (std::map<int, int>{{1, 1000}, {2, 1000}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TrajectoryCsvTest, ABeamWhoseEndWasNeverReachedIsNotWritten) {
  // The program as far as a beam, the beam integrated and observed projectile by projectile,
  // and the end then comes before the pass could report the beam complete.
  plot::OpenGraphics();
  scattering::SetUpPlotArea();
  sim_testing::UseDefaultParameters();
  shell::CsvRecorder csv((dir / "cut.csv").string(), scattering::kTrajectoryFile);
  ASSERT_TRUE(csv.Ok()) << csv.Error();
  csv.Observe();
  scattering::RunBeam();
  ASSERT_TRUE(csv.Commit()) << csv.Error();
  EXPECT_EQ(Read(dir / "cut.csv"), scattering::kTrajectoryCsvHeader);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TrajectoryCsvTest, ADiscardedFileLeavesNothing) {
  shell::CsvRecorder csv((dir / "never.csv").string(), scattering::kTrajectoryFile);
  ASSERT_TRUE(csv.Ok()) << csv.Error();
  csv.Discard();
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
