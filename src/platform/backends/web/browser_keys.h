// A browser's key events (KeyboardEvent's key and code) named as the PC keyboard knows them
// (see common/pc_keyboard.h). Pure translation; no browser needed.
//   key is what the key means in the keyboard's layout ("a", "Enter", "ArrowUp", "Home" on the
//   keypad without Num Lock), code where it lies ("KeyA", "Numpad7").
#pragma once

#include <string_view>

#include "platform/backends/common/pc_keyboard.h"

namespace platform {

struct BrowserKeyEvent {
  std::string_view key;
  std::string_view code;
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool altGraph = false;  // the right Alt key is held (AltGr: it types characters)
  bool repeat = false;
};

struct BrowserKeyResult {
  KeyPress press;      // codes for the key buffer, or a full-screen toggle
  int typedCode = -1;  // the character typed, for the key buffer; -1: none
  // The program takes the press (the browser's own action for it is withheld).
  bool Taken() const { return press.count > 0 || press.toggleFullScreen || typedCode >= 0; }
};

BrowserKeyResult TranslateBrowserKey(const BrowserKeyEvent& event);

}  // namespace platform
