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

// Whether the program reads the press: the page takes only those and leaves every other to
// the browser. The program reads Backspace, Tab, Enter and Esc, the printable characters, the
// arrows, Home, End, PgUp, PgDn, Ins, Del, F1 to F10 and Shift+Tab (as the form's previous
// field); Alt+Enter is the page's full screen. Ctrl and Alt combinations (Ctrl+L, Ctrl+F,
// Alt+letters, Ctrl+Left), F11 and F12 give codes it has no use for, so they stay the
// browser's, as do Ctrl+H, Ctrl+I, Ctrl+M and Ctrl+[ though a PC gave them the codes of
// Backspace, Tab, Enter and Esc.
bool ProgramReadsKey(const BrowserKeyEvent& event, const BrowserKeyResult& result);

// A key by its name in the replay tool's scripts (platform/key_names.h: "Enter", "PgDn", "F1"
// in any case, or one printable character, as "5", "E", "q"), as the same key pressed alone on
// the keyboard gives it: the codes of a key, a character typed. A name it does not know gives
// nothing.
BrowserKeyResult TranslateNamedKey(std::string_view name);

}  // namespace platform
