// DESCRIPTION: Newton's equations of motion of one projectile, integrated by the classical
// fourth-order Runge-Kutta method with a fixed step into trajectory tables given as arguments.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace physics {

using platform::DataVector;
using platform::Real;

// The number of time points of one trajectory: the start point and 199 integration steps.
// Elements 201 to 401 of the tables are never written.
inline constexpr int kTimePoints = 200;

// What a projectile's motion depends on beside its state: the force field it moves in (its
// case number, 1 to 7) and its mass, kg.
struct Body {
  std::int16_t caseNumber = 0;
  Real mass;
};

// Two Reals describing one axis: as a state (position, velocity), as a time rate (velocity,
// acceleration). Indexed 1 and 2.
struct AxisPair {
  std::array<Real, 2> v{};

  Real& operator[](int i) { return v[static_cast<std::size_t>(i - 1)]; }
  const Real& operator[](int i) const { return v[static_cast<std::size_t>(i - 1)]; }
};

// The time rates of the state X = (x, vx), Y = (y, vy) at time t: dX = (vx, Fx / mass),
// dY = (vy, Fy / mass). Throws platform::RealRangeError when a quotient is beyond Real.
void Derivatives(const Body& body, AxisPair X, AxisPair Y, Real t, AxisPair& dX, AxisPair& dY);

// One step of length dt from (x, y, vx, vy) at time t to the next time point, with the
// acceleration there. Throws platform::RealRangeError when a stored value is beyond Real; the
// results are then left unspecified.
void RungeKuttaStep(const Body& body, Real x, Real y, Real vx, Real vy, Real t, Real dt, Real& xNew,
                    Real& yNew, Real& vxNew, Real& vyNew, Real& tNew, Real& axNew, Real& ayNew);

// Seven tables of one trajectory: time t (s), position x, y (m), velocity vx, vy (m/s) and
// acceleration ax, ay (m/s^2); element i is time point i.
struct TrajectoryTables {
  DataVector* t;
  DataVector* x;
  DataVector* y;
  DataVector* vx;
  DataVector* vy;
  DataVector* ax;
  DataVector* ay;
};

// Fills elements 2 to 200 of the tables from element 1, one step of dt per element, with
// `step` counting the time point being integrated, and returns the number of valid time
// points: 200, or k < 200 when step k + 1 met a value beyond the range of Real. That step
// stores nothing: elements 1 to k hold the trajectory so far and elements k + 1 to 200 are
// cleared to 0, so the tables never mix two trajectories. Reads only element 1 of the tables.
int IntegrateTrajectory(const Body& body, Real dt, const TrajectoryTables& tables,
                        std::int16_t& step);

}  // namespace physics
