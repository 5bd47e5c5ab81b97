// The 2D Scattering Program through the replay tool: its trajectory CSV, the template warnings
// its parameter screen gives on the adapters where lines lie below the port, and the desktop
// icon the build cuts from the picture of its default beam.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/real.h"

using platform::operator""_ext;

namespace e2e {
namespace {

TEST(ReplayTool, TrajectoriesOfTheDefaultBeamAreFiveTimes200Rows) {
  const fs::path dir = FreshDir("trajectories");
  WriteFile(dir / "beam.script", "date 2026-12-21\nkey Enter\nkey q\n");
  ToolRun run = RunTool(dir, "--program scattering --trajectories beam.csv beam.script");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "exit 0\n");
  std::vector<std::string> lines = Lines(ReadFile(dir / "beam.csv"));
  ASSERT_EQ(lines.size(), 1u + 5u * 200u);
  EXPECT_EQ(lines[0], kCsvHeader);
  std::vector<Point> points = ReadTrajectories(dir / "beam.csv");
  ASSERT_EQ(points.size(), 5u * 200u);
  for (std::size_t n = 0; n < points.size(); ++n) {
    EXPECT_EQ(points[n].pass, 1);
    EXPECT_EQ(points[n].projectile, static_cast<int>(n / 200) + 1);
    EXPECT_EQ(points[n].i, static_cast<int>(n % 200) + 1);
  }
  const Point& first = points[0];
  EXPECT_EQ(first.t, 0.0);
  EXPECT_EQ(first.x, -10.0);
  EXPECT_EQ(first.y, 2.0);
  EXPECT_EQ(first.vx, 2.0);
  EXPECT_EQ(first.vy, 0.0);
  // The Gaussian well at (-10, 2): ax = 25 exp(-26), ay = -5 exp(-26).
  EXPECT_NEAR(first.ax, 1.277e-10, 0.001e-10);
  EXPECT_NEAR(first.ay, -2.554e-11, 0.001e-11);
  EXPECT_EQ(lines[1].rfind("1,1,1,0,-10,2,2,0,", 0), 0u) << lines[1];
  // Values are written with 17 significant digits: dt = 0.15 as a Real.
  char dt[32];
  std::snprintf(dt, sizeof dt, "%.17g", platform::Real::Round(0.15_ext).value());
  EXPECT_EQ(lines[2].rfind("1,1,2," + std::string(dt) + ",", 0), 0u) << lines[2];
  // The fifth projectile starts at -y0.
  EXPECT_EQ(points[800].y, -2.0);
  if (!HasFailure()) fs::remove_all(dir);
}

// The desktop icon the build draws: the 256-pixel square of the default beam's plot whose
// top-left corner is (351, 80), beam and frame in it.
TEST(DesktopIcon, IsCutFromThePictureOfTheDefaultBeam) {
  const platform::Framebuffer icon = LoadPicture(SCATTER2D_ICON);
  const platform::Framebuffer beam =
      LoadPicture(fs::path(SCATTER2D_PROGRAM_DIR) / "tests/golden/beam.png");
  ASSERT_EQ(icon.width, 256);
  ASSERT_EQ(icon.height, 256);
  int beamDots = 0;
  for (int row = 0; row < 256; ++row) {
    for (int column = 0; column < 256; ++column) {
      const int color = icon.pixels[static_cast<std::size_t>(row) * 256 + column];
      ASSERT_EQ(color, beam.pixels[static_cast<std::size_t>(80 + row) * beam.width + 351 + column])
          << column << ", " << row;
      beamDots += color == 14;
    }
  }
  EXPECT_GT(beamDots, 100) << "the beam's yellow dots are in the icon";
}

// A template with problems on the adapter a script names is warned of on standard error, one
// line a problem; the run and its log are the same as without.
TEST(ReplayTool, WarnsOfTheProblemsOfATemplateTheProgramParses) {
  const fs::path dir = FreshDir("warnings");
  struct Case {
    const char* adapter;
    const char* program;
    std::vector<std::string> warnings;
  };
  const std::string ega =
      ": this line lies below the InputPort, which shows rows 1 to 13 on this 640x350 screen: "
      "its items are not seen, yet they are edited and read";
  const std::string cga =
      ": this line lies below the InputPort, which shows rows 1 to 17 on this 640x200 screen: "
      "its items are not seen, yet they are edited and read";
  const Case cases[] = {
      {"vga", "scattering", {}},
      {"ega",
       "scattering",
       {"warning: template line 15, column 1" + ega, "warning: template line 16, column 11" + ega,
        "warning: template line 18, column 1" + ega, "warning: template line 19, column 12" + ega}},
      {"cga",
       "scattering",
       {"warning: template line 18, column 1" + cga, "warning: template line 19, column 12" + cga}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " on " + c.adapter);
    WriteFile(dir / "esc.script", std::string("adapter ") + c.adapter + "\nkey Esc\n");
    const ToolRun run = RunTool(dir, std::string("--program ") + c.program + " esc.script");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "exit 0\n");
    EXPECT_EQ(Lines(run.err), c.warnings);
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
