// The keyboard of a PC as the program knows it, from SDL's key events: what a key press puts
// into the BIOS key buffer, and which typed characters the program takes. Pure translation;
// no window needed.
//   printable characters arrive as text, in the keyboard's layout; Enter 13, Esc 27,
//   Backspace 8, Tab 9; extended keys as 0 and the scan code (F1-F10 59-68, F11 133,
//   F12 134, Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82,
//   Del 83, the keypad's navigation keys likewise with Num Lock off, and their Shift, Ctrl
//   and Alt forms); Alt+letter 0 and the letter's scan code; Ctrl+letter 1-26.
//   Alt+Enter and PrintScreen are window controls: they put nothing into the buffer.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace platform {

struct KeyPress {
  std::uint8_t codes[2] = {0, 0};  // what goes into the key buffer, in order
  int count = 0;                   // 0: the key types text, or nothing
  bool toggleFullScreen = false;   // Alt+Enter: a window control, no key for the program
  bool screenshot = false;         // PrintScreen: saves the screen, no key for the program
};

// A key press (or its repeat) with the modifiers held.
KeyPress TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scan, std::uint16_t modifiers, bool repeat);

// Whether the text that a key press typed reaches the program: not when the press was taken
// as an Alt or Ctrl combination.
bool TextReachesProgram(std::uint16_t modifiersOfKeyPress);

// The code of a typed character the program takes, or -1: the printable characters of ASCII.
// Others (accented letters, say) have no code the program would take, so they type nothing.
int TypedCharacterCode(unsigned char byte);

}  // namespace platform
