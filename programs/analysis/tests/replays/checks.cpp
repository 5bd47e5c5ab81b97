// What Scattering Analysis's sessions (tests/replays) show beyond their logs and golden
// pictures: the views and their curves, a refused field; and the input whose state a reset
// takes back.
#include <string>

#include "e2e/session.h"

namespace e2e {
namespace {

const Registration kChecks{
    "analysis",
    {{
         {"analysis_rutherford",
          [](const Replayed& run) {
            const platform::Framebuffer theta = run.Snap("analysis_theta.png");
            const platform::Framebuffer cross = run.Snap("analysis_rutherford.png");
            EXPECT_EQ(ThreeItemMenuSelection(theta), 1) << "the menu starts on New Data";
            EXPECT_EQ(ThreeItemMenuSelection(cross), 2) << "C chose the second item";
            EXPECT_EQ(Colours(theta).count(12), 0u) << "no Rutherford curve beside theta(b)";
            EXPECT_EQ(Colours(cross).count(12), 1u) << "Rutherford's curve in light red";
            EXPECT_EQ(Colours(cross).count(14), 1u) << "the measured steps in yellow";
            EXPECT_NE(DifferenceBelowBar(run.Snap("analysis_path.png"), cross), "same");
          }},
         {"analysis_case5",
          [](const Replayed& run) {
            EXPECT_EQ(Colours(run.Snap("analysis_case5_cross.png")).count(12), 0u)
                << "Rutherford's curve is case 2's alone";
            EXPECT_NE(DifferenceBelowBar(run.Snap("analysis_case5_theta.png"),
                                         run.Golden("analysis_theta.png")),
                      "same");
          }},
         {"analysis_bad_field",
          [](const Replayed& run) {
            // Below the bar only the bMax field (row 8, columns 26 to 32: pixels 200 to 255,
            // rows 188 to 207) changed: it shows 0.1.
            ExpectRefusedField(run.Snap("analysis_bad_field.png"), run.Golden("analysis_form.png"),
                               {200, 188, 255, 207}, "the 0.1");
            EXPECT_EQ(ThreeItemMenuSelection(run.Snap("analysis_bad_field_plot.png")), 1)
                << "the mended form measured";
          }},
     },
     // the next run's measurements would be pass 2
     "type 2\nkey Enter\n"}};

}  // namespace
}  // namespace e2e
