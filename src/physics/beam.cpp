// DESCRIPTION: the start point of each projectile of the beam.
#include "physics/beam.h"

#include "physics/force.h"
#include "scattering/state.h"

namespace sim {

namespace {

using Ext = platform::Extended;

// The force and the accelerations at a start point, or false when a quotient is beyond Real.
bool AccelerationsAt(Real x, Real y, Real vx, Real vy, Real t, Real& Fx, Real& Fy, Real& ax,
                     Real& ay) {
  try {
    ComputeForce(x.value(), y.value(), vx.value(), vy.value(), t.value(), Fx, Fy);
    ax = Real::Round(Fx.wide() / mass.wide());
    ay = Real::Round(Fy.wide() / mass.wide());
  } catch (const platform::RealRangeError&) {
    return false;
  }
  return true;
}

}  // namespace

bool SetInitialState() {
  tData[1] = Real();
  axData[1] = ayData[1] = Real();
  try {
    // The four doubles came from Reals, so these are exact.
    xData[1] = Real::Round(x0);
    yData[1] = Real::Round(y0);
    vxData[1] = Real::Round(vx0);
    vyData[1] = Real::Round(vy0);
  } catch (const platform::RealRangeError&) {
    return false;
  }
  Real ax, ay;
  if (!AccelerationsAt(xData[1], yData[1], vxData[1], vyData[1], tData[1], fx, fy, ax, ay)) {
    return false;
  }
  axData[1] = ax;
  ayData[1] = ay;
  return true;
}

bool AnotherProjectileFollows() { return projectileIndex < numProjectiles; }

bool AdvanceStartPoint() {
  Real y, Fx, Fy, ax, ay;
  try {
    const Ext spacing = (static_cast<Ext>(y0) * 2) / static_cast<Ext>(numProjectiles - 1);
    y = Real::Round(yData[1].wide() - spacing);
  } catch (const platform::RealRangeError&) {
    return false;
  }
  if (!AccelerationsAt(xData[1], y, vxData[1], vyData[1], tData[1], Fx, Fy, ax, ay)) {
    return false;
  }
  yData[1] = y;
  fx = Fx;
  fy = Fy;
  axData[1] = ax;
  ayData[1] = ay;
  return true;
}

}  // namespace sim
