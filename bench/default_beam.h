// The parameter screen's defaults for the benchmarks: 1 kg, 5 projectiles, dt 0.15 s, start at
// (-10, 2) with velocity (2, 0), in the case asked for. Included by the simulation's copy with
// the software type too (its namespaces renamed), hence the internal linkage.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "scattering/reset.h"
#include "scattering/state.h"

namespace {

inline void SetDefaultBeam(int caseNumber) {
  scattering::caseNumber = static_cast<std::int16_t>(caseNumber);
  scattering::mass = platform::Real::FromInt(1);
  scattering::numProjectiles = 5;
  scattering::dt = platform::Real::Round(platform::ExtendedFromDecimal("0.15"));
  scattering::x0 = -10;
  scattering::y0 = 2;
  scattering::vx0 = 2;
  scattering::vy0 = 0;
}

// The simulation as at start-up, in extended precision, with the defaults in that case.
inline void UseDefaults(int caseNumber) {
  platform::SetExtendedPrecision();
  scattering::ResetSimulation();
  SetDefaultBeam(caseNumber);
}

}  // namespace
