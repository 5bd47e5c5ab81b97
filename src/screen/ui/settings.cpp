// DESCRIPTION: the display settings in force, their reset and the adapter overrides.
#include "screen/ui/settings.h"

#include "platform/graph.h"

namespace ui {

DisplaySettings Display;

void ResetSettings() { Display = DisplaySettings{}; }

void ApplyAdapterOverrides() {
  // Assignments, not adjustments: every start-up sets the same values again.
  if (Display.GraphDriver == platform::kCGA) {
    Display.GraphMode = 4;
    Display.ViewportBackColor = 0;
    Display.ButtonColor = 0;
    Display.ButtonTextColor = 15;
    Display.RowHeight = 9;
    Display.BlinkDelay = 500;
  }
  if (Display.GraphDriver == platform::kMCGA) {
    Display.ViewportBackColor = 0;
    Display.ButtonColor = 0;
    Display.ButtonTextColor = 15;
    Display.RowHeight = 9;
    Display.BlinkDelay = 500;
  }
  if (Display.GraphDriver == platform::kEGA64) {
    Display.RowHeight = 9;
    Display.BlinkDelay = 500;
  }
}

}  // namespace ui
