// DESCRIPTION: compiled with SCATTER2D_SOFT_EXTENDED and the namespaces platform and physics
// renamed (see CMakeLists.txt), together with the physics library's sources.
#include "soft_sim.h"

#include "physics/beam.h"
#include "physics/integrate.h"
#include "platform/real.h"

static_assert(!SCATTER2D_EXTENDED_X87, "the soft copy of the physics must use the software type");

namespace soft_sim {
namespace {

using platform::DataVector;
using platform::Real;

// The parameter screen's defaults: 1 kg, dt 0.15 s, start at (-10, 2) with velocity (2, 0).
physics::Body body;
Real dt;
DataVector t, x, y, vx, vy, ax, ay;
std::int16_t step = 0;

physics::TrajectoryTables Tables() { return {&t, &x, &y, &vx, &vy, &ax, &ay}; }

}  // namespace

void SetUp(int caseNumber) {
  platform::SetExtendedPrecision();
  body = {static_cast<std::int16_t>(caseNumber), Real::FromInt(1)};
  dt = Real::Round(platform::ExtendedFromDecimal("0.15"));
  physics::StartPoint start{};
  physics::SetInitialState(body, -10, 2, 2, 0, start);
  physics::WriteStart(start, Tables());
}

int IntegrateTrajectory() { return physics::IntegrateTrajectory(body, dt, Tables(), step); }

double X(int i) { return x[i].value(); }
double Y(int i) { return y[i].value(); }

}  // namespace soft_sim
