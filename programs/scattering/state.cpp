// DESCRIPTION: storage of the simulation's module state.
#include "scattering/state.h"

namespace scattering {

DataVector tData, xData, yData, vxData, vyData, axData, ayData;

std::int16_t caseNumber = 0;
Real mass;
std::int16_t numProjectiles = 0;
Real dt;
double x0 = 0.0, y0 = 0.0, vx0 = 0.0, vy0 = 0.0;

Real fx, fy;
std::int16_t stepIndex = 0;
std::int16_t projectileIndex = 0;

void ResetState() {
  // Whole tables are replaced, not just element 1: a projectile that could not be integrated
  // writes element 1 alone, so values left in the later elements would otherwise show through
  // after a reset.
  for (DataVector* table : {&tData, &xData, &yData, &vxData, &vyData, &axData, &ayData}) {
    *table = DataVector{};
  }
  caseNumber = 0;
  mass = Real();
  numProjectiles = 0;
  dt = Real();
  x0 = y0 = vx0 = vy0 = 0.0;
  fx = fy = Real();
  stepIndex = 0;
  projectileIndex = 0;
}

}  // namespace scattering
