// DESCRIPTION: the seven force fields of the scattering program.
#pragma once

#include "platform/real.h"

namespace sim {

// The force on a projectile at (x, y) for the selected caseNumber, in newtons when the mass is
// in kg. x, y, vx, vy and t are exact Real values widened to doubles; no case reads vx, vy or
// t. Every field vanishes outside the square |x| < sqrt(200), |y| < sqrt(200).
void ComputeForce(double x, double y, double vx, double vy, double t, platform::Real& Fx,
                  platform::Real& Fy);

}  // namespace sim
