// DESCRIPTION: the cost of a whole pass on the headless backend: the screen cleared, the date
// stamp, the parameter screen drawn and left with Enter, the eight parameters read, the plot
// frame with its axes and labels, and every projectile of the beam integrated and drawn.
#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/graph.h"
#include "platform/real.h"
#include "platform/services.h"
#include "screen/plot/graphics.h"
#include "screen/reset.h"
#include "screen/ui/topbar.h"
#include "sim/parameter_screen.h"
#include "sim/program.h"
#include "sim/reset.h"
#include "sim/state.h"

namespace {

class Session {
 public:
  explicit Session(const char* projectiles) {
    platform::ResetGraph();
    platform::ResetServices();
    screen::ResetScreenLibrary();
    sim::ResetSimulation();
    platform::SetBackend(&backend_);
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    sim::BuildParameterScreen();
    sim::BuildMenu();
    sim::SetUpPlotArea();
    sim::paramScreen[3].text = projectiles;
  }
  ~Session() { platform::SetBackend(nullptr); }

  // One pass up to the menu, which is left out: it only waits for a key.
  void Pass() {
    backend_.QueueKey(13);
    plot::ClearGraphics();
    ui::DrawDateStamp();
    sim::ReadParameters();
    sim::DrawPlotFrame();
    benchmark::DoNotOptimize(sim::RunBeam());
  }

  platform::HeadlessBackend backend_;
};

void BM_Pass(benchmark::State& state, const char* projectiles) {
  Session session(projectiles);
  for (auto _ : state) {
    session.Pass();
    benchmark::ClobberMemory();
  }
  state.counters["projectiles"] = sim::numProjectiles;
}
BENCHMARK_CAPTURE(BM_Pass, defaults, "5    ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, twenty, "20   ")->Unit(benchmark::kMillisecond);

}  // namespace
