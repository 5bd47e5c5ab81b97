// DESCRIPTION: the cost of the simulation's arithmetic: one force evaluation per case, one
// faithful trajectory (200 points, 995 force evaluations) with the x87 and with the software
// extended type (the arithmetic of ARM and wasm) side by side, and the same trajectory in
// plain double precision without any rounding, as the floor to compare with.
#include <benchmark/benchmark.h>

#include <cmath>

#include "default_beam.h"
#include "platform/real.h"
#include "scattering/reset.h"
#include "scattering/simulation.h"
#include "scattering/state.h"
#include "soft_sim.h"

namespace {

using platform::Real;

void BM_ComputeForce(benchmark::State& state) {
  UseDefaults(static_cast<int>(state.range(0)));
  double x = -1.25, y = 0.75;
  Real Fx, Fy;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    scattering::ComputeForce(x, y, 2, 0, 0, Fx, Fy);
    benchmark::DoNotOptimize(Fx);
    benchmark::DoNotOptimize(Fy);
  }
}
BENCHMARK(BM_ComputeForce)->DenseRange(1, 7);

void BM_IntegrateTrajectory(benchmark::State& state) {
  UseDefaults(static_cast<int>(state.range(0)));
  scattering::SetInitialState();
  for (auto _ : state) {
    benchmark::DoNotOptimize(scattering::IntegrateTrajectory());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_IntegrateTrajectory)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same trajectory with the software extended type; it must give the same numbers.
void BM_IntegrateTrajectorySoft(benchmark::State& state) {
  const int caseNumber = static_cast<int>(state.range(0));
  UseDefaults(caseNumber);
  scattering::SetInitialState();
  scattering::IntegrateTrajectory();
  soft_sim::SetUp(caseNumber);
  soft_sim::IntegrateTrajectory();
  for (int i = 1; i <= scattering::kTimePoints; ++i) {
    if (soft_sim::X(i) != scattering::xData[i].value() ||
        soft_sim::Y(i) != scattering::yData[i].value()) {
      state.SkipWithError("the software type gives other numbers than the x87");
      return;
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(soft_sim::IntegrateTrajectory());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_IntegrateTrajectorySoft)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// ---- the floor: the same formulas in double, nothing rounded ----

struct Point {
  double x, y, vx, vy;
};

void DoubleForce(int c, double x, double y, double& Fx, double& Fy) {
  if (!(x * x < 200 && y * y < 200)) {
    Fx = Fy = 0;
    return;
  }
  auto gaussian = [&](double a) {
    const double u = x / a, v = y / a;
    return std::exp((-(u * u)) - (v * v));
  };
  if (c == 1) {
    const double e2 = gaussian(2);
    Fx = (x / 4) * (-10) * e2;
    Fy = (y / 4) * (-10) * e2;
  } else {
    const double e2 = gaussian(2), e05 = gaussian(0.5);
    Fx = (x / 4) * (-10) * e2 + (x / 0.25) * 100 * e05;
    Fy = (y / 4) * (-10) * e2 + (y / 0.25) * 100 * e05;
  }
}

void DoubleTrajectory(int c, double m, double h, Point* out) {
  for (int i = 1; i < 200; ++i) {
    const Point& p = out[i - 1];
    auto rates = [&](const Point& s, Point& d) {
      double Fx, Fy;
      DoubleForce(c, s.x, s.y, Fx, Fy);
      d = {s.vx, s.vy, Fx / m, Fy / m};
    };
    Point k1, k2, k3, k4;
    rates(p, k1);
    rates({p.x + h * k1.x / 2, p.y + h * k1.y / 2, p.vx + h * k1.vx / 2, p.vy + h * k1.vy / 2}, k2);
    rates({p.x + h * k2.x / 2, p.y + h * k2.y / 2, p.vx + h * k2.vx / 2, p.vy + h * k2.vy / 2}, k3);
    rates({p.x + h * k3.x, p.y + h * k3.y, p.vx + h * k3.vx, p.vy + h * k3.vy}, k4);
    out[i] = {p.x + h * (k1.x / 6 + k2.x / 3 + k3.x / 3 + k4.x / 6),
              p.y + h * (k1.y / 6 + k2.y / 3 + k3.y / 3 + k4.y / 6),
              p.vx + h * (k1.vx / 6 + k2.vx / 3 + k3.vx / 3 + k4.vx / 6),
              p.vy + h * (k1.vy / 6 + k2.vy / 3 + k3.vy / 3 + k4.vy / 6)};
    double Fx, Fy;  // the acceleration at the new point, as the tables record it
    DoubleForce(c, out[i].x, out[i].y, Fx, Fy);
    benchmark::DoNotOptimize(Fx);
    benchmark::DoNotOptimize(Fy);
  }
}

void BM_DoubleTrajectory(benchmark::State& state) {
  static Point points[200];
  points[0] = {-10, 2, 2, 0};
  for (auto _ : state) {
    DoubleTrajectory(static_cast<int>(state.range(0)), 1.0, 0.15, points);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DoubleTrajectory)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
