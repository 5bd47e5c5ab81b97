// DESCRIPTION: the seven force fields of the scattering programs.
#pragma once

#include <cstdint>

#include "platform/real.h"

namespace physics {

// The force on a projectile at (x, y) in field `caseNumber` (1 to 7; any other number selects
// no field: no force), in newtons when the mass is in kg. x, y, vx, vy and t are exact Real
// values widened to doubles; no case reads vx, vy or t. Every field vanishes outside the
// square |x| < sqrt(200), |y| < sqrt(200).
void ComputeForce(std::int16_t caseNumber, double x, double y, double vx, double vy, double t,
                  platform::Real& Fx, platform::Real& Fy);

}  // namespace physics
