// DESCRIPTION: the display settings in force, their reset and the adapter overrides.
#include "screen/ui/settings.h"

#include "platform/graph.h"

namespace ui {

DisplaySettings Display;

void ResetSettings() { Display = DisplaySettings{}; }

void ApplyAdapterOverrides() {
  // Assignments, not adjustments: every start-up sets the same values again.
  const std::int16_t driver = Display.GraphDriver;
  const bool twoColors = driver == platform::kCGA || driver == platform::kMCGA;
  if (driver == platform::kCGA) Display.GraphMode = 4;
  if (twoColors) {
    Display.ViewportBackColor = 0;
    Display.ButtonColor = 0;
    Display.ButtonTextColor = 15;
  }
  if (twoColors || driver == platform::kEGA64) {
    Display.RowHeight = 9;
    Display.BlinkDelay = 500;
  }
}

}  // namespace ui
