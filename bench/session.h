// The program's state for a benchmark: every module reset, the headless backend installed,
// graphics started and the parameter screen, menu and plot area built, as at start-up; the
// number of projectiles typed in and the beam's workers started.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "platform/real.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "scattering/parameter_screen.h"
#include "scattering/program.h"
#include "screen/plot/graphics.h"
#include "screen/ui/topbar.h"
#include "physics/beam_workers.h"

namespace bench {

class Session {
 public:
  Session(const char* projectiles, int workers) {
    programs::ResetAll();
    platform::SetBackend(&backend_);
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    sim::BuildParameterScreen();
    sim::BuildMenu();
    sim::SetUpPlotArea();
    sim::paramScreen[3].text = projectiles;
    sim::SetBeamWorkerCount(workers);
    sim::StartBeamWorkers();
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

}  // namespace bench
