// The simulation's tests start from the program's initial state, with the extended arithmetic
// the results depend on, and set the parameters they need.
#pragma once

#include <gtest/gtest.h>

#include "physics/extended_exp.h"
#include "platform/real.h"
#include "scattering/reset.h"
#include "scattering/state.h"
#include "support/extended_print.h"

using platform::operator""_ext;

namespace sim_testing {

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetExtendedPrecision();
    scattering::ResetSimulation();
  }
  void TearDown() override { scattering::ResetSimulation(); }

  static void UseDefaults();
};

// The parameter screen's defaults: case 1, 1 kg, 5 projectiles, dt 0.15 s, start at (-10, 2)
// with velocity (2, 0).
inline void UseDefaultParameters() {
  scattering::caseNumber = 1;
  scattering::mass = platform::Real::FromInt(1);
  scattering::numProjectiles = 5;
  scattering::dt = platform::Real::Round(0.15_ext);
  scattering::x0 = -10;
  scattering::y0 = 2;
  scattering::vx0 = 2;
  scattering::vy0 = 0;
}

inline void SimTest::UseDefaults() { UseDefaultParameters(); }

using platform::formula::R;

}  // namespace sim_testing
