// Whole sessions of the program, each a script in tests/replays run through the replay tool's
// runner: the standard output compared with NAME.out where the log is the point, snapshots
// compared pixel for pixel with tests/golden, and what a user sees checked in the snapshots
// and the trajectory CSV. With SCATTER2D_UPDATE_GOLDEN=1 the .out and golden files are
// written from the run instead of compared.
#include "replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/real.h"

using platform::operator""_ext;

namespace e2e {
namespace {

bool Updating() {
  const char* value = std::getenv("SCATTER2D_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// What one replayed session left behind.
struct Replayed {
  replay::Result result;
  fs::path dir;  // snapshots and trajectories.csv

  platform::Framebuffer Snap(const std::string& file) const { return LoadPicture(dir / file); }
  std::vector<Point> Trajectories() const { return ReadTrajectories(dir / "trajectories.csv"); }
};

platform::Framebuffer Golden(const std::string& file) { return LoadPicture(GoldenDir() / file); }

struct Session {
  const char* name;                  // tests/replays/NAME.script
  bool compareLog;                   // tests/replays/NAME.out holds the expected output
  std::vector<std::string> goldens;  // snapshots compared with tests/golden/FILE
  std::function<void(const Replayed&)> check;
  const char* program = programs::DefaultProgram();  // what the replay tool runs
};

// The Driven Oscillator's three-item menu as a snapshot shows it: the button whose face is
// white (the others blue), or 0 when the top bar shows no such menu. A caption of ten
// characters fills its button's width, so the face is sampled in the three rows above the
// caption (rows 5 to 7; the box's border is row 4, the caption rows 8 to 15).
int OscillatorMenuItem(const platform::Framebuffer& picture) {
  auto faceIs = [&](int item, int colour) {
    const int x = 90 * item - 50;
    for (int y = 5; y <= 7; ++y) {
      for (int dx = -38; dx <= 38; ++dx) {
        if (picture.at(x + dx, y) != colour) return false;
      }
    }
    return true;
  };
  int selected = 0;
  for (int item = 1; item <= 3; ++item) {
    if (faceIs(item, 15)) {
      if (selected != 0) return 0;
      selected = item;
    } else if (!faceIs(item, 1)) {
      return 0;
    }
  }
  return selected;
}

// Two pictures alike below the top bar (rows 21 on).
std::string DifferenceBelowBar(const platform::Framebuffer& a, const platform::Framebuffer& b) {
  return Difference(a, b, 21);
}

// A form whose field was refused: the bar shows the reason in place of the prompt, and below
// the bar the picture differs from the form only inside the field, where what was typed shows.
void ExpectRefusedField(const platform::Framebuffer& bad, const platform::Framebuffer& form,
                        const Area& field, const std::string& typed) {
  EXPECT_NE(Difference(bad, form, 0, 20), "same") << "the reason replaces the prompt";
  platform::Framebuffer barred = bad;
  std::copy(form.pixels.begin(), form.pixels.begin() + 21 * form.width, barred.pixels.begin());
  const Area changed = ChangedArea(barred, form);
  EXPECT_LE(changed.x1, changed.x2) << typed << " shows";
  EXPECT_TRUE(changed.Within(field.x1, field.y1, field.x2, field.y2)) << changed;
}

// Start points (i = 1) of the projectiles of the first pass, in order.
std::vector<Point> StartPoints(const std::vector<Point>& points) {
  std::vector<Point> starts;
  for (const Point& p : points) {
    if (p.pass == 1 && p.i == 1) starts.push_back(p);
  }
  return starts;
}

// Projectiles enter over the bottom edge of viewport 1 at these fractions of its width.
void ExpectEntries(const platform::Framebuffer& picture, const std::vector<double>& fractions) {
  constexpr int kYellow = 14;
  std::vector<double> columns = EntryColumns(picture, kYellow, 12);
  ASSERT_EQ(columns.size(), fractions.size()) << "yellow dots near the bottom edge";
  for (std::size_t k = 0; k < fractions.size(); ++k) {
    const double expected = kPlotLeft + fractions[k] * (kPlotRight - kPlotLeft);
    EXPECT_NEAR(columns[k], expected, 2.5)
        << "projectile entering at " << fractions[k] * 100 << " % of the width";
  }
}

// Colour numbers that occur in a picture.
std::set<int> Colours(const platform::Framebuffer& picture) {
  return {picture.pixels.begin(), picture.pixels.end()};
}

// The Driven Oscillator's form on a screen of this height (EGA, Hercules), whose port shows
// rows 1 to 13 (it ends at pixel row 314 or 312): the 2 typed into v0 on row 12 (from pixel
// column 186) and the drive switch on row 13 (around pixel 252, 289) show what was typed, and
// Enter plots.
void ExpectEveryRowShown(const Replayed& run, const std::string& adapter, int height) {
  const platform::Framebuffer form = run.Snap("oscillator_" + adapter + "_form.png");
  ASSERT_EQ(form.height, height);
  const platform::Framebuffer typed = run.Snap(adapter + "_typed.png");
  const Area changed = ChangedArea(typed, form);
  EXPECT_TRUE(changed.Within(186, 256, 268, 300)) << changed;
  EXPECT_LE(changed.y1, 275) << "v0 on row 12 shows the 2: " << changed;
  EXPECT_GE(changed.y2, 285) << "the drive switch on row 13 shows it on: " << changed;
  EXPECT_NE(DifferenceBelowBar(run.Snap("oscillator_" + adapter + "_plot.png"), form), "same");
}

const std::vector<Session>& Sessions() {
  static const std::vector<Session> sessions = {
      {"esc_first_screen",
       true,
       {},
       [](const Replayed& run) {
         EXPECT_TRUE(run.Trajectories().empty()) << "nothing is integrated or plotted";
       }},
      {"start_screen", false, {"start.png"}, nullptr},
      {"default_beam",
       false,
       {"beam.png"},
       [](const Replayed& run) {
         platform::Framebuffer beam = run.Snap("beam.png");
         ASSERT_EQ(beam.width, 640);
         // y = -2 .. 2 from left to right: 40 % to 60 % of the width.
         ExpectEntries(beam, {0.40, 0.45, 0.50, 0.55, 0.60});
         EXPECT_EQ(SelectedMenuItem(beam), 1) << "the menu starts on New Data";
       }},
      {"two_projectiles",
       false,
       {},
       [](const Replayed& run) {
         std::vector<Point> starts = StartPoints(run.Trajectories());
         ASSERT_EQ(starts.size(), 2u);
         EXPECT_EQ(starts[0].y, 2.0);
         EXPECT_EQ(starts[1].y, -2.0);
         ExpectEntries(run.Snap("two.png"), {0.40, 0.60});
       }},
      {"cga_start",
       false,
       {"cga_start.png"},
       [](const Replayed& run) {
         platform::Framebuffer start = run.Snap("cga_start.png");
         EXPECT_EQ(start.width, 640);
         EXPECT_EQ(start.height, 200);
         EXPECT_EQ(Colours(start), (std::set<int>{0, 15}));
       }},
      {"cga_beam",
       false,
       {},
       [](const Replayed& run) {
         platform::Framebuffer beam = run.Snap("cga_beam.png");
         ASSERT_EQ(beam.height, 200);
         EXPECT_EQ(Colours(beam), (std::set<int>{0, 15}));
         // Rows 9 pixels high: buttons centred on row 6, faces black, the selected one white.
         EXPECT_EQ(SelectedButton(beam, 2, 6, 15, 0), 1);
         platform::Framebuffer start = Golden("cga_start.png");
         ASSERT_EQ(start.height, 200);
         EXPECT_NE(Difference(beam, start, 20, 179), "same") << "the plot shows in white";
       }},
      {"new_data",
       false,
       {},
       [](const Replayed& run) {
         platform::Framebuffer typed = run.Snap("form_typed.png");
         platform::Framebuffer again = run.Snap("form_again.png");
         EXPECT_EQ(Difference(again, typed), "same") << "the second pass shows the typed values";
         EXPECT_NE(Difference(typed, Golden("start.png")), "same");
         platform::Framebuffer first = run.Snap("beam_first.png");
         EXPECT_EQ(Difference(run.Snap("beam_second.png"), first), "same")
             << "the same values give the same beam";
         // Three projectiles with y0 = 4: y = -4, 0, 4.
         ExpectEntries(first, {0.30, 0.50, 0.70});
         std::vector<Point> points = run.Trajectories();
         EXPECT_EQ(points.size(), 2u * 3u * 200u) << "two passes of three projectiles";
       }},
      {"quit", true, {}, nullptr},
      {"letters_in_field",
       true,
       {},
       [](const Replayed& run) {
         std::vector<Point> starts = StartPoints(run.Trajectories());
         ASSERT_EQ(starts.size(), 5u) << "the pass goes on with the bad fields read as 0";
         for (const Point& p : starts) {
           EXPECT_EQ(p.x, 0.0) << "x0 read as 0";
           EXPECT_EQ(p.vy, 0.0) << "vy read as 0";
           EXPECT_EQ(p.vx, 2.0);
         }
       }},
      {"case_outside_range",
       true,  // no tone: no message
       {},
       [](const Replayed& run) {
         const std::vector<Point> points = run.Trajectories();
         ASSERT_EQ(points.size(), 2u * 5u * 200u) << "case 9, then case 0: every beam is drawn";
         for (const Point& p : points) {
           ASSERT_EQ(p.ax, 0.0) << "no force, pass " << p.pass << " point " << p.i;
           ASSERT_EQ(p.ay, 0.0) << "no force, pass " << p.pass << " point " << p.i;
           ASSERT_EQ(p.vx, 2.0) << "a straight line at the start velocity";
           ASSERT_EQ(p.vy, 0.0) << "a straight line at the start velocity";
         }
         const platform::Framebuffer nine = run.Snap("case_nine.png");
         EXPECT_EQ(Difference(nine, Golden("beam.png"), 0, 20), "same") << "no report on the bar";
         ExpectEntries(nine, {0.40, 0.45, 0.50, 0.55, 0.60});
       }},
      {"mass_zero",
       false,
       {},
       [](const Replayed& run) {
         const std::vector<Point> points = run.Trajectories();
         ASSERT_EQ(points.size(), 1u) << "only the first start point is placed";
         EXPECT_EQ(points[0].x, -10.0);
         EXPECT_EQ(points[0].y, 2.0);
         const platform::Framebuffer plot = run.Snap("mass_zero.png");
         for (int y = kPlotTop; y <= kPlotBottom; ++y) {
           for (int x = kPlotLeft; x <= kPlotRight; ++x) {
             ASSERT_NE(plot.at(x, y), 14) << "a dot at " << x << ", " << y << ": the plot is empty";
           }
         }
         // The report stands beside the menu; after the banner the bar is the menu's alone, as
         // after a pass without a report.
         const platform::Framebuffer plain = Golden("beam.png");
         EXPECT_NE(Difference(plot, plain, 0, 20), "same") << "the overflow report is shown";
         EXPECT_EQ(Difference(run.Snap("mass_zero_after_banner.png"), plain, 0, 20), "same")
             << "the banner wiped the report";
       }},
      {"overwrite_trap",
       false,
       {},
       [](const Replayed& run) {
         const std::vector<Point> starts = StartPoints(run.Trajectories());
         ASSERT_EQ(starts.size(), 5u);
         for (const Point& p : starts) EXPECT_EQ(p.x, 510.0) << "5 over -10 reads 510";
         std::vector<Point> second;
         for (const Point& p : run.Trajectories()) {
           if (p.pass == 2 && p.i == 1) second.push_back(p);
         }
         ASSERT_EQ(second.size(), 5u);
         for (const Point& p : second) EXPECT_EQ(p.x, 5.0) << "Del three times, then 5";
       }},
      {"ega_blind",
       false,
       {},
       [](const Replayed& run) {
         const platform::Framebuffer before = run.Snap("ega_x0_before.png");
         EXPECT_EQ(before.height, 350);
         EXPECT_EQ(Difference(run.Snap("ega_x0_after.png"), before), "same")
             << "the x0 line lies below the port: typing there shows nothing";
         const std::vector<Point> starts = StartPoints(run.Trajectories());
         ASSERT_EQ(starts.size(), 5u);
         for (const Point& p : starts) EXPECT_EQ(p.x, -5.0) << "what was typed blind is taken";
       }},
      {"menu_keys",
       true,
       {},
       [](const Replayed& run) {
         struct Shown {
           const char* snap;
           int selected;  // 0: no menu on the top bar
         };
         const Shown shown[] = {
             {"menu_start.png", 1},     {"menu_right.png", 2},        {"menu_right_wrap.png", 1},
             {"menu_left_wrap.png", 2}, {"menu_esc.png", 2},          {"menu_x.png", 2},
             {"menu_space.png", 1},     {"menu_tab.png", 2},          {"menu_backspace.png", 1},
             {"menu_banner.png", 0},    {"menu_after_banner.png", 1}, {"menu_new_data.png", 0},
         };
         for (const Shown& s : shown) {
           EXPECT_EQ(SelectedMenuItem(run.Snap(s.snap)), s.selected) << s.snap;
         }
         platform::Framebuffer menu = run.Snap("menu_start.png");
         platform::Framebuffer banner = run.Snap("menu_banner.png");
         EXPECT_NE(Difference(banner, menu, 0, 20), "same") << "the banner is on the top bar";
         EXPECT_EQ(Difference(banner, menu, 21), "same") << "below the bar nothing changes";
         EXPECT_EQ(Difference(run.Snap("menu_after_banner.png"), menu), "same")
             << "after one key the menu is back as it was";
         EXPECT_EQ(Difference(run.Snap("menu_new_data.png"), Golden("start.png")), "same")
             << "New Data: the parameter screen again, plot and menu cleared";
       }},
      {"banner_pgdn", true, {}, nullptr},
      {"menu_clicks",
       true,
       {},
       [](const Replayed& run) {
         platform::Framebuffer beam = Golden("beam.png");
         platform::Framebuffer missed = run.Snap("clicks_missed.png");
         EXPECT_EQ(SelectedMenuItem(missed), 1);
         EXPECT_EQ(Difference(missed, beam), "same") << "clicks outside the zones change nothing";
         EXPECT_EQ(Difference(run.Snap("clicks_new_data.png"), Golden("start.png")), "same")
             << "released over New Data";
         platform::Framebuffer second = run.Snap("clicks_second_menu.png");
         EXPECT_EQ(SelectedMenuItem(second), 1) << "the menu starts on the item chosen last";
         EXPECT_EQ(Difference(second, beam), "same");
       }},
      {"editor_keys",
       false,
       {},
       [](const Replayed& run) {
         std::vector<Point> points = run.Trajectories();
         std::vector<Point> starts = StartPoints(points);
         ASSERT_EQ(starts.size(), 3u) << "3 typed into the number of projectiles (Down, Down)";
         const double heights[3] = {1.5, 0, -1.5};  // y0 "1x.5 " less the x (Backspace)
         for (int k = 0; k < 3; ++k) {
           EXPECT_EQ(starts[k].x, -8.0) << "x0 typed after Left at the first character of y0";
           EXPECT_EQ(starts[k].y, heights[k]);
           EXPECT_EQ(starts[k].vx, 1.25) << "vx 1.5 with a space inserted before the 5 (Ins)";
           EXPECT_EQ(starts[k].vy, 1.0) << "vy typed after Up from the first field";
         }
         ASSERT_GE(points.size(), 2u);
         EXPECT_EQ(points[1].i, 2);
         // The click put the cursor on the 5 of 0.15 and Del took it out: dt = 0.1.
         EXPECT_EQ(points[1].t, platform::Real::Round(0.1_ext).value());
       }},
      {"no_mouse",
       true,
       {},
       [](const Replayed& run) {
         std::vector<Point> points = run.Trajectories();
         ASSERT_GE(points.size(), 2u);
         EXPECT_EQ(points[1].t, platform::Real::Round(0.15_ext).value())
             << "the click on dt did not move the cursor there";
         // The 4 went into the case field, whose box spans (162, 129) to (178, 148).
         platform::Framebuffer form = run.Snap("no_mouse_form.png");
         platform::Framebuffer start = Golden("start.png");
         ASSERT_EQ(form.width, start.width);
         ASSERT_EQ(form.height, start.height);
         Area changed = ChangedArea(form, start);
         EXPECT_LE(changed.x1, changed.x2) << "the case field shows the 4";
         EXPECT_TRUE(changed.Within(162, 129, 178, 148)) << changed;
       }},
      {"oscillator_form", true, {"oscillator_form.png"}, nullptr, "oscillator"},
      {"oscillator_plot",
       true,
       {"oscillator_plot.png"},
       [](const Replayed& run) {
         EXPECT_EQ(OscillatorMenuItem(run.Snap("oscillator_plot.png")), 1)
             << "the menu starts on New Data";
       },
       "oscillator"},
      {"oscillator_overflow", true, {"oscillator_overflow.png"}, nullptr, "oscillator"},
      {"oscillator_small_tics", true, {"oscillator_small_tics.png"}, nullptr, "oscillator"},
      {"oscillator_switches",
       true,
       {"oscillator_switches.png", "oscillator_driven.png"},
       [](const Replayed& run) {
         EXPECT_EQ(Difference(run.Snap("switches_clicked.png"), Golden("oscillator_form.png")),
                   "same")
             << "the two clicks put both switches back as they started";
         EXPECT_EQ(Difference(run.Snap("switches_clicked_plot.png"), Golden("oscillator_plot.png")),
                   "same")
             << "and Enter plots the defaults again";
         Area changed =
             ChangedArea(run.Snap("oscillator_switches.png"), Golden("oscillator_form.png"));
         EXPECT_TRUE(changed.Within(100, 286, 264, 314))
             << "only the two switch discs changed: " << changed;
       },
       "oscillator"},
      {"oscillator_ega",
       true,
       {"oscillator_ega_form.png", "oscillator_ega_plot.png"},
       [](const Replayed& run) { ExpectEveryRowShown(run, "ega", 350); },
       "oscillator"},
      {"oscillator_herc",
       true,
       {"oscillator_herc_form.png", "oscillator_herc_plot.png"},
       [](const Replayed& run) { ExpectEveryRowShown(run, "herc", 348); },
       "oscillator"},
      {"oscillator_cga",
       true,
       {"oscillator_cga_plot.png"},
       [](const Replayed& run) {
         const platform::Framebuffer plot = run.Snap("oscillator_cga_plot.png");
         ASSERT_EQ(plot.height, 200);
         EXPECT_EQ(Colours(plot), (std::set<int>{0, 15}));
       },
       "oscillator"},
      {"analysis_rutherford",
       true,
       {"analysis_form.png", "analysis_theta.png", "analysis_rutherford.png", "analysis_path.png"},
       [](const Replayed& run) {
         const platform::Framebuffer theta = run.Snap("analysis_theta.png");
         const platform::Framebuffer cross = run.Snap("analysis_rutherford.png");
         EXPECT_EQ(OscillatorMenuItem(theta), 1) << "the menu starts on New Data";
         EXPECT_EQ(OscillatorMenuItem(cross), 2) << "C chose the second item";
         EXPECT_EQ(Colours(theta).count(12), 0u) << "no Rutherford curve beside theta(b)";
         EXPECT_EQ(Colours(cross).count(12), 1u) << "Rutherford's curve in light red";
         EXPECT_EQ(Colours(cross).count(14), 1u) << "the measured steps in yellow";
         EXPECT_NE(DifferenceBelowBar(run.Snap("analysis_path.png"), cross), "same");
       },
       "analysis"},
      {"analysis_case5",
       true,
       {"analysis_case5_theta.png", "analysis_case5_cross.png"},
       [](const Replayed& run) {
         EXPECT_EQ(Colours(run.Snap("analysis_case5_cross.png")).count(12), 0u)
             << "Rutherford's curve is case 2's alone";
         EXPECT_NE(
             DifferenceBelowBar(run.Snap("analysis_case5_theta.png"), Golden("analysis_theta.png")),
             "same");
       },
       "analysis"},
      {"analysis_bad_field",
       true,  // no tone: the reason is shown without a beep
       {"analysis_bad_field.png", "analysis_bad_field_plot.png"},
       [](const Replayed& run) {
         // Below the bar only the bMax field (row 8, columns 26 to 32: pixels 200 to 255,
         // rows 188 to 207) changed: it shows 0.1.
         ExpectRefusedField(run.Snap("analysis_bad_field.png"), Golden("analysis_form.png"),
                            {200, 188, 255, 207}, "the 0.1");
         EXPECT_EQ(OscillatorMenuItem(run.Snap("analysis_bad_field_plot.png")), 1)
             << "the mended form measured";
       },
       "analysis"},
      {"oscillator_bad_field",
       true,  // no tone: the reason is shown without a beep
       {"oscillator_bad_field.png"},
       [](const Replayed& run) {
         const platform::Framebuffer bad = run.Snap("oscillator_bad_field.png");
         // The k field (row 6, columns 24 to 29: pixels 186 to 234, rows 149 to 168) shows
         // the x; the rest of the form is as it started.
         ExpectRefusedField(bad, Golden("oscillator_form.png"), {186, 149, 234, 168}, "the x");
         const platform::Framebuffer mended = run.Snap("bad_field_mended.png");
         EXPECT_EQ(Difference(mended, bad, 0, 20), "same") << "the reason stays while mending";
         const Area typed = ChangedArea(mended, bad);
         EXPECT_LE(typed.x1, typed.x2) << "the 5 shows";
         EXPECT_TRUE(typed.Within(186, 149, 234, 168)) << "the 5 went into k: " << typed;
         EXPECT_NE(
             DifferenceBelowBar(run.Snap("bad_field_plot.png"), Golden("oscillator_plot.png")),
             "same")
             << "k = 5 plots another motion";
         EXPECT_EQ(OscillatorMenuItem(run.Snap("bad_field_plot.png")), 1);
       },
       "oscillator"},
      {"oscillator_menu_keys",
       true,
       {"oscillator_phase.png", "oscillator_banner.png"},
       [](const Replayed& run) {
         struct Shown {
           const char* snap;
           int selected;
         };
         const Shown shown[] = {
             {"keys_right.png", 2},        {"keys_right_right.png", 3},
             {"keys_wrap.png", 1},         {"keys_left_wrap.png", 3},
             {"keys_space.png", 1},        {"oscillator_phase.png", 2},
             {"oscillator_banner.png", 0}, {"keys_after_banner.png", 2},
             {"keys_time.png", 2},         {"keys_new_data.png", 0},
         };
         for (const Shown& s : shown) {
           EXPECT_EQ(OscillatorMenuItem(run.Snap(s.snap)), s.selected) << s.snap;
         }
         const platform::Framebuffer plot = Golden("oscillator_plot.png");
         for (const char* moved : {"keys_right.png", "keys_wrap.png", "keys_space.png"}) {
           EXPECT_EQ(DifferenceBelowBar(run.Snap(moved), plot), "same")
               << moved << ": moving the selection changes only the menu";
         }
         const platform::Framebuffer phase = Golden("oscillator_phase.png");
         EXPECT_NE(DifferenceBelowBar(phase, plot), "same") << "P shows the phase plot";
         EXPECT_EQ(Difference(run.Snap("oscillator_banner.png"), phase, 21), "same")
             << "the banner changes only the top bar";
         EXPECT_EQ(Difference(run.Snap("keys_after_banner.png"), phase), "same")
             << "after one key the menu is back as it was";
         EXPECT_EQ(DifferenceBelowBar(run.Snap("keys_time.png"), plot), "same")
             << "T: the time plot again";
         EXPECT_EQ(Difference(run.Snap("keys_new_data.png"), Golden("oscillator_form.png")), "same")
             << "N: the form again, plots and menu cleared";
       },
       "oscillator"},
      {"oscillator_menu_clicks",
       true,
       {},
       [](const Replayed& run) {
         EXPECT_EQ(Difference(run.Snap("clicks_missed.png"), Golden("oscillator_plot.png")), "same")
             << "clicks outside the buttons change nothing";
         EXPECT_EQ(Difference(run.Snap("clicks_phase.png"), Golden("oscillator_phase.png")), "same")
             << "released over Phase plot";
         platform::Framebuffer time = run.Snap("clicks_time.png");
         EXPECT_EQ(OscillatorMenuItem(time), 2);
         EXPECT_EQ(DifferenceBelowBar(time, Golden("oscillator_plot.png")), "same")
             << "released over Time plot";
       },
       "oscillator"},
  };
  return sessions;
}

class ReplayTest : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override { platform::SetExtendedPrecision(); }
};

TEST_P(ReplayTest, SessionRunsAsRecorded) {
  const Session& session = GetParam();
  const fs::path script = ReplayDir() / (std::string(session.name) + ".script");
  replay::Script parsed;
  replay::ParseError error;
  ASSERT_TRUE(replay::ParseScript(ReadFile(script), parsed, error))
      << script << " line " << error.line << ": " << error.message;

  Replayed run;
  run.dir = FreshDir(session.name);
  replay::Options options;
  options.program = session.program;
  options.snapDir = run.dir.string();
  // The trajectories are the scattering program's own data.
  if (options.program == programs::DefaultProgram())
    options.dataPaths["trajectories"] = (run.dir / "trajectories.csv").string();
  run.result = replay::Run(parsed, options);

  EXPECT_FALSE(run.result.error.has_value()) << run.result.error.value_or("");
  EXPECT_EQ(run.result.status, 0) << "the program ended before the script did";
  ASSERT_FALSE(run.result.output.empty());
  EXPECT_EQ(run.result.output.back(), "exit 0");

  if (session.compareLog) {
    const fs::path out = ReplayDir() / (std::string(session.name) + ".out");
    std::string text;
    for (const std::string& line : run.result.output) text += line + "\n";
    if (Updating()) {
      WriteFile(out, text);
    } else {
      ASSERT_TRUE(fs::exists(out)) << out;
      EXPECT_EQ(text, ReadFile(out));
    }
  }
  for (const std::string& file : session.goldens) {
    const fs::path snap = run.dir / file;
    ASSERT_TRUE(fs::exists(snap)) << "the session takes " << file;
    if (Updating()) {
      fs::copy_file(snap, GoldenDir() / file, fs::copy_options::overwrite_existing);
    } else {
      EXPECT_EQ(Difference(run.Snap(file), Golden(file)), "same") << file;
    }
  }
  if (session.check) session.check(run);
  if (!HasFailure()) fs::remove_all(run.dir);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayTest, ::testing::ValuesIn(Sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) {
                           return std::string(info.param.name);
                         });

// Every script, log and golden picture in the tree belongs to a session of the table, and
// every script says what it shows and fixes the date.
TEST(ReplayFiles, EveryFileBelongsToASession) {
  std::set<std::string> scripts, logs, goldens;
  for (const Session& s : Sessions()) {
    scripts.insert(std::string(s.name) + ".script");
    if (s.compareLog) logs.insert(std::string(s.name) + ".out");
    goldens.insert(s.goldens.begin(), s.goldens.end());
  }
  std::set<std::string> foundScripts, foundLogs, foundGoldens;
  for (const auto& entry : fs::directory_iterator(ReplayDir())) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".script") {
      foundScripts.insert(file);
      std::vector<std::string> lines = Lines(ReadFile(entry.path()));
      ASSERT_FALSE(lines.empty()) << file;
      EXPECT_EQ(lines[0].rfind("# ", 0), 0u) << file << " begins with what it shows";
      EXPECT_NE(std::find(lines.begin(), lines.end(), "date 2026-12-21"), lines.end()) << file;
    } else if (entry.path().extension() == ".out") {
      foundLogs.insert(file);
    }
  }
  for (const auto& entry : fs::directory_iterator(GoldenDir())) {
    foundGoldens.insert(entry.path().filename().string());
  }
  EXPECT_EQ(foundScripts, scripts);
  EXPECT_EQ(foundLogs, logs);
  EXPECT_EQ(foundGoldens, goldens);
}

}  // namespace
}  // namespace e2e
