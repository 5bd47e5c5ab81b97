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
#include "scattering/simulation.h"
#include "screen/plot/graphics.h"
#include "screen/ui/topbar.h"

namespace bench {

class Session {
 public:
  Session(const char* projectiles, int workers) {
    programs::ResetAll();
    platform::SetBackend(&backend_);
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    scattering::BuildParameterScreen();
    scattering::BuildMenu();
    scattering::SetUpPlotArea();
    scattering::paramScreen[3].text = projectiles;
    scattering::SetBeamWorkerCount(workers);
    scattering::StartBeamWorkers();
  }
  ~Session() { platform::SetBackend(nullptr); }

  // One pass up to the menu, which is left out: it only waits for a key.
  void Pass() {
    backend_.QueueKey(13);
    plot::ClearGraphics();
    ui::DrawDateStamp();
    scattering::ReadParameters();
    scattering::DrawPlotFrame();
    benchmark::DoNotOptimize(scattering::RunBeam());
  }

  platform::HeadlessBackend backend_;
};

}  // namespace bench
