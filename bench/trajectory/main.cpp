// DESCRIPTION: the faithful trajectory of the default beam's first projectile in case 1 and in
// case 3, timed by the clock of the build it is compiled in. bench/wasm_vs_native.sh runs it
// from the native build with the software extended type (the soft preset) and from the
// WebAssembly build under node, one after the other in one run, so that the ratio is that of
// one arithmetic compiled twice; both print the last point's bits, which must agree.
//
// usage: scatter2d-trajectory-bench [RUNS]
// prints, per case: "case N  MEDIAN us  MIN us  x200 y200 ARITHMETIC"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../default_beam.h"
#include "platform/real.h"
#include "scattering/reset.h"
#include "scattering/simulation.h"
#include "scattering/state.h"

namespace {

using platform::Real;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Microseconds per trajectory: the median and the least of `runs` runs of `batch` each.
void Measure(int caseNumber, int runs) {
  UseDefaults(caseNumber);
  scattering::SetInitialState();
  volatile int sink = 0;
  // A quarter of a second first, so that a just-in-time compiler (node's for the WebAssembly)
  // has its optimised code in place: the steady state is measured.
  for (const double start = Seconds(); Seconds() - start < 0.25;) {
    sink = sink + scattering::IntegrateTrajectory();
  }
  // A batch of about 20 ms, found by doubling.
  int batch = 1;
  for (;;) {
    const double start = Seconds();
    for (int i = 0; i < batch; ++i) sink = sink + scattering::IntegrateTrajectory();
    if (Seconds() - start > 0.02 || batch >= (1 << 20)) break;
    batch *= 2;
  }
  std::vector<double> perTrajectory;
  for (int r = 0; r < runs; ++r) {
    const double start = Seconds();
    for (int i = 0; i < batch; ++i) sink = sink + scattering::IntegrateTrajectory();
    perTrajectory.push_back((Seconds() - start) / batch * 1e6);
  }
  std::sort(perTrajectory.begin(), perTrajectory.end());
  std::printf("case %d  %8.1f us  %8.1f us  %a %a  %s\n", caseNumber,
              perTrajectory[perTrajectory.size() / 2], perTrajectory.front(),
              scattering::xData[scattering::kTimePoints].value(),
              scattering::yData[scattering::kTimePoints].value(), platform::ArithmeticName());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  Measure(1, runs);
  Measure(3, runs);
  return 0;
}
