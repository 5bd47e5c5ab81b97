// DESCRIPTION: the measurement: each projectile stepped by the physics library's
// Runge-Kutta step through its force field until it has left the square, its deflection, the
// energy along the path where the field has a potential, and the cross-section in 5-degree
// bins. Every quantity is a Real, each expression evaluated in the extended type and rounded
// once when it is stored.
#include <algorithm>
#include <cstdio>

#include "analysis/analysis.h"
#include "physics/extended_exp.h"
#include "physics/integrate.h"
#include "platform/extended.h"
#include "platform/real_math.h"

namespace analysis {

namespace {

using Ext = platform::Extended;
using platform::operator""_ext;

using platform::formula::R;
using platform::formula::W;

// Outside the force square, tested as the force tests it.
bool Outside(Real x, Real y) {
  const Ext X = W(x), Y = W(y);
  return !(X * X < 200 && Y * Y < 200);
}

// -5 exp(-r^2 / 4): the wide Gaussian well (case 1, part of case 3; case 5 with the sign
// turned), in the extended type.
Ext WideWell(Ext r2) { return Ext{-5} * physics::ExpExtended(-(r2 / 4)); }

}  // namespace

bool HasPotential(int caseNumber) {
  return caseNumber == 1 || caseNumber == 2 || caseNumber == 3 || caseNumber == 5 ||
         caseNumber == 6;
}

// The potentials whose negative gradient is each case's force inside the square:
//  1: F = -(10/4) (x, y) exp(-r^2/4)                 V = -5 exp(-r^2/4)
//  2: F = -10 (x, y) / r^3 beyond r = 0.0001,         V = -10 / r
//     F = -1e10 (x, y) within it (the linear core),   V = 5e9 r^2 - 1e5 - 50 (continuous there)
//  3: F = case 1 + (100/0.25) (x, y) exp(-4 r^2)      V = -5 exp(-r^2/4) + 50 exp(-4 r^2)
//  5: F = +(10/4) (x, y) exp(-r^2/4)                  V = +5 exp(-r^2/4)
//  6: F = -10 (x, y)                                  V = 5 r^2
// Cases 4 and 7 are no gradient of anything: their curl is not 0.
namespace {

// The potential in the extended type, at a point inside the square.
Ext PotentialExtended(int caseNumber, Ext X, Ext Y) {
  const Ext r2 = X * X + Y * Y;
  switch (caseNumber) {
    case 1:
      return WideWell(r2);
    case 2: {
      // r as the force forms it: rounded to Real, the core at 0.0001 and below.
      const Ext r = W(R(platform::Sqrt(r2)));
      constexpr Ext kCore = 0.0001_ext;
      if (kCore < r) return Ext{-10} / r;
      return Ext{5e9} * (r * r) - Ext{100050};
    }
    case 3:
      return WideWell(r2) + Ext{50} * physics::ExpExtended(-(Ext{4} * r2));
    case 5:
      return -WideWell(r2);
    case 6:
      return Ext{5} * r2;
    default:
      return 0;
  }
}

}  // namespace

Real Potential(int caseNumber, Real x, Real y) {
  return R(PotentialExtended(caseNumber, W(x), W(y)));
}

Real Energy(int caseNumber, Real mass, Real x, Real y, Real vx, Real vy) {
  const Ext kinetic = W(mass) * (W(vx) * W(vx) + W(vy) * W(vy)) / 2;
  return R(kinetic + PotentialExtended(caseNumber, W(x), W(y)));
}

Real ImpactParameter(Real bMin, Real bMax, int j, int n) {
  // Both products are exact in the extended type, so the ends are bMin and bMax exactly.
  return R((W(bMin) * Ext(n - j) + W(bMax) * Ext(j - 1)) / Ext(n - 1));
}

Result MeasureProjectile(const Parameters& p, Real b, DataVector* pathXs, DataVector* pathYs,
                         int* points, long every) {
  // [doc:analysis_body]
  // The physics takes the field and the mass with every step: nothing to set or put back.
  const physics::Body body{static_cast<std::int16_t>(p.caseNumber), p.mass};
  // [/doc]
  Result result;
  result.b = b;
  Real x = p.xStart, y = b, vx = p.speed, vy, t;
  const bool potential = HasPotential(p.caseNumber);
  auto record = [&] {
    if (pathXs == nullptr || *points >= DataVector::kSize) return;
    ++*points;
    (*pathXs)[*points] = x;
    (*pathYs)[*points] = y;
  };
  if (pathXs != nullptr) {
    *points = 0;
    record();
  }
  try {
    while (result.steps < p.stepCap) {
      Real xn, yn, vxn, vyn, tn, ax, ay;
      physics::RungeKuttaStep(body, x, y, vx, vy, t, p.dt, xn, yn, vxn, vyn, tn, ax, ay);
      x = xn;
      y = yn;
      vx = vxn;
      vy = vyn;
      t = tn;
      ++result.steps;
      if (pathXs != nullptr && result.steps % every == 0) record();
      if (Outside(x, y)) {
        if (W(x) * W(vx) + W(y) * W(vy) > 0) {
          result.left = true;
          break;
        }
        continue;
      }
      if (!potential) continue;
      const Real e = Energy(p.caseNumber, p.mass, x, y, vx, vy);
      if (!result.hasEnergy) {
        result.hasEnergy = true;
        result.energy = e;
        continue;
      }
      // A start energy of 0 has no relative departure: the departure itself is kept.
      const Ext departure = platform::Abs(W(e) - W(result.energy));
      const Real relative =
          result.energy == Real() ? R(departure) : R(departure / platform::Abs(W(result.energy)));
      if (relative > result.drift) result.drift = relative;
    }
  } catch (const platform::RealRangeError&) {
    // A value beyond the range of Real ends the projectile: it has not left.
    result.left = false;
  }
  if (pathXs != nullptr && result.steps % every != 0) record();
  if (result.left) {
    result.theta = R(W(platform::Atan2(vy, vx)) * 180 / W(platform::Pi()));
  }
  return result;
}

Real Share(const Parameters& p) { return R((W(p.bMax) - W(p.bMin)) / Ext(p.count - 1)); }

Real BinWidth() { return R(Ext{kBinDegrees} * W(platform::Pi()) / 180); }

void FillCrossSection(const Parameters& p) {
  std::array<int, kBins> counts{};
  for (int j = 1; j <= state.measured; ++j) {
    const Result& r = state.results[static_cast<std::size_t>(j)];
    if (!r.left) continue;
    const Ext degrees = platform::Abs(W(r.theta));
    int bin = static_cast<int>(static_cast<double>(platform::Trunc(degrees / kBinDegrees)));
    bin = std::clamp(bin, 0, kBins - 1);  // 180 degrees into the last bin
    ++counts[static_cast<std::size_t>(bin)];
  }
  const Ext share = W(Share(p)), width = W(BinWidth());
  for (int k = 0; k < kBins; ++k) {
    state.crossSection[static_cast<std::size_t>(k)] =
        R(Ext(counts[static_cast<std::size_t>(k)]) * share / width);
  }
}

namespace {
void (*projectileObserver)(int projectile, long steps) = nullptr;
}  // namespace

void SetProjectileObserver(void (*observer)(int projectile, long steps)) {
  projectileObserver = observer;
}

int MeasureBeam(const Parameters& p) {
  state.measured = 0;
  for (int j = 1; j <= p.count; ++j) {
    state.results[static_cast<std::size_t>(j)] =
        MeasureProjectile(p, ImpactParameter(p.bMin, p.bMax, j, p.count));
    state.measured = j;
    if (projectileObserver != nullptr)
      projectileObserver(j, state.results[static_cast<std::size_t>(j)].steps);
  }
  FillCrossSection(p);
  return state.measured;
}

Real Rutherford(Real mass, Real speed, Real thetaDegrees) {
  const Real half = R(W(thetaDegrees) * W(platform::Pi()) / 360);
  const Ext s = W(platform::Sin(half));
  return R((Ext{10} / (Ext{2} * W(mass) * W(speed) * W(speed))) / (s * s));
}

int NotLeft() {
  int count = 0;
  for (int j = 1; j <= state.measured; ++j) {
    if (!state.results[static_cast<std::size_t>(j)].left) ++count;
  }
  return count;
}

bool LargestDrift(Real& drift) {
  bool any = false;
  drift = Real();
  for (int j = 1; j <= state.measured; ++j) {
    const Result& r = state.results[static_cast<std::size_t>(j)];
    if (!r.hasEnergy) continue;
    any = true;
    if (r.drift > drift) drift = r.drift;
  }
  return any;
}

platform::Text80 Summary() {
  char text[81];
  int used = std::snprintf(text, sizeof text, "not left %d of %d, ", NotLeft(), state.measured);
  Real drift;
  if (!HasPotential(state.parameters.caseNumber)) {
    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "no potential");
  } else if (LargestDrift(drift)) {
    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "drift %.1E",
                  drift.value());
  } else {
    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "drift -");
  }
  return platform::Text80(text);
}

void TracePath() {
  state.pathPoints = 0;
  const int j = std::clamp(state.parameters.pathProjectile, 1, std::max(1, state.measured));
  if (state.measured == 0) return;
  const Result& r = state.results[static_cast<std::size_t>(j)];
  // Every k-th point, so that the whole path fits in the 401 points of a table.
  const long every = std::max<long>(1, (r.steps + DataVector::kSize - 2) / (DataVector::kSize - 1));
  MeasureProjectile(state.parameters, r.b, &state.pathX, &state.pathY, &state.pathPoints, every);
}

}  // namespace analysis
