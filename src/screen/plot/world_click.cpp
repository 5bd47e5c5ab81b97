// DESCRIPTION: ScreenToWorld and ReadWorldClick.
#include "screen/plot/world_click.h"

#include <algorithm>

#include "platform/services.h"
#include "screen/plot/viewport.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"

namespace plot {

using platform::Real;

// Finds which viewport a screen pixel falls in and what world point it stands for. ReadWorldClick
// polls the mouse and keyboard, then hands the pixel of the release to ScreenToWorld. That one
// picks the viewport, makes it current just long enough for PixelToWorld, and writes its outputs
// only on success.
bool ScreenToWorld(std::int16_t x, std::int16_t y, std::int16_t& vNum, Real& wx, Real& wy) {
  std::int16_t found = -1;
  for (std::int16_t n = 0; n <= kMaxViewport; ++n) {
    if (ScaleOfViewport(n) < 0) continue;
    const ViewportEntry& v = ViewportTable[static_cast<std::size_t>(n)];
    const bool inside = x >= std::min(v.x1, v.x2) && x <= std::max(v.x1, v.x2) &&
                        y >= std::min(v.y1, v.y2) && y <= std::max(v.y1, v.y2);
    // The strict comparison keeps the lower number when two viewports tie. Testing found < 0 first
    // keeps -1 from reaching ViewportDrawnAt.
    if (inside && (found < 0 || ViewportDrawnAt(n) > ViewportDrawnAt(found))) found = n;
  }
  if (found < 0) return false;
  const ViewportEntry& v = ViewportTable[static_cast<std::size_t>(found)];
  ui::DisplaySettings& display = ui::Display;
  const std::int16_t viewport = display.CurrentViewport, scale = display.CurrentScale;
  display.CurrentViewport = found;
  display.CurrentScale = ScaleOfViewport(found);
  Real px, py;
  const bool mapped = PixelToWorld(static_cast<std::int16_t>(x - v.x1),
                                   static_cast<std::int16_t>(y - v.y1), px, py);
  // Restored before mapped is tested, so a failed mapping leaves the caller's settings intact too.
  display.CurrentViewport = viewport;
  display.CurrentScale = scale;
  if (!mapped) return false;
  vNum = found;
  wx = px;
  wy = py;
  return true;
}

bool ReadWorldClick(std::int16_t& vNum, Real& wx, Real& wy) {
  const bool mouse = ui::Display.MouseActive;
  if (mouse) ui::MouseShow();
  bool held = false;
  std::int16_t x = 0, y = 0;
  bool clicked = false;
  for (;;) {
    // Tested before the mouse, so a key already waiting ends the wait at once, even if a button
    // was released meanwhile.
    if (platform::KeyPressed()) break;
    if (!mouse) continue;
    std::int16_t buttons = 0;
    ui::MouseState(x, y, buttons);
    if (buttons != 0) {
      held = true;
    } else if (held) {
      clicked = true;
      break;
    }
  }
  if (mouse) ui::MouseHide();
  return clicked && ScreenToWorld(x, y, vNum, wx, wy);
}

}  // namespace plot
