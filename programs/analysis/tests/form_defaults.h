// The analysis form's values as it first shows them, read as the form reads them: the set-up
// the measurement and view tests start from.
#pragma once

#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "platform/real.h"
#include "screen/forms/field_values.h"

namespace analysis_testing {

inline platform::Real Read(const char* text) {
  platform::Real value;
  EXPECT_TRUE(forms::TextToReal(text, value)) << text;
  return value;
}

inline analysis::Parameters Defaults() {
  analysis::Parameters p;
  p.caseNumber = 2;
  p.mass = Read("1");
  p.speed = Read("5");
  p.bMin = Read("0.5");
  p.bMax = Read("10");
  p.count = 50;
  p.dt = Read("0.005");
  p.xStart = Read("-15");
  p.stepCap = 20000;
  p.pathProjectile = 1;
  p.tolerance = Read("0.1");
  p.check = true;
  p.binWidth = Read("5");
  return p;
}

}  // namespace analysis_testing
