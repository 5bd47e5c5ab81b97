// What the sessions of Projectile with Air Drag (tests/replays) show beyond their logs and
// golden pictures: the animation's frames at their times, growing to the whole flight; the same
// picture drawn at once and after a key in flight; one flight alone; two colours on CGA; a
// refused field.
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "e2e/session.h"

namespace e2e {
namespace {

// The delays the log holds before the line `snap FILE`.
int DelaysBefore(const Replayed& run, const std::string& file) {
  int delays = 0;
  for (const std::string& line : run.output) {
    if (line == "snap " + file) return delays;
    if (line == "delay 40") ++delays;
  }
  ADD_FAILURE() << "no snapshot " << file;
  return -1;
}

// The pixels of this colour in `later` that `earlier` lacks, and the other way round.
struct Growth {
  int gained = 0, lost = 0;
};

Growth GrowthOf(const platform::Framebuffer& earlier, const platform::Framebuffer& later,
                int colour) {
  Growth g;
  for (std::size_t i = 0; i < earlier.pixels.size(); ++i) {
    const bool before = earlier.pixels[i] == colour, after = later.pixels[i] == colour;
    g.gained += after && !before ? 1 : 0;
    g.lost += before && !after ? 1 : 0;
  }
  return g;
}

int Pixels(const platform::Framebuffer& picture, int colour) {
  int count = 0;
  for (std::uint8_t pixel : picture.pixels) count += pixel == colour ? 1 : 0;
  return count;
}

constexpr int kAirColour = 14, kVacuumColour = 11;

const Registration kChecks{
    "drag",
    {{
        {"drag_flight",
         [](const Replayed& run) {
           // A frame every 40 ms of flight, until the ball in vacuum is down after
           // 2 v0 sin(theta) / g: 4.325 s, the 109th frame.
           EXPECT_EQ(DelaysBefore(run, "drag_frame_25.png"), 25) << "1 s into the flight";
           EXPECT_EQ(DelaysBefore(run, "drag_frame_75.png"), 75) << "3 s into the flight";
           const double flight = 2 * 30 * std::sin(3.14159265358979323846 / 4) / 9.81;
           EXPECT_EQ(DelaysBefore(run, "drag_flight.png"),
                     static_cast<int>(std::ceil(flight / 0.04)));
           // The curves grow from frame to frame to the whole flight; in flight the top bar
           // says how to end it, and once down it gives the results.
           const platform::Framebuffer early = run.Snap("drag_frame_25.png"),
                                       late = run.Snap("drag_frame_75.png"),
                                       end = run.Snap("drag_flight.png");
           // What a frame draws of a flight stays in the next but for its ball, an 'o' of
           // at most 8 by 8 pixels, which moves on.
           for (int colour : {kAirColour, kVacuumColour}) {
             for (const auto& [a, b] : {std::pair{&early, &late}, std::pair{&late, &end}}) {
               const Growth g = GrowthOf(*a, *b, colour);
               EXPECT_GT(g.gained, 0) << "colour " << colour << ": the flight goes on";
               EXPECT_LE(g.lost, 64) << "colour " << colour << ": only the ball moved";
             }
           }
           EXPECT_EQ(Difference(early, late, 0, 20), "same") << "the top bar in flight";
           EXPECT_NE(Difference(late, end, 0, 20), "same") << "the results once down";
         }},
        {"drag_still",
         [](const Replayed& run) {
           // Drawn at once: the picture the animation ends on, but for the Animate switch's
           // disc (form line 11, column 28).
           EXPECT_TRUE(ChangedArea(run.Snap("drag_still.png"), run.Golden("drag_flight.png"))
                           .Within(205, 245, 235, 272))
               << ChangedArea(run.Snap("drag_still.png"), run.Golden("drag_flight.png"));
           EXPECT_EQ(DelaysBefore(run, "drag_still.png"), 0) << "no frame, no delay";
         }},
        {"drag_key",
         [](const Replayed& run) {
           EXPECT_EQ(DelaysBefore(run, "drag_key.png"), 10) << "ten frames, then the key";
           EXPECT_EQ(Difference(run.Snap("drag_key.png"), run.Golden("drag_flight.png")), "same")
               << "the key shows the whole flight, as the animation ends on it";
         }},
        {"drag_legend",
         [](const Replayed& run) {
           const platform::Framebuffer alone = run.Snap("drag_legend.png");
           EXPECT_EQ(Colours(alone).count(kAirColour), 0u)
               << "no flight through air, and none in the legend";
           EXPECT_GT(Pixels(alone, kVacuumColour), 0);
         }},
        {"drag_cga",
         [](const Replayed& run) {
           const platform::Framebuffer cga = run.Snap("drag_cga.png");
           ASSERT_EQ(cga.height, 200);
           EXPECT_EQ(Colours(cga), (std::set<int>{0, 15}));
         }},
        {"drag_bad_field",
         [](const Replayed& run) {
           // The v0 field (form row 5, columns 24 to 29: pixels 186 to 234, rows 129 to 148)
           // shows the x; the rest of the form is as it started.
           ExpectRefusedField(run.Snap("drag_bad_field.png"), run.Golden("drag_form.png"),
                              {186, 129, 234, 148}, "the x");
           EXPECT_NE(
               DifferenceBelowBar(run.Snap("bad_field_flight.png"), run.Golden("drag_flight.png")),
               "same")
               << "20 m/s flies another flight";
         }},
    }}};

}  // namespace
}  // namespace e2e
