// DESCRIPTION: the measurement: each projectile stepped by the physics library's Runge-Kutta
// step through its force field until it has left the square, its deflection (and the angle
// its velocity turned through), the energy along the path where the field has a potential,
// and the same projectile again with half the step for an estimate of the deflection's error;
// the beam over the machine's processors. Every quantity is a Real, each expression evaluated
// in the extended type and rounded once when it is stored.
#include <algorithm>
#include <atomic>
#include <utility>

#include "analysis/analysis.h"
#include "physics/extended_exp.h"
#include "physics/integrate.h"
#include "physics/ordered_workers.h"
#include "platform/extended.h"
#include "platform/real_math.h"

namespace analysis {

namespace {

using Ext = platform::Extended;
using platform::operator""_ext;

using platform::formula::R;
using platform::formula::W;

// Set while a beam that ended early hands its workers' jobs back: a projectile then stops
// where it is, its result never taken, so that the beam's end waits for no long integration.
std::atomic<bool> abandoned{false};

// Outside the force square, tested as the force tests it.
bool Outside(Real x, Real y) {
  const Ext X = W(x), Y = W(y);
  return !(X * X < 200 && Y * Y < 200);
}

// Inside the square by more than `margin`.
bool InsideBy(Real x, Real y, Ext margin) {
  const Ext edge = W(platform::Sqrt(Real::FromInt(200))) - margin;
  const Ext X = W(x), Y = W(y);
  return X * X < edge * edge && Y * Y < edge * edge;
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

Ext EnergyExtended(int caseNumber, Real mass, Real x, Real y, Real vx, Real vy) {
  const Ext kinetic = W(mass) * (W(vx) * W(vx) + W(vy) * W(vy)) / 2;
  return kinetic + PotentialExtended(caseNumber, W(x), W(y));
}

// Where the velocity's angle lies: in (0, 180] degrees (above the x axis, or on its negative
// half), or in (-180, 0].
bool UpperHalf(Real vx, Real vy) { return vy > Real() || (vy == Real() && vx < Real()); }

// The time after which the straight path from (x, y) with velocity (vx, vy) enters the force
// square, or 0 when it does not enter it ahead.
Ext EntryTime(Real x, Real y, Real vx, Real vy) {
  const Ext edge = W(platform::Sqrt(Real::FromInt(200)));
  Ext from = Ext(-1e300), to = Ext(1e300);
  for (const auto& [p, v] : {std::pair{W(x), W(vx)}, std::pair{W(y), W(vy)}}) {
    if (v == 0) {
      if (!(p * p < 200)) return 0;
      continue;
    }
    const Ext a = (-edge - p) / v, b = (edge - p) / v;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
  }
  return from < to && from > 0 ? from : Ext(0);
}

// One run of a projectile at one step.
struct Run {
  bool left = false;
  bool overflow = false;
  bool unresolved = false;  // a step across the edge that no shortening kept inside
  long steps = 0;
  Real theta, deflection;
  bool hasEnergy = false, hasDrift = false;
  Real energy, drift;
};

// The projectile from (x0, b) with (v, 0) stepped by dt until it has left the square moving
// away, or has taken `cap` steps. The force stops at the square's edge, and a step across the
// edge would take it for a force that acts over part of the step only (an error of the first
// order in dt, which halving the step does not show as the fourth-order error it is); so
// outside, where no force acts and the path is straight, the projectile goes straight to the
// edge, and the step that would carry it out is shortened to end just inside, from where it
// goes straight on (a step from there would take the force at the edge for a sixth of a whole
// step, where it acts over a hair's breadth). The angle the
// velocity turns through is counted as it goes: each step turns it by less than half a circle
// (a step that turns it further is one the error estimate finds out), so the turn crosses the
// angle's cut at 180 degrees counterclockwise when the velocity moves from the upper half to
// the lower with a positive cross product, and clockwise the other way round. With `energy`, E
// against E0 at the points inside the square; with a path, its points.
Run Integrate(const Parameters& p, Real b, Real dt, long cap, bool energy, PathRecord* path) {
  // [doc:analysis_body]
  // The physics takes the field and the mass with every step: nothing to set or put back.
  const physics::Body body{static_cast<std::int16_t>(p.caseNumber), p.mass};
  // [/doc]
  Run run;
  Real x = p.xStart, y = b, vx = p.speed, vy, t;
  const bool potential = energy && HasPotential(p.caseNumber);
  const Ext kinetic = W(p.mass) * W(p.speed) * W(p.speed) / 2;
  Ext e0 = 0;       // E0, unrounded
  Ext largest = 0;  // |E - E0| at the inside points after the first
  int turns = 0;    // the cut at 180 degrees crossed counterclockwise, less clockwise
  auto record = [&] {
    if (path == nullptr || path->points >= DataVector::kSize) return;
    ++path->points;
    path->x[path->points] = x;
    path->y[path->points] = y;
  };
  auto recordEnergy = [&](Ext e) {
    if (path == nullptr || !run.hasEnergy || path->energyPoints >= DataVector::kSize) return;
    const Real departure = R((e - e0) / kinetic);
    ++path->energyPoints;
    path->t[path->energyPoints] = t;
    path->departure[path->energyPoints] = departure;
  };
  if (path != nullptr) {
    path->points = 0;
    path->energyPoints = 0;
    record();
  }
  bool shortened = false;  // the step before ended just inside the edge
  try {
    // The way out of a shortened step is no step of its own: it is taken at the cap too.
    while (run.steps < cap || shortened) {
      if ((run.steps & 63) == 0 && abandoned.load(std::memory_order_relaxed)) break;
      if (Outside(x, y)) {
        const Ext entry = EntryTime(x, y, vx, vy);
        if (entry > 0 && entry < W(dt)) {
          // Straight to the edge, and a hair beyond it, inside.
          const Ext time = entry + W(dt) * Ext(0x1p-30);
          x = R(W(x) + W(vx) * time);
          y = R(W(y) + W(vy) * time);
          t = R(W(t) + time);
        }
      }
      const bool inside = !Outside(x, y);
      if (shortened) {
        // Just inside the edge, on the way out: straight across it.
        shortened = false;
        x = R(W(x) + W(vx) * W(dt));
        y = R(W(y) + W(vy) * W(dt));
        t = R(W(t) + W(dt));
        if (Outside(x, y) && W(x) * W(vx) + W(y) * W(vy) > 0) {
          run.left = true;
          break;
        }
        continue;
      }
      Real xn, yn, vxn, vyn, tn, ax, ay;
      physics::RungeKuttaStep(body, x, y, vx, vy, t, dt, xn, yn, vxn, vyn, tn, ax, ay);
      const bool crossing = inside && Outside(xn, yn);
      if (crossing) {
        // The step shortened until it ends inside, short of the edge by a millionth of a step's
        // way (its last stage, a little beyond its end, then lies inside too), to within 2^-32
        // of the step.
        const Ext margin = (platform::Abs(W(vx)) + platform::Abs(W(vy))) * W(dt) * Ext(0x1p-20);
        Real in, out = dt;
        for (int i = 0; i < 32; ++i) {
          const Real h = R((W(in) + W(out)) / 2);
          Real xh, yh, vxh, vyh, th, axh, ayh;
          physics::RungeKuttaStep(body, x, y, vx, vy, t, h, xh, yh, vxh, vyh, th, axh, ayh);
          if (!InsideBy(xh, yh, margin)) {
            out = h;
            continue;
          }
          in = h;
          xn = xh;
          yn = yh;
          vxn = vxh;
          vyn = vyh;
          tn = th;
          shortened = true;
        }
        // Even the shortest step flies out of the square: the force at its edge is too strong
        // for this step, whatever the measurement says of the deflection.
        if (!shortened) run.unresolved = true;
      }
      const bool upper = UpperHalf(vx, vy), upperNext = UpperHalf(vxn, vyn);
      if (upper != upperNext) {
        const Ext cross = W(vx) * W(vyn) - W(vy) * W(vxn);
        if (upper && cross > 0) ++turns;
        if (!upper && cross < 0) --turns;
      }
      x = xn;
      y = yn;
      vx = vxn;
      vy = vyn;
      t = tn;
      ++run.steps;
      const bool recorded = path != nullptr && run.steps % path->every == 0;
      if (recorded) record();
      if (Outside(x, y)) {
        if (W(x) * W(vx) + W(y) * W(vy) > 0) {
          run.left = true;
          break;
        }
        continue;
      }
      if (!potential) continue;
      const Ext e = EnergyExtended(p.caseNumber, p.mass, x, y, vx, vy);
      if (!run.hasEnergy) {
        run.hasEnergy = true;
        e0 = e;
        run.energy = R(e);
      } else {
        run.hasDrift = true;
        largest = std::max(largest, platform::Abs(e - e0));
      }
      if (recorded) recordEnergy(e);
    }
    if (run.hasDrift) run.drift = R(largest / kinetic);
  } catch (const platform::RealRangeError&) {
    // A value beyond the range of Real ends the projectile: it has not left.
    run.left = false;
    run.overflow = true;
    run.hasDrift = false;
  }
  if (path != nullptr && run.steps % path->every != 0) record();
  if (run.left) {
    run.theta = R(W(platform::Atan2(vy, vx)) * 180 / W(platform::Pi()));
    run.deflection = R(W(run.theta) + Ext(360) * Ext(turns));
  }
  return run;
}

}  // namespace

Real Potential(int caseNumber, Real x, Real y) {
  return R(PotentialExtended(caseNumber, W(x), W(y)));
}

Real Energy(int caseNumber, Real mass, Real x, Real y, Real vx, Real vy) {
  return R(EnergyExtended(caseNumber, mass, x, y, vx, vy));
}

Real ImpactParameter(Real bMin, Real bMax, int j, int n) {
  // Both products are exact in the extended type, so the ends are bMin and bMax exactly.
  return R((W(bMin) * Ext(n - j) + W(bMax) * Ext(j - 1)) / Ext(n - 1));
}

Result MeasureProjectile(const Parameters& p, Real b, PathRecord* path) {
  const Run run = Integrate(p, b, p.dt, p.stepCap, true, path);
  Result result;
  result.b = b;
  result.left = run.left;
  result.overflow = run.overflow;
  result.steps = run.steps;
  result.theta = run.theta;
  result.deflection = run.deflection;
  result.hasEnergy = run.hasEnergy;
  result.energy = run.energy;
  result.hasDrift = run.hasDrift;
  result.drift = run.drift;
  if (!p.check) return result;
  // Fourth order: halving the step makes the error about 16 times smaller, so the difference
  // of the two runs is 15/16 of the first run's error.
  const Run half = Integrate(p, b, R(W(p.dt) / 2), 2 * p.stepCap, false, nullptr);
  result.checkSteps = half.steps;
  result.trust = Trust::kUntrusted;
  if (!run.left || !half.left || run.unresolved || half.unresolved) return result;
  try {
    result.error = R(Ext(16) * platform::Abs(W(run.deflection) - W(half.deflection)) / Ext(15));
    result.hasError = true;
    if (!(result.error > p.tolerance)) result.trust = Trust::kTrusted;
  } catch (const platform::RealRangeError&) {
    // no estimate within the range of Real: not trusted
  }
  return result;
}

// ---- the beam ----

namespace {

// The program's workers: made at the first use and never destroyed. When the program ends
// they are waiting for work, and the end of the process ends them.
physics::OrderedWorkers& Workers() {
  static physics::OrderedWorkers* const workers = new physics::OrderedWorkers;
  return *workers;
}

void (*projectileObserver)(int projectile, long steps) = nullptr;

bool PrepareJob(void*, int, int) { return true; }

void MeasureJob(void* pass, int projectile, int /*slot*/) {
  Pass& p = *static_cast<Pass*>(pass);
  const Parameters& parameters = p.parameters;
  p.results[static_cast<std::size_t>(projectile)] = MeasureProjectile(
      parameters, ImpactParameter(parameters.bMin, parameters.bMax, projectile, parameters.count));
}

}  // namespace

void SetProjectileObserver(void (*observer)(int projectile, long steps)) {
  projectileObserver = observer;
}

void SetWorkerCount(int count) { Workers().SetCount(count); }

int WorkersRunning() { return Workers().Running(); }

void StartWorkers() { Workers().Start(); }

void ResetWorkers() { Workers().Reset(); }

BeamMeasurement::BeamMeasurement(Pass& pass)
    : pass_(pass),
      // A projectile can take seconds: the calling thread only waits for the workers, and so
      // comes back to its user after each one.
      jobs_{&pass, &PrepareJob, &MeasureJob, false},
      run_(Workers(), jobs_, pass.parameters.count) {
  pass.measured = 0;
  pass.stopped = false;
}

// The jobs still with the workers are abandoned (the run's end then waits for none of them),
// and once the run is over (run_ goes first) the next beam's are not.
BeamMeasurement::~BeamMeasurement() { abandoned = true; }
BeamMeasurement::Abandoning::~Abandoning() { abandoned = false; }

int BeamMeasurement::Next() {
  const int projectile = run_.Next();
  if (projectile == 0) return 0;
  pass_.measured = projectile;
  if (projectileObserver != nullptr) {
    const Result& result = pass_.results[static_cast<std::size_t>(projectile)];
    projectileObserver(projectile, result.steps + result.checkSteps);
  }
  return projectile;
}

int MeasureBeam(Pass& pass) {
  {
    BeamMeasurement beam(pass);
    while (beam.Next() != 0) {
    }
  }
  return pass.measured;
}

Real Share(const Parameters& p, int j) {
  const Ext whole = (W(p.bMax) - W(p.bMin)) / Ext(p.count - 1);
  return R(j == 1 || j == p.count ? whole / 2 : whole);
}

Real RutherfordAngle(Real mass, Real speed, Real b) {
  if (b == Real()) return Real::FromInt(180);
  // 2 arctan(q) with q = k / (m v^2 |b|), formed in the extended type; where q lies beyond
  // Real, arctan(q) is a right angle to within Real's last place (or q itself, when tiny).
  const Ext q = Ext{10} / (W(mass) * W(speed) * W(speed) * platform::Abs(W(b)));
  const Ext pi = W(platform::Pi());
  Ext half;
  if (q > Ext(0x1p60)) {
    half = pi / 2;
  } else if (q < Ext(0x1p-60)) {
    half = q;
  } else {
    half = W(platform::Atan(R(q)));
  }
  const Ext degrees = half * 360 / pi;
  return R(b > Real() ? -degrees : degrees);
}

Real Rutherford(Real mass, Real speed, Real thetaDegrees) {
  const Real half = R(W(thetaDegrees) * W(platform::Pi()) / 360);
  const Ext s = W(platform::Sin(half));
  return R((Ext{10} / (Ext{2} * W(mass) * W(speed) * W(speed))) / (s * s));
}

void TracePath() {
  state.path.points = 0;
  state.path.energyPoints = 0;
  if (current.measured == 0) return;
  const int j = std::clamp(current.parameters.pathProjectile, 1, current.measured);
  const Result& r = current.results[static_cast<std::size_t>(j)];
  // Every k-th point, so that the whole path fits in the 401 points of a table.
  state.path.every = std::max<long>(1, (r.steps + DataVector::kSize - 2) / (DataVector::kSize - 1));
  Parameters p = current.parameters;
  p.check = false;
  MeasureProjectile(p, r.b, &state.path);
}

}  // namespace analysis
