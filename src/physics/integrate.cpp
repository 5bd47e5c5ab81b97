// DESCRIPTION: the Runge-Kutta integration of one trajectory. Every stored quantity (table
// elements, stage increments, stage states, times, rates) is a Real: each expression is
// evaluated in 80-bit extended precision and rounded to Real once, when it is stored.
#include "physics/integrate.h"

#include "physics/force.h"

namespace physics {

namespace {

using Ext = platform::Extended;

using platform::formula::R;
using platform::formula::W;

// Inlined into the step, where it runs four times: a call would pass its Reals through memory.
[[gnu::always_inline]] inline void Rates(const Body& body, const AxisPair& X, const AxisPair& Y,
                                         Real t, AxisPair& dX, AxisPair& dY) {
  Real Fx, Fy;
  ComputeForce(body.caseNumber, X[1].value(), Y[1].value(), X[2].value(), Y[2].value(), t.value(),
               Fx, Fy);
  // The rate of position is the velocity itself, copied as the Real it already is, so only the
  // acceleration is a new rounding.
  dX[1] = X[2];
  dX[2] = R(W(Fx) / W(body.mass));
  dY[1] = Y[2];
  dY[2] = R(W(Fy) / W(body.mass));
}

}  // namespace

// X and Y arrive as copies, so the caller may name the same pairs as state and as result.
void Derivatives(const Body& body, AxisPair X, AxisPair Y, Real t, AxisPair& dX, AxisPair& dY) {
  Rates(body, X, Y, t, dX, dY);
}

void RungeKuttaStep(const Body& body, Real x, Real y, Real vx, Real vy, Real t, Real dt, Real& xNew,
                    Real& yNew, Real& vxNew, Real& vyNew, Real& tNew, Real& axNew, Real& ayNew) {
  const Ext h = W(dt);
  AxisPair dX, dY;

  // Rounded once and shared by stages 2 and 3, which both sit at the middle of the step.
  const Real th = R(W(t) + h / 2);

  // dX and dY are reused by all four stages, so each stage's increments must be stored before the
  // next call overwrites the rates.
  Rates(body, {x, vx}, {y, vy}, t, dX, dY);
  const Real k1x = R(h * W(dX[1])), k1vx = R(h * W(dX[2]));
  const Real k1y = R(h * W(dY[1])), k1vy = R(h * W(dY[2]));

  // Half of stage 1's increment is added to the start state: x = 1, vx = 2 and dt = 0.5 give k1x =
  // 1 and a midpoint x of 1.5.
  Rates(body, {R(W(x) + W(k1x) / 2), R(W(vx) + W(k1vx) / 2)},
        {R(W(y) + W(k1y) / 2), R(W(vy) + W(k1vy) / 2)}, th, dX, dY);
  const Real k2x = R(h * W(dX[1])), k2vx = R(h * W(dX[2]));
  const Real k2y = R(h * W(dY[1])), k2vy = R(h * W(dY[2]));

  Rates(body, {R(W(x) + W(k2x) / 2), R(W(vx) + W(k2vx) / 2)},
        {R(W(y) + W(k2y) / 2), R(W(vy) + W(k2vy) / 2)}, th, dX, dY);
  const Real k3x = R(h * W(dX[1])), k3vx = R(h * W(dX[2]));
  const Real k3y = R(h * W(dY[1])), k3vy = R(h * W(dY[2]));

  const Real tf = R(W(t) + h);

  Rates(body, {R(W(x) + W(k3x)), R(W(vx) + W(k3vx))}, {R(W(y) + W(k3y)), R(W(vy) + W(k3vy))}, tf,
        dX, dY);
  const Real k4x = R(h * W(dX[1])), k4vx = R(h * W(dX[2]));
  const Real k4y = R(h * W(dY[1])), k4vy = R(h * W(dY[2]));

  // The weights 1/6, 1/3, 1/3, 1/6 add up to 1. The terms are summed from left to right in
  // extended precision; regrouping them can change the last bits of the stored result.
  xNew = R(W(x) + W(k1x) / 6 + W(k2x) / 3 + W(k3x) / 3 + W(k4x) / 6);
  vxNew = R(W(vx) + W(k1vx) / 6 + W(k2vx) / 3 + W(k3vx) / 3 + W(k4vx) / 6);
  yNew = R(W(y) + W(k1y) / 6 + W(k2y) / 3 + W(k3y) / 3 + W(k4y) / 6);
  vyNew = R(W(vy) + W(k1vy) / 6 + W(k2vy) / 3 + W(k3vy) / 3 + W(k4vy) / 6);
  tNew = tf;

  Real Fx, Fy;
  // Stage 4 saw only a predicted end state, so the force is evaluated a fifth time, at the final
  // one.
  ComputeForce(body.caseNumber, xNew.value(), yNew.value(), vxNew.value(), vyNew.value(),
               tNew.value(), Fx, Fy);
  axNew = R(W(Fx) / W(body.mass));
  ayNew = R(W(Fy) / W(body.mass));
}

int IntegrateTrajectory(const Body& body, Real dt, const TrajectoryTables& tables,
                        std::int16_t& step) {
  DataVector &tT = *tables.t, &xT = *tables.x, &yT = *tables.y, &vxT = *tables.vx;
  DataVector &vyT = *tables.vy, &axT = *tables.ax, &ayT = *tables.ay;
  for (step = 2; step <= kTimePoints; ++step) {
    const int i = step;
    // The step writes to locals, so a throw halfway through leaves row i of the tables untouched.
    Real x, y, vx, vy, t, ax, ay;
    try {
      RungeKuttaStep(body, xT[i - 1], yT[i - 1], vxT[i - 1], vyT[i - 1], tT[i - 1], dt, x, y, vx,
                     vy, t, ax, ay);
    } catch (const platform::RealRangeError&) {
      // A throw at i = 50 clears elements 50 to 200 and returns 49, while `step` stays at 50.
      for (int j = i; j <= kTimePoints; ++j) {
        tT[j] = xT[j] = yT[j] = vxT[j] = vyT[j] = axT[j] = ayT[j] = Real();
      }
      return i - 1;
    }
    xT[i] = x;
    yT[i] = y;
    vxT[i] = vx;
    vyT[i] = vy;
    tT[i] = t;
    axT[i] = ax;
    ayT[i] = ay;
  }
  step = kTimePoints;  // the loop leaves it one past the last step
  return kTimePoints;
}

}  // namespace physics
