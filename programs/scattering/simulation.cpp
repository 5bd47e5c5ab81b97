// DESCRIPTION: the scattering program's simulation routines on its state, by the physics
// library.
#include "scattering/simulation.h"

#include <algorithm>
#include <utility>

#include "physics/beam.h"
#include "physics/beam_workers.h"
#include "physics/force.h"
#include "scattering/state.h"

namespace scattering {

namespace {

physics::Body TheBody() { return {caseNumber, mass}; }

TrajectoryTables Tables() { return {&tData, &xData, &yData, &vxData, &vyData, &axData, &ayData}; }

// The program's workers: made at the first use and never destroyed. When the program ends
// they are waiting for work, and the end of the process ends them; joining them would cost
// every short run.
physics::BeamWorkers& Workers() {
  static physics::BeamWorkers* const workers = new physics::BeamWorkers;
  return *workers;
}

// A projectile integrated by a worker, into the program's tables: the whole trajectory, or
// element 1 alone when none was integrated (the rest of the tables then stays as it was, as
// in the one-thread beam); then shown.
using Show = void (*)(int valid);

void CopyAndShow(void* show, const physics::Integrated& p) {
  const int count = p.integrated ? kTimePoints : 1;
  const TrajectoryTables to = Tables();
  const std::pair<DataVector*, DataVector*> tables[] = {
      {p.tables.t, to.t},   {p.tables.x, to.x},   {p.tables.y, to.y},  {p.tables.vx, to.vx},
      {p.tables.vy, to.vy}, {p.tables.ax, to.ax}, {p.tables.ay, to.ay}};
  for (const auto& [source, target] : tables) std::copy_n(&(*source)[1], count, &(*target)[1]);
  fx = p.fx;
  fy = p.fy;
  projectileIndex = static_cast<std::int16_t>(p.projectile);
  if (p.integrated) stepIndex = p.step;
  (*static_cast<const Show*>(show))(p.valid);
}

}  // namespace

void ComputeForce(double x, double y, double vx, double vy, double t, Real& Fx, Real& Fy) {
  physics::ComputeForce(caseNumber, x, y, vx, vy, t, Fx, Fy);
}

void Derivatives(AxisPair X, AxisPair Y, Real t, AxisPair& dX, AxisPair& dY) {
  physics::Derivatives(TheBody(), X, Y, t, dX, dY);
}

void RungeKuttaStep(Real x, Real y, Real vx, Real vy, Real t, Real dt, Real& xNew, Real& yNew,
                    Real& vxNew, Real& vyNew, Real& tNew, Real& axNew, Real& ayNew) {
  physics::RungeKuttaStep(TheBody(), x, y, vx, vy, t, dt, xNew, yNew, vxNew, vyNew, tNew, axNew,
                          ayNew);
}

int IntegrateTrajectory() {
  return physics::IntegrateTrajectory(TheBody(), dt, Tables(), stepIndex);
}

bool SetInitialState() {
  physics::StartPoint start = physics::ReadStart(Tables(), fx, fy);
  const bool valid = physics::SetInitialState(TheBody(), x0, y0, vx0, vy0, start);
  physics::WriteStart(start, Tables());
  fx = start.fx;
  fy = start.fy;
  return valid;
}

bool AnotherProjectileFollows() { return projectileIndex < numProjectiles; }

bool AdvanceStartPoint() {
  physics::StartPoint start = physics::ReadStart(Tables(), fx, fy);
  if (!physics::AdvanceStartPoint(TheBody(), y0, numProjectiles, start)) return false;
  physics::WriteStart(start, Tables());
  fx = start.fx;
  fy = start.fy;
  return true;
}

void SetBeamWorkerCount(int count) { Workers().SetCount(count); }

void StartBeamWorkers() { Workers().Start(); }

int BeamWorkersRunning() { return Workers().Running(); }

bool BeamTakesWorkers(int projectiles) { return Workers().Takes(projectiles); }

int RunBeamOnWorkers(bool startValid, Show show) {
  physics::StartPoint start = physics::ReadStart(Tables(), fx, fy);
  const physics::Beam beam{TheBody(), dt, y0, numProjectiles};
  const int fault = Workers().Run(beam, start, startValid, &CopyAndShow, &show);
  physics::WriteStart(start, Tables());
  fx = start.fx;
  fy = start.fy;
  return fault;
}

void ResetBeamWorkers() { Workers().Reset(); }

}  // namespace scattering
