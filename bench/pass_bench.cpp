// DESCRIPTION: the cost of a whole pass on the headless backend: the screen cleared, the date
// stamp, the parameter screen drawn and left with Enter, the eight parameters read, the plot
// frame with its axes and labels, and every projectile of the beam integrated and drawn; on
// one thread and over the workers (one per usable processor), side by side. And the beam of
// 20,000 projectiles integrated alone, without drawing, on one thread and over the workers.
#include <benchmark/benchmark.h>

#include "bench/session.h"
#include "scattering/simulation.h"
#include "scattering/state.h"

namespace {

using bench::Session;

// The workers: one per usable processor (-1), or none (0), the one-thread beam.
void BM_Pass(benchmark::State& state, const char* projectiles, int workers) {
  Session session(projectiles, workers);
  for (auto _ : state) {
    session.Pass();
    benchmark::ClobberMemory();
  }
  state.counters["projectiles"] = scattering::numProjectiles;
  state.counters["workers"] = scattering::BeamWorkersRunning();
}
BENCHMARK_CAPTURE(BM_Pass, defaults_one_thread, "5    ", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, defaults_workers, "5    ", -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, twenty_one_thread, "20   ", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, twenty_workers, "20   ", -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, beam20000_one_thread, "20000", 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Pass, beam20000_workers, "20000", -1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The beam's integration alone: start points and trajectories, nothing shown.
void NothingShown(int) {}

void BM_Beam20000Integration(benchmark::State& state, int workers) {
  Session session("20000", workers);
  session.backend_.QueueKey(13);
  scattering::ReadParameters();
  for (auto _ : state) {
    const bool startValid = scattering::SetInitialState();
    if (scattering::BeamWorkersRunning() > 0) {
      benchmark::DoNotOptimize(scattering::RunBeamOnWorkers(startValid, &NothingShown));
    } else {
      for (scattering::projectileIndex = 1;
           scattering::projectileIndex <= scattering::numProjectiles;
           ++scattering::projectileIndex) {
        benchmark::DoNotOptimize(scattering::IntegrateTrajectory());
        scattering::AdvanceStartPoint();
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["workers"] = scattering::BeamWorkersRunning();
}
BENCHMARK_CAPTURE(BM_Beam20000Integration, one_thread, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Beam20000Integration, workers, -1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
