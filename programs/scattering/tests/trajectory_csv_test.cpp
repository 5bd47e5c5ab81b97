// The trajectory CSV as both programs write it: every completed beam, row for row, and nothing
// of a beam whose end the program never reached (one cut short by the program's end).
#include "scattering/trajectory_csv.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// A CSV that can no longer be written (a full disk, stood in for by a file size limit; its
// folder removed between two beams) is said at once through the host's hook, once, while the
// program runs on; the commit then fails with the same words, and the old file stays.
enum class Loss { kFullDisk, kFolderRemoved };

class LostRecording : public TrajectoryCsvTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostRecording, IsSaidAtOnceWhileTheProgramRunsOn) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows removes no folder in which a file is open (nor limits a file's size)";
#endif
  const fs::path folder = dir / "runs";
  fs::create_directory(folder);
  std::ofstream(folder / "run.csv") << "the old table\n";
  std::vector<std::string> events;
  backend.QueueKey(kEnter);
  backend.QueueKey('n');
  if (GetParam() == Loss::kFolderRemoved) {
    backend.QueueAction([&] {
      fs::remove_all(folder);
      events.push_back("folder removed");
    });
  }
  backend.QueueKey(kEnter);
  backend.QueueKey('q');

#ifndef _WIN32
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  if (GetParam() == Loss::kFullDisk) {
    rlimit limit = old;
    limit.rlim_cur = 64 * 1024;  // the header, not the first beam
    setrlimit(RLIMIT_FSIZE, &limit);
  }
#endif
  {
    shell::CsvRecorder csv((folder / "run.csv").string(), scattering::kTrajectoryFile);
    ASSERT_TRUE(csv.Ok()) << csv.Error();
    csv.OnFailure([&](const shell::CsvRecorder& failed) {
      events.push_back("not recording: " + failed.Reason());
      EXPECT_EQ(failed.Error(),
                "cannot write " + (folder / "run.csv").string() + ": " + failed.Reason());
    });
    csv.Observe();
    EXPECT_EQ(scattering::RunProgram(), 0);
    events.push_back("program ended");
    EXPECT_FALSE(csv.Commit());
    EXPECT_EQ(csv.Reason(),
              GetParam() == Loss::kFullDisk ? std::strerror(EFBIG) : std::strerror(ENOENT));
  }
#ifndef _WIN32
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
#endif
  if (GetParam() == Loss::kFullDisk) {
    EXPECT_EQ(events, (std::vector<std::string>{
                          "not recording: " + std::string(std::strerror(EFBIG)), "program ended"}));
    EXPECT_EQ(Read(folder / "run.csv"), "the old table\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left";
  } else {
    EXPECT_EQ(events, (std::vector<std::string>{
                          "folder removed", "not recording: " + std::string(std::strerror(ENOENT)),
                          "program ended"}));
  }
}

// A file size limit needs the system's limits per process, which node's file system under
// WebAssembly does not give (the page writes no files), nor Windows: there the removed folder
// alone.
std::vector<Loss> Losses() {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
  return {Loss::kFolderRemoved};
#else
  return {Loss::kFullDisk, Loss::kFolderRemoved};
#endif
}

INSTANTIATE_TEST_SUITE_P(Losses, LostRecording, ::testing::ValuesIn(Losses()),
                         [](const ::testing::TestParamInfo<Loss>& info) {
                           return std::string(info.param == Loss::kFullDisk ? "FullDisk"
                                                                            : "FolderRemoved");
                         });

}  // namespace
