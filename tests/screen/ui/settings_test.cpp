// The display settings: their reset, the adapter overrides and the top bar's height.
#include "screen/ui/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>

#include "platform/graph.h"
#include "support/fixture.h"

namespace {

using ui::Display;

class SettingsTest : public testing_support::HeadlessTest {};

// Every setting by name, so that a test can change each one and a failure say which differs.
using Settings = ui::DisplaySettings;
const std::pair<const char*, std::int16_t Settings::*> kNumbers[] = {
    {"GraphDriver", &Settings::GraphDriver},
    {"GraphMode", &Settings::GraphMode},
    {"CharWidth", &Settings::CharWidth},
    {"RowHeight", &Settings::RowHeight},
    {"TextColor", &Settings::TextColor},
    {"BackColor", &Settings::BackColor},
    {"FieldTextColor", &Settings::FieldTextColor},
    {"FieldBackColor", &Settings::FieldBackColor},
    {"SwitchHighlightColor", &Settings::SwitchHighlightColor},
    {"BlinkDelay", &Settings::BlinkDelay},
    {"BarClearColor", &Settings::BarClearColor},
    {"ScreenBackColor", &Settings::ScreenBackColor},
    {"ScreenTextColor", &Settings::ScreenTextColor},
    {"ScreenFieldBackColor", &Settings::ScreenFieldBackColor},
    {"ScreenFieldTextColor", &Settings::ScreenFieldTextColor},
    {"CurrentViewport", &Settings::CurrentViewport},
    {"TextFont", &Settings::TextFont},
    {"TextSize", &Settings::TextSize},
    {"ViewportBackColor", &Settings::ViewportBackColor},
    {"CurrentScale", &Settings::CurrentScale},
    {"MenuFont", &Settings::MenuFont},
    {"MenuTextSize", &Settings::MenuTextSize},
    {"ButtonColor", &Settings::ButtonColor},
    {"ButtonTextColor", &Settings::ButtonTextColor},
};
const std::pair<const char*, bool Settings::*> kFlags[] = {
    {"GraphicsOpen", &Settings::GraphicsOpen},
    {"MouseActive", &Settings::MouseActive},
};

}  // namespace

namespace ui {
// The settings as name=value pairs, for the message of a failed comparison.
void PrintTo(const DisplaySettings& settings, std::ostream* os) {
  for (auto [name, number] : kNumbers) *os << name << '=' << settings.*number << ' ';
  for (auto [name, flag] : kFlags) *os << name << '=' << (settings.*flag ? "true" : "false") << ' ';
}
}  // namespace ui

namespace {

// Whatever a program or the library has changed, the reset brings back the values the
// settings are declared with.
TEST_F(SettingsTest, AResetBringsEverySettingBackToItsDeclaredValue) {
  const Settings declared;
  for (auto [name, number] : kNumbers)
    Display.*number = static_cast<std::int16_t>(Display.*number + 1);
  for (auto [name, flag] : kFlags) Display.*flag = !(Display.*flag);
  ASSERT_NE(Display, declared);
  ui::ResetSettings();
  EXPECT_EQ(Display, declared);
}

// The same after a start-up on a low-resolution adapter, whose overrides assign several.
TEST_F(SettingsTest, AResetUndoesTheAdapterOverrides) {
  const Settings declared;
  Display.GraphDriver = platform::kCGA;
  ui::ApplyAdapterOverrides();
  ASSERT_NE(Display, declared);
  ui::ResetSettings();
  EXPECT_EQ(Display, declared);
}

struct OverrideCase {
  const char* adapter;
  std::int16_t driver;
  std::int16_t detectedMode;
  // expected afterwards
  std::int16_t mode, viewportBack, button, buttonText, rowHeight, blinkDelay, topBarBottom;
};

class AdapterOverrides : public SettingsTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(AdapterOverrides, SetTheLowResolutionValues) {
  const OverrideCase& c = GetParam();
  // Colours other than the initial ones show that the overrides assign, not adjust.
  Display.ButtonTextColor = 14;
  Display.GraphDriver = c.driver;
  Display.GraphMode = c.detectedMode;
  ui::ApplyAdapterOverrides();
  const bool changesButtonText = c.driver == platform::kCGA || c.driver == platform::kMCGA;
  EXPECT_EQ(Display.GraphMode, c.mode);
  EXPECT_EQ(Display.ViewportBackColor, c.viewportBack);
  EXPECT_EQ(Display.ButtonColor, c.button);
  EXPECT_EQ(Display.ButtonTextColor, changesButtonText ? c.buttonText : 14);
  EXPECT_EQ(Display.RowHeight, c.rowHeight);
  EXPECT_EQ(Display.BlinkDelay, c.blinkDelay);
  EXPECT_EQ(ui::TopBarBottom(), c.topBarBottom);
  EXPECT_EQ(Display.GraphDriver, c.driver);

  // Applied again, the same values.
  ui::ApplyAdapterOverrides();
  EXPECT_EQ(Display.RowHeight, c.rowHeight);
  EXPECT_EQ(Display.GraphMode, c.mode);
}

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
      std::string name = info.param.adapter;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
