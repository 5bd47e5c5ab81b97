// The simulation's tests start from the program's initial state, with the extended arithmetic
// the results depend on, and set the parameters they need.
#pragma once

#include <gtest/gtest.h>

#include "platform/real.h"
#include "scattering/reset.h"
#include "physics/extended_exp.h"
#include "scattering/state.h"
#include "support/extended_print.h"

using platform::operator""_ext;

namespace sim_testing {

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetExtendedPrecision();
    sim::ResetSimulation();
  }
  void TearDown() override { sim::ResetSimulation(); }

  static void UseDefaults();
};

// The parameter screen's defaults: case 1, 1 kg, 5 projectiles, dt 0.15 s, start at (-10, 2)
// with velocity (2, 0).
inline void UseDefaultParameters() {
  sim::caseNumber = 1;
  sim::mass = platform::Real::FromInt(1);
  sim::numProjectiles = 5;
  sim::dt = platform::Real::Round(0.15_ext);
  sim::x0 = -10;
  sim::y0 = 2;
  sim::vx0 = 2;
  sim::vy0 = 0;
}

inline void SimTest::UseDefaults() { UseDefaultParameters(); }

using platform::formula::R;

}  // namespace sim_testing
