// DESCRIPTION: the start point of each projectile of the beam.
#include "physics/beam.h"

#include "physics/force.h"

namespace physics {

namespace {

using Ext = platform::Extended;

// The force and the accelerations at a start point, or false when a quotient is beyond Real.
bool AccelerationsAt(const Body& body, Real x, Real y, Real vx, Real vy, Real t, Real& Fx, Real& Fy,
                     Real& ax, Real& ay) {
  // The force is stored before the divisions, so when only a quotient fails, Fx and Fy already
  // hold it.
  try {
    ComputeForce(body.caseNumber, x.value(), y.value(), vx.value(), vy.value(), t.value(), Fx, Fy);
    ax = Real::Round(Fx.wide() / body.mass.wide());
    ay = Real::Round(Fy.wide() / body.mass.wide());
  } catch (const platform::RealRangeError&) {
    return false;
  }
  return true;
}

}  // namespace

bool SetInitialState(const Body& body, double x0, double y0, double vx0, double vy0,
                     StartPoint& s) {
  s.t = Real();
  // Cleared before anything can fail, so a false return leaves no stale accelerations.
  s.ax = s.ay = Real();
  try {
    // The four doubles came from Reals, so these are exact.
    s.x = Real::Round(x0);
    s.y = Real::Round(y0);
    s.vx = Real::Round(vx0);
    s.vy = Real::Round(vy0);
  } catch (const platform::RealRangeError&) {
    return false;
  }
  // Locals, because ax may be set before ay fails; the force goes straight into s and is kept.
  Real ax, ay;
  if (!AccelerationsAt(body, s.x, s.y, s.vx, s.vy, s.t, s.fx, s.fy, ax, ay)) return false;
  s.ax = ax;
  s.ay = ay;
  return true;
}

bool AdvanceStartPoint(const Body& body, double y0, int projectiles, StartPoint& s) {
  Real y, Fx, Fy, ax, ay;
  try {
    // With y0 = 10 and 5 projectiles the spacing is 5, so y runs 10, 5, 0, -5, -10. Each y is
    // rounded from the previous rounded one, so the starts must be computed in order.
    const Ext spacing = (static_cast<Ext>(y0) * 2) / static_cast<Ext>(projectiles - 1);
    y = Real::Round(s.y.wide() - spacing);
  } catch (const platform::RealRangeError&) {
    return false;
  }
  if (!AccelerationsAt(body, s.x, y, s.vx, s.vy, s.t, Fx, Fy, ax, ay)) return false;
  // Nothing in s changes until every value has been computed.
  s.y = y;
  s.fx = Fx;
  s.fy = Fy;
  s.ax = ax;
  s.ay = ay;
  return true;
}

// The tables have no column for the force, so ReadStart must be given it again.
void WriteStart(const StartPoint& s, const TrajectoryTables& to) {
  (*to.t)[1] = s.t;
  (*to.x)[1] = s.x;
  (*to.y)[1] = s.y;
  (*to.vx)[1] = s.vx;
  (*to.vy)[1] = s.vy;
  (*to.ax)[1] = s.ax;
  (*to.ay)[1] = s.ay;
}

// The order must match StartPoint's fields; all are Real, so the compiler would not notice a swap.
StartPoint ReadStart(const TrajectoryTables& from, Real fx, Real fy) {
  return {(*from.t)[1],
          (*from.x)[1],
          (*from.y)[1],
          (*from.vx)[1],
          (*from.vy)[1],
          (*from.ax)[1],
          (*from.ay)[1],
          fx,
          fy};
}

}  // namespace physics
