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

namespace e2e {
namespace {

// The analysis program's measurements: a row a projectile of every pass, the values those of the
// measurement itself, written with 17 significant digits; energy empty without a potential.
TEST(ReplayTool, TheAnalysisDataHoldsOneRowAProjectileOfEveryPass) {
  const fs::path dir = FreshDir("analysis_data");
  // Case 2 with a step cap of 575, then case 4 (no potential) with 3 projectiles.
  WriteFile(dir / "run.script",
            "date 2026-12-21\nkey Tab 8\ntype 575  \nkey Enter\nkey n\ntype 4\nkey Tab 5\n"
            "type 3 \nkey Enter\nkey q\n");
  ToolRun run = RunTool(dir, "--program analysis --data data.csv run.script");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "exit 0\n");
  const std::vector<std::string> lines = Lines(ReadFile(dir / "data.csv"));
  ASSERT_EQ(lines.size(), 1u + 50u + 3u);
  EXPECT_EQ(lines[0], "pass,projectile,b,theta,left,steps,energy,energy_drift");
  platform::SetExtendedPrecision();
  analysis::Parameters p;
  p.caseNumber = 2;
  p.mass = platform::Real::FromInt(1);
  p.speed = platform::Real::FromInt(5);
  p.bMin = platform::Real::FromInt(1) / platform::Real::FromInt(5);
  p.bMax = platform::Real::FromInt(10);
  p.count = 50;
  p.dt = platform::Real::FromInt(1) / platform::Real::FromInt(100);
  p.xStart = platform::Real::FromInt(-15);
  p.stepCap = 575;
  int capped = 0;
  for (int j = 1; j <= 53; ++j) {
    const bool second = j > 50;
    if (second) {
      p.caseNumber = 4;
      p.count = 3;  // the step cap stays at 575: the form keeps what was typed
    }
    const int projectile = second ? j - 50 : j;
    const analysis::Result r = analysis::MeasureProjectile(
        p, analysis::ImpactParameter(p.bMin, p.bMax, projectile, p.count));
    char expected[256];
    if (r.hasEnergy) {
      std::snprintf(expected, sizeof expected, "%d,%d,%.17g,%.17g,%d,%ld,%.17g,%.17g",
                    second ? 2 : 1, projectile, r.b.value(), r.theta.value(), r.left ? 1 : 0,
                    r.steps, r.energy.value(), r.drift.value());
    } else {
      std::snprintf(expected, sizeof expected, "%d,%d,%.17g,%.17g,%d,%ld,,", second ? 2 : 1,
                    projectile, r.b.value(), r.theta.value(), r.left ? 1 : 0, r.steps);
    }
    EXPECT_EQ(lines[static_cast<std::size_t>(j)], expected);
    EXPECT_EQ(r.hasEnergy, !second) << "case 2 has a potential, case 4 none";
    if (!r.left) {
      ++capped;
      EXPECT_EQ(r.steps, 575);
      EXPECT_EQ(r.theta, platform::Real()) << "no angle for a projectile that has not left";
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
