// The keyboard of a PC as the program knows it: what a key press puts into the BIOS key
// buffer, for any backend. A backend names the key pressed (by what it means in the keyboard's
// layout, not by its place) and the modifiers held; typed characters arrive apart, as text.
//   printable characters arrive as text, in the keyboard's layout; Enter 13, Esc 27,
//   Backspace 8, Tab 9; extended keys as 0 and the scan code (F1-F10 59-68, F11 133,
//   F12 134, Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82,
//   Del 83, the keypad's navigation keys likewise with Num Lock off, and their Shift, Ctrl
//   and Alt forms); Alt+letter 0 and the letter's scan code; Ctrl+letter 1-26.
//   Alt+Enter and PrintScreen are window controls: they put nothing into the buffer.
// Pure translation; no window needed.
#pragma once

#include <cstdint>

namespace platform {

enum class PcKey {
  kOther,  // a key with no code of its own (its text, if any, still arrives)
  kEnter,
  kKeypadEnter,
  kEscape,
  kBackspace,
  kTab,
  kFunction,  // F1 to F12: number 1 to 12
  kHome,
  kUp,
  kPageUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPageDown,
  kInsert,
  kDelete,
  kKeypadDigit,   // the keypad's 0 to 9: number 0 to 9
  kKeypadPeriod,  // the keypad's decimal point
  kLetter,        // a to z as the layout has them: number 0 (a) to 25 (z)
  kDigit,         // the top row's 0 to 9: number 0 to 9
  kMinus,
  kEquals,
  kLeftBracket,
  kBackslash,
  kRightBracket,
  kPrintScreen,
};

struct PcKeyName {
  PcKey key = PcKey::kOther;
  int number = 0;  // for kFunction, kKeypadDigit, kLetter, kDigit
};

struct PcModifiers {
  bool shift = false;
  bool ctrl = false;
  bool leftAlt = false;  // makes Alt combinations
  bool anyAlt = false;   // either Alt key (the right one is AltGr on many layouts)
  bool numLock = false;
};

struct KeyPress {
  std::uint8_t codes[2] = {0, 0};  // what goes into the key buffer, in order
  int count = 0;                   // 0: the key types text, or nothing
  bool toggleFullScreen = false;   // Alt+Enter: a window control, no key for the program
  bool screenshot = false;         // PrintScreen: saves the screen, no key for the program
};

// A key press (or its repeat) with the modifiers held.
KeyPress TranslatePcKey(PcKeyName name, PcModifiers modifiers, bool repeat);

// Whether the text that a key press typed reaches the program: not when the press was taken
// as a (left) Alt or Ctrl combination.
bool PcTextReachesProgram(PcModifiers modifiersOfKeyPress);

// The code of a typed character the program takes, or -1: the printable characters of ASCII.
// Others (accented letters, say) have no code the program would take, so they type nothing.
int TypedCharacterCode(unsigned char byte);

}  // namespace platform
