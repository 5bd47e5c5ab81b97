// Scattering Analysis through the replay tool: its measurement CSV (--data), a row a
// projectile of every pass with the values of the measurement itself, and a name that cannot
// be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "e2e/session.h"
#include "platform/real.h"
#include "screen/forms/field_values.h"

namespace e2e {
namespace {

// The analysis program's measurements: a row a projectile of every pass, the values those of the
// measurement itself, written with 17 significant digits; theta and the deflection empty where
// the projectile did not leave, the energy and its drift empty without a potential, the error
// and the trust empty with the check off; the set-up of each row's pass at its end.
TEST(ReplayTool, TheAnalysisDataHoldsOneRowAProjectileOfEveryPass) {
  const fs::path dir = FreshDir("analysis_data");
  // Case 2 with a step cap of 575, then case 4 (no potential) with 3 projectiles and the check
  // off.
  WriteFile(dir / "run.script",
            "date 2026-12-21\nkey Tab 8\ntype 575  \nkey Enter\nkey n\ntype 4\nkey Tab 5\n"
            "type 3 \nkey Tab 7\ntype n\nkey Enter\nkey q\n");
  ToolRun run = RunTool(dir, "--program analysis --data data.csv run.script");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "exit 0\n");
  const std::vector<std::string> lines = Lines(ReadFile(dir / "data.csv"));
  ASSERT_EQ(lines.size(), 1u + 50u + 3u);
  EXPECT_EQ(lines[0],
            "pass,projectile,b,theta,left,steps,energy,energy_drift,deflection,theta_error,"
            "trusted,case,mass,speed,dt");
  platform::SetExtendedPrecision();
  const auto number = [](platform::Real value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value.value());
    return std::string(text);
  };
  const auto read = [](const char* text) {
    platform::Real value;
    EXPECT_TRUE(forms::TextToReal(text, value));
    return value;
  };
  analysis::Parameters p;
  p.caseNumber = 2;
  p.mass = read("1");
  p.speed = read("5");
  p.bMin = read("0.5");
  p.bMax = read("10");
  p.count = 50;
  p.dt = read("0.005");
  p.xStart = read("-15");
  p.stepCap = 575;
  p.tolerance = read("0.1");
  p.binWidth = read("5");
  p.check = true;
  int capped = 0;
  for (int j = 1; j <= 53; ++j) {
    const bool second = j > 50;
    if (second) {
      p.caseNumber = 4;
      p.count = 3;  // the step cap stays at 575: the form keeps what was typed
      p.check = false;
    }
    const int projectile = second ? j - 50 : j;
    const analysis::Result r = analysis::MeasureProjectile(
        p, analysis::ImpactParameter(p.bMin, p.bMax, projectile, p.count));
    std::string expected = std::to_string(second ? 2 : 1) + "," + std::to_string(projectile) + "," +
                           number(r.b) + "," + (r.left ? number(r.theta) : "") + "," +
                           (r.left ? "1" : "0") + "," + std::to_string(r.steps) + ",";
    expected += r.hasEnergy ? number(r.energy) : "";
    expected += ",";
    expected += r.hasDrift ? number(r.drift) : "";
    expected += ",";
    expected += r.left ? number(r.deflection) : "";
    expected += ",";
    if (!second) {
      expected += r.hasError ? number(r.error) : "";
      expected += r.trust == analysis::Trust::kTrusted ? ",1," : ",0,";
    } else {
      expected += ",,";
    }
    expected += std::to_string(p.caseNumber) + ",1,5," + number(p.dt);
    EXPECT_EQ(lines[static_cast<std::size_t>(j)], expected);
    EXPECT_EQ(r.hasEnergy, !second) << "case 2 has a potential, case 4 none";
    if (!r.left) {
      ++capped;
      EXPECT_EQ(r.steps, 575);
      EXPECT_EQ(r.trust, second ? analysis::Trust::kUnchecked : analysis::Trust::kUntrusted);
    }
  }
  EXPECT_GT(capped, 0) << "the cap held some projectiles back";

  // A name that cannot be written: one line, status 2, nothing left behind.
  fs::create_directory(dir / "folder");
  run = RunTool(dir, "--program analysis --data folder run.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write folder"), std::string::npos) << run.err;
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
