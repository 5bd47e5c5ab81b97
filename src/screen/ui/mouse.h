// The optional mouse, over the platform's mouse driver. Every routine but MouseReset does
// nothing while Display.MouseActive is false, so the keyboard alone always works.
#pragma once

#include <cstdint>

namespace ui {

bool MouseReset();  // driver function 0; sets Display.MouseActive to whether a driver answered
void MouseShow();   // function 1; shows and hides nest
void MouseHide();   // function 2
// function 3: pointer column x, row y (whole-screen pixels), buttons held (0 = none); the
// outputs are left untouched when no mouse is active
void MouseState(std::int16_t& x, std::int16_t& y, std::int16_t& buttons);

}  // namespace ui
