// The beam tells the machine of its progress: after each projectile is drawn, in projectile
// order, on one thread and over workers, and a machine that ends the program there (a window
// closed during the beam) stops the beam at once. The host that watches the beam through the
// program's descriptor (the page) hears of each projectile drawn and the beam's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "platform/services.h"
#include "scattering/program.h"
#include "scattering/simulation.h"
#include "scattering/state.h"
#include "support/fixture.h"

namespace {

constexpr std::uint8_t kEnter = 13, kTab = 9, kDel = 83;
constexpr int kYellow = 14;

int observed = 0;  // projectiles the program has handed to its observer
void Observe(void*, int, int, int) { ++observed; }
int toldProjectile = 0, toldCount = 0;  // what the descriptor's beam watcher heard last
void Told(int projectile, int count) {
  toldProjectile = projectile;
  toldCount = count;
}

int YellowPixels() {
  const platform::Framebuffer& screen = platform::Screen();
  return static_cast<int>(std::count(screen.pixels.begin(), screen.pixels.end(), kYellow));
}

// The headless machine, noting what the screen held at each report of progress, and ending
// the program at the report it is told to.
class WatchingBackend : public platform::HeadlessBackend {
 public:
  struct Report {
    int observed;     // projectiles observed before it
    int yellow;       // the dots on the screen then
    int projectile;   // the projectile in the tables then
    int told, count;  // the projectile and the beam's count the beam's watcher was told of
  };
  std::vector<Report> reports;
  std::optional<int> endAt;  // the report at which the program ends, status 0

  void DuringWork() override {
    reports.push_back(
        {observed, YellowPixels(), scattering::projectileIndex, toldProjectile, toldCount});
    if (endAt && static_cast<int>(reports.size()) == *endAt) platform::Halt(0);
  }
};

class WorkInProgressTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    testing_support::ResetEverything();
    platform::SetBackend(&backend);
    observed = 0;
    toldProjectile = toldCount = 0;
    scattering::SetProjectileObserver(&Observe);
    scattering::kProgram.watchBeam(&Told);
    scattering::SetBeamWorkerCount(GetParam());
  }
  void TearDown() override {
    testing_support::ResetEverything();
    platform::SetBackend(nullptr);
  }

  // A beam of `projectiles` typed into the form, Enter.
  void QueueBeam(const char* projectiles) {
    backend.QueueKey(kTab, 2);
    backend.QueueExtendedKey(kDel, 5);
    backend.QueueText(projectiles);
    backend.QueueKey(kEnter);
  }

  WatchingBackend backend;
};

TEST_P(WorkInProgressTest, ReportedAfterEachProjectileIsDrawnInOrder) {
  QueueBeam("40");
  int yellowAtTheMenu = -1;
  backend.QueueAction([&] { yellowAtTheMenu = YellowPixels(); });
  backend.QueueKey('q');
  EXPECT_EQ(scattering::RunProgram(), 0);
#ifndef __EMSCRIPTEN__
  EXPECT_EQ(scattering::BeamWorkersRunning(), GetParam());
#else
  EXPECT_EQ(scattering::BeamWorkersRunning(), 0)
      << "the web build has no threads: its beams run on one";
#endif
  ASSERT_EQ(backend.reports.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    const WatchingBackend::Report& report = backend.reports[static_cast<std::size_t>(i)];
    EXPECT_EQ(report.observed, i + 1) << "report " << i;
    EXPECT_EQ(report.projectile, i + 1) << "report " << i;
    EXPECT_EQ(report.told, i + 1) << "report " << i;
    EXPECT_EQ(report.count, 40) << "report " << i;
    // Its dots are on the screen: more than before it, never more than the whole beam's.
    const int before = i == 0 ? 0 : backend.reports[static_cast<std::size_t>(i) - 1].yellow;
    EXPECT_GT(report.yellow, before) << "report " << i;
  }
  EXPECT_EQ(backend.reports.back().yellow, yellowAtTheMenu);
}

TEST_P(WorkInProgressTest, TheProgramEndedDuringTheBeamStopsIt) {
  QueueBeam("9999");
  backend.endAt = 7;
  EXPECT_EQ(scattering::RunProgram(), 0);
  EXPECT_EQ(backend.ExitStatus(), 0);
  EXPECT_EQ(observed, 7) << "no projectile after the end";
  EXPECT_EQ(backend.reports.size(), 7u);
  EXPECT_TRUE(backend.QueueEmpty());
}

INSTANTIATE_TEST_SUITE_P(BeamWorkers, WorkInProgressTest, ::testing::Values(0, 1, 3));

// The replay tool's machine takes no poll, no step of its script and no line of its log for
// the reports.
TEST(HeadlessWorkInProgress, TakesNothingFromTheScript) {
  testing_support::ResetEverything();
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  backend.QueueIdle(3);
  for (int i = 0; i < 1000; ++i) platform::DuringWork();
  EXPECT_EQ(backend.Polls(), 0);
  EXPECT_FALSE(backend.QueueEmpty());
  EXPECT_TRUE(backend.Log().empty());
  testing_support::ResetEverything();
  platform::SetBackend(nullptr);
}

}  // namespace
