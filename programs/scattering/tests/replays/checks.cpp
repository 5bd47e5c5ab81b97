// What the 2D Scattering Program's sessions (tests/replays) show beyond their logs and golden
// pictures: the beam's start points and entries in the trajectories and the picture, the menu,
// the editor's keys, the adapters; and the input whose state a reset takes back.
#include <set>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/real.h"

using platform::operator""_ext;

namespace e2e {
namespace {

// The table is read again on each call, so a check that needs it more than once can keep the
// vector, as editor_keys does with its points.
std::vector<Point> Trajectories(const Replayed& run) {
  return ReadTrajectories(run.Data("trajectories"));
}

// Start points (i = 1) of the projectiles of the first pass, in order.
std::vector<Point> StartPoints(const std::vector<Point>& points) {
  // Rows are taken in file order, so index k belongs to projectile k + 1 as long as the
  // projectiles were written in turn. Points of a second pass are left out; a check that wants
  // them filters for pass 2 itself.
  std::vector<Point> starts;
  for (const Point& p : points) {
    if (p.pass == 1 && p.i == 1) starts.push_back(p);
  }
  return starts;
}

// Projectiles enter over the bottom edge of viewport 1 at these fractions of its width.
void ExpectEntries(const platform::Framebuffer& picture, const std::vector<double>& fractions) {
  // The dots are found by their colour number, the same 14 that mass_zero looks for when it proves
  // the plot empty.
  constexpr int kYellow = 14;
  std::vector<double> columns = EntryColumns(picture, kYellow, 12);
  // Besides checking the count, this keeps columns[k] below within bounds. A failed ASSERT returns
  // from this function alone, so the check that called it still runs on.
  ASSERT_EQ(columns.size(), fractions.size()) << "yellow dots near the bottom edge";
  for (std::size_t k = 0; k < fractions.size(); ++k) {
    // The expected fractions in these checks follow (y + 10) / 20: y = -2 gives 0.40, y = 0 gives
    // 0.50 and y = 4 gives 0.70. Fraction 0 is the left edge of the plot and 1 the right edge.
    const double expected = kPlotLeft + fractions[k] * (kPlotRight - kPlotLeft);
    EXPECT_NEAR(columns[k], expected, 2.5)
        << "projectile entering at " << fractions[k] * 100 << " % of the width";
  }
}

// Nothing here calls kChecks by name; constructing it hands over the table. Each entry pairs a
// session's name with the check on its results, and the string at the end is the input for the
// reset.
const Registration kChecks{
    "scattering",
    {{
         {"esc_first_screen",
          [](const Replayed& run) {
            // A single row would already mean that a beam had placed its first start point.
            EXPECT_TRUE(Trajectories(run).empty()) << "nothing is integrated or plotted";
          }},
         {"default_beam",
          [](const Replayed& run) {
            // Snap names a picture this session took, Golden a stored reference picture, which may
            // show another session's screen.
            platform::Framebuffer beam = run.Snap("beam.png");
            ASSERT_EQ(beam.width, 640);
            // y = -2 .. 2 from left to right: 40 % to 60 % of the width.
            ExpectEntries(beam, {0.40, 0.45, 0.50, 0.55, 0.60});
            EXPECT_EQ(SelectedMenuItem(beam), 1) << "the menu starts on New Data";
          }},
         {"two_projectiles",
          [](const Replayed& run) {
            // The projectiles run from y0 down to -y0, whereas the entries are listed from left to
            // right, that is by rising y. The first start point, y = 2, is therefore the entry at
            // 0.60.
            std::vector<Point> starts = StartPoints(Trajectories(run));
            ASSERT_EQ(starts.size(), 2u);
            EXPECT_EQ(starts[0].y, 2.0);
            EXPECT_EQ(starts[1].y, -2.0);
            ExpectEntries(run.Snap("two.png"), {0.40, 0.60});
          }},
         {"cga_start",
          [](const Replayed& run) {
            platform::Framebuffer start = run.Snap("cga_start.png");
            EXPECT_EQ(start.width, 640);
            EXPECT_EQ(start.height, 200);
            // The sets must be equal, so a picture of a single colour fails just as one with a
            // third colour does.
            EXPECT_EQ(Colours(start), (std::set<int>{0, 15}));
          }},
         {"cga_beam",
          [](const Replayed& run) {
            platform::Framebuffer beam = run.Snap("cga_beam.png");
            ASSERT_EQ(beam.height, 200);
            EXPECT_EQ(Colours(beam), (std::set<int>{0, 15}));
            // Rows 9 pixels high: buttons centred on row 6, faces black, the selected one white.
            EXPECT_EQ(SelectedButton(beam, 2, 6, 15, 0), 1);
            platform::Framebuffer start = run.Golden("cga_start.png");
            ASSERT_EQ(start.height, 200);
            // The comparison is limited to rows 20 to 179, because the menu buttons around row 6
            // would make the pictures differ even if no plot were drawn.
            EXPECT_NE(Difference(beam, start, 20, 179), "same") << "the plot shows in white";
          }},
         {"new_data",
          [](const Replayed& run) {
            platform::Framebuffer typed = run.Snap("form_typed.png");
            platform::Framebuffer again = run.Snap("form_again.png");
            EXPECT_EQ(Difference(again, typed), "same") << "the second pass shows the typed values";
            // Without this the comparison above would also hold if the typing had changed nothing,
            // since two untouched forms are alike.
            EXPECT_NE(Difference(typed, run.Golden("start.png")), "same");
            platform::Framebuffer first = run.Snap("beam_first.png");
            EXPECT_EQ(Difference(run.Snap("beam_second.png"), first), "same")
                << "the same values give the same beam";
            // Three projectiles with y0 = 4: y = -4, 0, 4.
            ExpectEntries(first, {0.30, 0.50, 0.70});
            std::vector<Point> points = Trajectories(run);
            EXPECT_EQ(points.size(), 2u * 3u * 200u) << "two passes of three projectiles";
          }},
         {"letters_in_field",
          [](const Replayed& run) {
            std::vector<Point> starts = StartPoints(Trajectories(run));
            ASSERT_EQ(starts.size(), 5u) << "the pass goes on with the bad fields read as 0";
            for (const Point& p : starts) {
              EXPECT_EQ(p.x, 0.0) << "x0 read as 0";
              EXPECT_EQ(p.vy, 0.0) << "vy read as 0";
              // vx keeps its default of 2 and serves as the control: a bad field becomes 0 without
              // disturbing its neighbours.
              EXPECT_EQ(p.vx, 2.0);
            }
          }},
         {"case_outside_range",
          [](const Replayed& run) {
            const std::vector<Point> points = Trajectories(run);
            ASSERT_EQ(points.size(), 2u * 5u * 200u) << "case 9, then case 0: every beam is drawn";
            for (const Point& p : points) {
              // ASSERT ends the check at the first wrong point; with EXPECT one fault could be
              // reported for up to 2000 points.
              ASSERT_EQ(p.ax, 0.0) << "no force, pass " << p.pass << " point " << p.i;
              ASSERT_EQ(p.ay, 0.0) << "no force, pass " << p.pass << " point " << p.i;
              ASSERT_EQ(p.vx, 2.0) << "a straight line at the start velocity";
              ASSERT_EQ(p.vy, 0.0) << "a straight line at the start velocity";
            }
            const platform::Framebuffer nine = run.Snap("case_nine.png");
            // Rows 0 to 20 hold the bar. The plots below are not compared, because the default
            // beam is bent by a force and this one is not.
            EXPECT_EQ(Difference(nine, run.Golden("beam.png"), 0, 20), "same")
                << "no report on the bar";
            ExpectEntries(nine, {0.40, 0.45, 0.50, 0.55, 0.60});
          }},
         {"mass_zero",
          [](const Replayed& run) {
            // The start point is recorded before the first step is computed, so it is in the table
            // although the step then fails. No second point and no second projectile follow.
            const std::vector<Point> points = Trajectories(run);
            ASSERT_EQ(points.size(), 1u) << "only the first start point is placed";
            EXPECT_EQ(points[0].x, -10.0);
            EXPECT_EQ(points[0].y, 2.0);
            const platform::Framebuffer plot = run.Snap("mass_zero.png");
            for (int y = kPlotTop; y <= kPlotBottom; ++y) {
              for (int x = kPlotLeft; x <= kPlotRight; ++x) {
                ASSERT_NE(plot.at(x, y), 14)
                    << "a dot at " << x << ", " << y << ": the plot is empty";
              }
            }
            // The report stands beside the menu; after the banner the bar is the menu's alone, as
            // after a pass without a report.
            const platform::Framebuffer plain = run.Golden("beam.png");
            // Just the bar is compared: the plot of beam.png has a beam and this one is empty, so
            // whole pictures would differ with or without a report.
            EXPECT_NE(Difference(plot, plain, 0, 20), "same") << "the overflow report is shown";
            EXPECT_EQ(Difference(run.Snap("mass_zero_after_banner.png"), plain, 0, 20), "same")
                << "the banner wiped the report";
          }},
         {"overwrite_trap",
          [](const Replayed& run) {
            const std::vector<Point> starts = StartPoints(Trajectories(run));
            ASSERT_EQ(starts.size(), 5u);
            // The field holds -10 and the 5 replaces its first character, the minus sign, which
            // leaves 510.
            for (const Point& p : starts) EXPECT_EQ(p.x, 510.0) << "5 over -10 reads 510";
            std::vector<Point> second;
            for (const Point& p : Trajectories(run)) {
              if (p.pass == 2 && p.i == 1) second.push_back(p);
            }
            // In the second pass Del takes out the three characters of 510, so the 5 typed next
            // stands alone.
            ASSERT_EQ(second.size(), 5u);
            for (const Point& p : second) EXPECT_EQ(p.x, 5.0) << "Del three times, then 5";
          }},
         {"ega_blind",
          [](const Replayed& run) {
            const platform::Framebuffer before = run.Snap("ega_x0_before.png");
            EXPECT_EQ(before.height, 350);
            // Whole pictures are compared, so an echo of the typing anywhere on the screen would
            // fail. The start points below then prove that the keys did reach the field.
            EXPECT_EQ(Difference(run.Snap("ega_x0_after.png"), before), "same")
                << "the x0 line lies below the port: typing there shows nothing";
            const std::vector<Point> starts = StartPoints(Trajectories(run));
            ASSERT_EQ(starts.size(), 5u);
            for (const Point& p : starts) EXPECT_EQ(p.x, -5.0) << "what was typed blind is taken";
          }},
         {"menu_keys",
          [](const Replayed& run) {
            struct Shown {
              const char* snap;
              int selected;  // 0: no menu on the top bar
            };
            // The rows build on one another, since the selection carries over from picture to
            // picture. With two items a step in either direction lands on the other one, so 1 and
            // 2 alternate and a key that does nothing repeats the number.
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
            // Given a first row alone, the comparison runs from there to the bottom of the
            // picture. With the line above it splits the screen into the bar, which must change,
            // and the rest, which must not.
            EXPECT_EQ(Difference(banner, menu, 21), "same") << "below the bar nothing changes";
            EXPECT_EQ(Difference(run.Snap("menu_after_banner.png"), menu), "same")
                << "after one key the menu is back as it was";
            // The values were not edited in this session, so the form must equal the first start
            // screen in full; any remnant of plot or menu would show as a difference.
            EXPECT_EQ(Difference(run.Snap("menu_new_data.png"), run.Golden("start.png")), "same")
                << "New Data: the parameter screen again, plot and menu cleared";
          }},
         {"menu_clicks",
          [](const Replayed& run) {
            platform::Framebuffer beam = run.Golden("beam.png");
            platform::Framebuffer missed = run.Snap("clicks_missed.png");
            EXPECT_EQ(SelectedMenuItem(missed), 1);
            EXPECT_EQ(Difference(missed, beam), "same")
                << "clicks outside the zones change nothing";
            EXPECT_EQ(Difference(run.Snap("clicks_new_data.png"), run.Golden("start.png")), "same")
                << "released over New Data";
            platform::Framebuffer second = run.Snap("clicks_second_menu.png");
            EXPECT_EQ(SelectedMenuItem(second), 1) << "the menu starts on the item chosen last";
            // New Data, the item chosen last, is also item 1, where a first menu starts, so the
            // whole picture can be held against beam.png.
            EXPECT_EQ(Difference(second, beam), "same");
          }},
         {"editor_keys",
          [](const Replayed& run) {
            std::vector<Point> points = Trajectories(run);
            std::vector<Point> starts = StartPoints(points);
            ASSERT_EQ(starts.size(), 3u) << "3 typed into the number of projectiles (Down, Down)";
            const double heights[3] = {1.5, 0, -1.5};  // y0 "1x.5 " less the x (Backspace)
            // The values in this loop, such as 1.5 and 1.25, are exact in binary, so they can be
            // compared without a tolerance.
            for (int k = 0; k < 3; ++k) {
              EXPECT_EQ(starts[k].x, -8.0) << "x0 typed after Left at the first character of y0";
              EXPECT_EQ(starts[k].y, heights[k]);
              EXPECT_EQ(starts[k].vx, 1.25) << "vx 1.5 with a space inserted before the 5 (Ins)";
              EXPECT_EQ(starts[k].vy, 1.0) << "vy typed after Up from the first field";
            }
            ASSERT_GE(points.size(), 2u);
            // Point 1 has t = 0, so the time of point 2 is one dt. As 0.1 has no exact binary
            // form, the expected value is rounded to a Real first.
            EXPECT_EQ(points[1].i, 2);
            // The click put the cursor on the 5 of 0.15 and Del took it out: dt = 0.1.
            EXPECT_EQ(points[1].t, platform::Real::Round(0.1_ext).value());
          }},
         {"no_mouse",
          [](const Replayed& run) {
            std::vector<Point> points = Trajectories(run);
            ASSERT_GE(points.size(), 2u);
            // The unchanged time step shows that the click was ignored; the pictures below show
            // where the typed 4 went instead.
            EXPECT_EQ(points[1].t, platform::Real::Round(0.15_ext).value())
                << "the click on dt did not move the cursor there";
            // The 4 went into the case field, whose box spans (162, 129) to (178, 148).
            platform::Framebuffer form = run.Snap("no_mouse_form.png");
            platform::Framebuffer start = run.Golden("start.png");
            // Equal sizes come first, so that a pixel position means the same place in both
            // pictures.
            ASSERT_EQ(form.width, start.width);
            ASSERT_EQ(form.height, start.height);
            Area changed = ChangedArea(form, start);
            // An area with x1 greater than x2 is empty. This line demands that something changed,
            // the next that it lies inside the box of the case field.
            EXPECT_LE(changed.x1, changed.x2) << "the case field shows the 4";
            EXPECT_TRUE(changed.Within(162, 129, 178, 148)) << changed;
          }},
     },
     // the next run's beam would be pass 2
     "key Enter\n"}};

}  // namespace
}  // namespace e2e
