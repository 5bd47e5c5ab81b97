// DESCRIPTION: Newton's equations of motion of one projectile, integrated by the classical
// fourth-order Runge-Kutta method with the fixed step dt into the trajectory tables.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace sim {

// Two Reals describing one axis: as a state (position, velocity), as a time rate (velocity,
// acceleration). Indexed 1 and 2.
struct AxisPair {
  std::array<platform::Real, 2> v{};

  platform::Real& operator[](int i) { return v[static_cast<std::size_t>(i - 1)]; }
  const platform::Real& operator[](int i) const { return v[static_cast<std::size_t>(i - 1)]; }
};

// The time rates of the state X = (x, vx), Y = (y, vy) at time t: dX = (vx, Fx / mass),
// dY = (vy, Fy / mass). Throws platform::RealRangeError when a quotient is beyond Real.
void Derivatives(AxisPair X, AxisPair Y, platform::Real t, AxisPair& dX, AxisPair& dY);

// One step of length dt from (x, y, vx, vy) at time t to the next time point, with the
// acceleration there. Throws platform::RealRangeError when a stored value is beyond Real; the
// results are then left unspecified.
void RungeKuttaStep(platform::Real x, platform::Real y, platform::Real vx, platform::Real vy,
                    platform::Real t, platform::Real dt, platform::Real& xNew, platform::Real& yNew,
                    platform::Real& vxNew, platform::Real& vyNew, platform::Real& tNew,
                    platform::Real& axNew, platform::Real& ayNew);

// Fills elements 2 to 200 of the seven tables from element 1, one step per element, and
// returns the number of valid time points: 200, or k < 200 when step k + 1 met a value beyond
// the range of Real. That step stores nothing: elements 1 to k hold the trajectory so far and
// elements k + 1 to 200 are cleared to 0, so the tables never mix two trajectories.
int IntegrateTrajectory();

// Seven tables of one trajectory, in the roles of tData, xData, yData, vxData, vyData, axData
// and ayData.
struct TrajectoryTables {
  platform::DataVector* t;
  platform::DataVector* x;
  platform::DataVector* y;
  platform::DataVector* vx;
  platform::DataVector* vy;
  platform::DataVector* ax;
  platform::DataVector* ay;
};

// IntegrateTrajectory on other tables, with `step` in the role of stepIndex. Reads only
// element 1 of the tables, mass, dt and caseNumber, so trajectories on tables of their own
// can be integrated at the same time.
int IntegrateTrajectory(const TrajectoryTables& tables, std::int16_t& step);

}  // namespace sim
