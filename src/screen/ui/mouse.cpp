// DESCRIPTION: the optional mouse over the platform's INT 33h-style driver interface.
#include "screen/ui/mouse.h"

#include "platform/services.h"
#include "screen/ui/settings.h"

namespace ui {

namespace {

// One call of the driver with only the function number as input.
platform::MouseRegisters CallDriver(std::uint16_t function) {
  platform::MouseRegisters registers;
  registers.ax = function;
  platform::MouseInterrupt(registers);
  return registers;
}

}  // namespace

bool MouseReset() {
  // A driver answers with a non-zero AX; without one AX comes back unchanged, as 0.
  Display.MouseActive = CallDriver(0).ax != 0;
  return Display.MouseActive;
}

void MouseShow() {
  if (Display.MouseActive) CallDriver(1);
}

void MouseHide() {
  if (Display.MouseActive) CallDriver(2);
}

void MouseState(std::int16_t& x, std::int16_t& y, std::int16_t& buttons) {
  if (!Display.MouseActive) return;
  const platform::MouseRegisters registers = CallDriver(3);
  x = static_cast<std::int16_t>(registers.cx);
  y = static_cast<std::int16_t>(registers.dx);
  buttons = static_cast<std::int16_t>(registers.bx);
}

}  // namespace ui
