// What the Driven Oscillator's sessions (tests/replays) show beyond their logs and golden
// pictures: the menu, the switches, the forms on EGA, Hercules and CGA, a refused field; and
// the input whose state a reset takes back.
#include <set>
#include <string>

#include "e2e/session.h"

namespace e2e {
namespace {

// The form on a screen of this height (EGA, Hercules), whose port shows rows 1 to 13 (it ends
// at pixel row 314 or 312): the 2 typed into v0 on row 12 (from pixel column 186) and the drive
// switch on row 13 (around pixel 252, 289) show what was typed, and Enter plots.
void ExpectEveryRowShown(const Replayed& run, const std::string& adapter, int height) {
  // The adapter name picks the files of its own session: "ega" reads oscillator_ega_form.png,
  // ega_typed.png and oscillator_ega_plot.png.
  const platform::Framebuffer form = run.Snap("oscillator_" + adapter + "_form.png");
  // The pixel limits below hold only for a screen of this height, so another height ends the
  // helper here.
  ASSERT_EQ(form.height, height);
  const platform::Framebuffer typed = run.Snap(adapter + "_typed.png");
  const Area changed = ChangedArea(typed, form);
  // One rectangle (left, top, right, bottom) spans both edits, so these limits alone don't show
  // that each row changed. The next two checks tie its top edge to row 12 and its bottom edge to
  // row 13.
  EXPECT_TRUE(changed.Within(186, 256, 268, 300)) << changed;
  EXPECT_LE(changed.y1, 275) << "v0 on row 12 shows the 2: " << changed;
  EXPECT_GE(changed.y2, 285) << "the drive switch on row 13 shows it on: " << changed;
  // The top bar is left out, because its text could differ even if the form were still showing
  // below it.
  EXPECT_NE(DifferenceBelowBar(run.Snap("oscillator_" + adapter + "_plot.png"), form), "same");
}

// [doc:session-check]
const Registration kChecks{
    "oscillator",
    {{
         {"oscillator_plot",
          [](const Replayed& run) {
            EXPECT_EQ(ThreeItemMenuSelection(run.Snap("oscillator_plot.png")), 1)
                << "the menu starts on New Data";
          }},
         // [/doc]
         {"oscillator_switches",
          [](const Replayed& run) {
            EXPECT_EQ(
                Difference(run.Snap("switches_clicked.png"), run.Golden("oscillator_form.png")),
                "same")
                << "the two clicks put both switches back as they started";
            // The form shows only how the switches look; the plot shows what was read from them.
            EXPECT_EQ(Difference(run.Snap("switches_clicked_plot.png"),
                                 run.Golden("oscillator_plot.png")),
                      "same")
                << "and Enter plots the defaults again";
            // Both discs lie on one row, so a single wide, low rectangle holds them; a change in
            // another row would stretch it past the limits.
            Area changed =
                ChangedArea(run.Snap("oscillator_switches.png"), run.Golden("oscillator_form.png"));
            EXPECT_TRUE(changed.Within(100, 286, 264, 314))
                << "only the two switch discs changed: " << changed;
          }},
         {"oscillator_ega", [](const Replayed& run) { ExpectEveryRowShown(run, "ega", 350); }},
         {"oscillator_herc", [](const Replayed& run) { ExpectEveryRowShown(run, "herc", 348); }},
         {"oscillator_cga",
          [](const Replayed& run) {
            const platform::Framebuffer plot = run.Snap("oscillator_cga_plot.png");
            ASSERT_EQ(plot.height, 200);
            // The sets must be equal: a blank screen, with colour 0 alone, fails just as a third
            // colour does.
            EXPECT_EQ(Colours(plot), (std::set<int>{0, 15}));
          }},
         {"oscillator_bad_field",
          [](const Replayed& run) {
            const platform::Framebuffer bad = run.Snap("oscillator_bad_field.png");
            // The k field (row 6, columns 24 to 29: pixels 186 to 234, rows 149 to 168) shows
            // the x; the rest of the form is as it started.
            ExpectRefusedField(bad, run.Golden("oscillator_form.png"), {186, 149, 234, 168},
                               "the x");
            const platform::Framebuffer mended = run.Snap("bad_field_mended.png");
            // The last two arguments are the first and last pixel rows compared: 0 to 20 is the
            // top bar.
            EXPECT_EQ(Difference(mended, bad, 0, 20), "same") << "the reason stays while mending";
            const Area typed = ChangedArea(mended, bad);
            // A rectangle whose left edge is past its right edge holds no pixel, so this asks
            // whether anything changed before the next check asks where.
            EXPECT_LE(typed.x1, typed.x2) << "the 5 shows";
            EXPECT_TRUE(typed.Within(186, 149, 234, 168)) << "the 5 went into k: " << typed;
            // With the default mass of 1 kg, k from 4 to 5 N/m moves w0 = sqrt(k / m) from 2 to
            // about 2.24 rad/s, so the curves must differ.
            EXPECT_NE(DifferenceBelowBar(run.Snap("bad_field_plot.png"),
                                         run.Golden("oscillator_plot.png")),
                      "same")
                << "k = 5 plots another motion";
            EXPECT_EQ(ThreeItemMenuSelection(run.Snap("bad_field_plot.png")), 1);
          }},
         {"oscillator_menu_keys",
          [](const Replayed& run) {
            struct Shown {
              const char* snap;
              int selected;
            };
            // Buttons count from 1, and 0 stands for a picture without a selected button, as under
            // the banner or on the form. The selection goes round at both ends: on from 3 to 1,
            // back from 1 to 3.
            const Shown shown[] = {
                {"keys_right.png", 2},        {"keys_right_right.png", 3},
                {"keys_wrap.png", 1},         {"keys_left_wrap.png", 3},
                {"keys_space.png", 1},        {"oscillator_phase.png", 2},
                {"oscillator_banner.png", 0}, {"keys_after_banner.png", 2},
                {"keys_time.png", 2},         {"keys_new_data.png", 0},
            };
            for (const Shown& s : shown) {
              EXPECT_EQ(ThreeItemMenuSelection(run.Snap(s.snap)), s.selected) << s.snap;
            }
            const platform::Framebuffer plot = run.Golden("oscillator_plot.png");
            for (const char* moved : {"keys_right.png", "keys_wrap.png", "keys_space.png"}) {
              EXPECT_EQ(DifferenceBelowBar(run.Snap(moved), plot), "same")
                  << moved << ": moving the selection changes only the menu";
            }
            const platform::Framebuffer phase = run.Golden("oscillator_phase.png");
            // This compares the two reference pictures themselves: if they were alike, matching
            // either one below would not tell which plot is showing.
            EXPECT_NE(DifferenceBelowBar(phase, plot), "same") << "P shows the phase plot";
            // Comparing from pixel row 21 down skips the bar, where the banner stands in place of
            // the menu.
            EXPECT_EQ(Difference(run.Snap("oscillator_banner.png"), phase, 21), "same")
                << "the banner changes only the top bar";
            EXPECT_EQ(Difference(run.Snap("keys_after_banner.png"), phase), "same")
                << "after one key the menu is back as it was";
            // The bar can't be compared here: the selection is on 2, while the reference plot was
            // taken with it on 1.
            EXPECT_EQ(DifferenceBelowBar(run.Snap("keys_time.png"), plot), "same")
                << "T: the time plot again";
            // The whole picture is compared, bar included, so a leftover menu button would show up
            // as a difference.
            EXPECT_EQ(Difference(run.Snap("keys_new_data.png"), run.Golden("oscillator_form.png")),
                      "same")
                << "N: the form again, plots and menu cleared";
          }},
         {"oscillator_menu_clicks",
          [](const Replayed& run) {
            // With the bar included, this also shows that a missed click leaves the selection on
            // 1.
            EXPECT_EQ(Difference(run.Snap("clicks_missed.png"), run.Golden("oscillator_plot.png")),
                      "same")
                << "clicks outside the buttons change nothing";
            EXPECT_EQ(Difference(run.Snap("clicks_phase.png"), run.Golden("oscillator_phase.png")),
                      "same")
                << "released over Phase plot";
            platform::Framebuffer time = run.Snap("clicks_time.png");
            EXPECT_EQ(ThreeItemMenuSelection(time), 2);
            // As after the T key, the selection is on 2 and not on 1, so only the part below the
            // bar can match.
            EXPECT_EQ(DifferenceBelowBar(time, run.Golden("oscillator_plot.png")), "same")
                << "released over Time plot";
          }},
     },
     // it would start on the phase plot
     "key Enter\nkey p\n"}};

}  // namespace
}  // namespace e2e
