// The display settings: initial values, the adapter overrides and the top bar's height.
#include "screen/ui/settings.h"

#include <gtest/gtest.h>

#include "platform/graph.h"
#include "support/fixture.h"

namespace {

using ui::Display;

// Checks the shared ui::Display record that the screen library reads its colours, sizes and
// adapter data from. One test alters a few values and expects ResetSettings to restore the whole
// set; the parameterised one writes a driver and detected mode straight into the record, without
// opening graphics, and expects ApplyAdapterOverrides to fill in the rest.
class SettingsTest : public testing_support::HeadlessTest {};

TEST_F(SettingsTest, InitialValuesAreInForceAfterAReset) {
  // Each value differs from its initial one (20, 15 and false), so the checks below fail if the
  // reset skips them.
  Display.RowHeight = 9;
  Display.TextColor = 3;
  Display.MouseActive = true;
  ui::ResetSettings();
  EXPECT_EQ(Display.GraphDriver, 0);
  EXPECT_EQ(Display.GraphMode, 4);
  EXPECT_FALSE(Display.GraphicsOpen);
  EXPECT_EQ(Display.CharWidth, 8);
  EXPECT_EQ(Display.RowHeight, 20);
  EXPECT_EQ(Display.TextColor, 15);
  EXPECT_EQ(Display.BackColor, 0);
  EXPECT_EQ(Display.FieldTextColor, 15);
  EXPECT_EQ(Display.FieldBackColor, 15);
  EXPECT_EQ(Display.SwitchHighlightColor, 7);
  EXPECT_EQ(Display.BlinkDelay, 1000);
  EXPECT_EQ(Display.BarClearColor, 0);
  EXPECT_EQ(Display.ScreenBackColor, 1);
  EXPECT_EQ(Display.ScreenTextColor, 15);
  EXPECT_EQ(Display.ScreenFieldBackColor, 0);
  EXPECT_EQ(Display.ScreenFieldTextColor, 15);
  EXPECT_EQ(Display.CurrentViewport, 0);
  EXPECT_EQ(Display.TextFont, 0);
  EXPECT_EQ(Display.TextSize, 1);
  EXPECT_EQ(Display.ViewportBackColor, 8);
  EXPECT_EQ(Display.CurrentScale, 0);
  EXPECT_EQ(Display.MenuFont, 0);
  EXPECT_EQ(Display.MenuTextSize, 1);
  EXPECT_EQ(Display.ButtonColor, 1);
  EXPECT_EQ(Display.ButtonTextColor, 15);
  EXPECT_FALSE(Display.MouseActive);
}

struct OverrideCase {
  const char* adapter;
  std::int16_t driver;
  // The mode in force before the overrides; in the table CGA alone has it replaced, from 2 to 4.
  std::int16_t detectedMode;
  // expected afterwards
  std::int16_t mode, viewportBack, button, buttonText, rowHeight, blinkDelay, topBarBottom;
};

// Inherits the fixture's reset, so each case starts from the initial values and one adapter's
// overrides cannot reach the next.
class AdapterOverrides : public SettingsTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(AdapterOverrides, SetTheLowResolutionValues) {
  const OverrideCase& c = GetParam();
  // Colours other than the initial ones show that the overrides assign, not adjust.
  Display.ButtonTextColor = 14;
  Display.GraphDriver = c.driver;
  Display.GraphMode = c.detectedMode;
  ui::ApplyAdapterOverrides();
  // For the other drivers the table's buttonText is not used: the 14 set above has to survive.
  const bool changesButtonText = c.driver == platform::kCGA || c.driver == platform::kMCGA;
  EXPECT_EQ(Display.GraphMode, c.mode);
  EXPECT_EQ(Display.ViewportBackColor, c.viewportBack);
  EXPECT_EQ(Display.ButtonColor, c.button);
  EXPECT_EQ(Display.ButtonTextColor, changesButtonText ? c.buttonText : 14);
  EXPECT_EQ(Display.RowHeight, c.rowHeight);
  EXPECT_EQ(Display.BlinkDelay, c.blinkDelay);
  // Follows from the row height as RowHeight / 2 + 10 in whole numbers: 9 gives 14 and 20 gives
  // 20.
  EXPECT_EQ(ui::TopBarBottom(), c.topBarBottom);
  EXPECT_EQ(Display.GraphDriver, c.driver);

  // Applied again, the same values.
  ui::ApplyAdapterOverrides();
  // An override that scaled or subtracted would move the row height again on this second call.
  EXPECT_EQ(Display.RowHeight, c.rowHeight);
  EXPECT_EQ(Display.GraphMode, c.mode);
}

// EGA64 takes the short rows and the faster blink but keeps the initial colours, while EGA, VGA,
// Hercules and a failed detection keep all the initial values.
INSTANTIATE_TEST_SUITE_P(
    Drivers, AdapterOverrides,
    ::testing::Values(
        // adapter, driver, detected mode -> mode, viewport back, button, button text, row
        // height, blink delay, last top-bar row
        OverrideCase{"CGA", platform::kCGA, 2, 4, 0, 0, 15, 9, 500, 14},
        OverrideCase{"MCGA", platform::kMCGA, 5, 5, 0, 0, 15, 9, 500, 14},
        OverrideCase{"EGA64", platform::kEGA64, 1, 1, 8, 1, 15, 9, 500, 14},
        OverrideCase{"EGA", platform::kEGA, 1, 1, 8, 1, 15, 20, 1000, 20},
        OverrideCase{"VGA", platform::kVGA, 2, 2, 8, 1, 15, 20, 1000, 20},
        OverrideCase{"Hercules", platform::kHercMono, 0, 0, 8, 1, 15, 20, 1000, 20},
        OverrideCase{"failed detection", platform::grNotDetected, 0, 0, 8, 1, 15, 20, 1000, 20}),
    [](const ::testing::TestParamInfo<OverrideCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "failed
      // detection" becomes failed_detection. Names must also be unique within the suite, so a new
      // row needs its own adapter text.
      std::string name = info.param.adapter;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
