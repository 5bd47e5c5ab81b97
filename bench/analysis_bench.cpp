// DESCRIPTION: Scattering Analysis's measurement of 10,000 projectiles of the form's default
// set-up (case 2, v 5, b from 0.5 to 10 m, dt 0.005) on the program's workers, with the dt/2
// check and without it, beside the scattering program's beam integrated on its workers; each
// with the Runge-Kutta steps it took and the time a step, so that the three are compared step
// for step (the scattering program's beam takes 199 steps a projectile: the largest beam its
// form takes, 32,767 projectiles, is 6.5 million steps; the measurement without the check
// some 12 million, with it some 35 million).
#include <benchmark/benchmark.h>

#include "analysis/analysis.h"
#include "bench/session.h"
#include "platform/real.h"
#include "scattering/simulation.h"
#include "scattering/state.h"
#include "screen/forms/field_values.h"

namespace {

using analysis::Parameters;
using platform::Real;

Real Read(const char* text) {
  Real value;
  forms::TextToReal(text, value);
  return value;
}

// The form's defaults with 10,000 projectiles.
Parameters TenThousand(bool check) {
  Parameters p;
  p.caseNumber = 2;
  p.mass = Read("1");
  p.speed = Read("5");
  p.bMin = Read("0.5");
  p.bMax = Read("10");
  p.count = 10000;
  p.dt = Read("0.005");
  p.xStart = Read("-15");
  p.stepCap = 20000;
  p.pathProjectile = 1;
  p.tolerance = Read("0.1");
  p.check = check;
  p.binWidth = Read("5");
  return p;
}

void BM_AnalysisMeasurement(benchmark::State& state, bool check) {
  platform::SetExtendedPrecision();
  analysis::SetWorkerCount(-1);
  analysis::StartWorkers();
  analysis::Pass& pass = analysis::current;
  long steps = 0;
  for (auto _ : state) {
    pass.number = 1;
    pass.parameters = TenThousand(check);
    benchmark::DoNotOptimize(analysis::MeasureBeam(pass));
    steps = 0;
    for (int j = 1; j <= pass.measured; ++j) {
      const analysis::Result& r = pass.results[static_cast<std::size_t>(j)];
      steps += r.steps + r.checkSteps;
    }
    benchmark::ClobberMemory();
  }
  state.counters["projectiles"] = pass.measured;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["workers"] = analysis::WorkersRunning();
  state.counters["step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  analysis::ResetWorkers();
}
BENCHMARK_CAPTURE(BM_AnalysisMeasurement, defaults_10000_with_check, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AnalysisMeasurement, defaults_10000_without_check, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void NothingShown(int) {}

// The scattering program's largest beam (the form keeps 32,767 of the 99,999 typed),
// integrated on its workers, nothing shown.
void BM_ScatteringLargestBeam(benchmark::State& state) {
  bench::Session session("99999", -1);
  session.backend_.QueueKey(13);
  scattering::ReadParameters();
  for (auto _ : state) {
    const bool startValid = scattering::SetInitialState();
    benchmark::DoNotOptimize(scattering::RunBeamOnWorkers(startValid, &NothingShown));
    benchmark::ClobberMemory();
  }
  const double steps = 199.0 * scattering::numProjectiles;
  state.counters["projectiles"] = scattering::numProjectiles;
  state.counters["steps"] = steps;
  state.counters["workers"] = scattering::BeamWorkersRunning();
  state.counters["step"] = benchmark::Counter(
      steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScatteringLargestBeam)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
