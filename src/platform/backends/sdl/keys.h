// SDL's key events named as the PC keyboard knows them (see common/pc_keyboard.h): what a key
// press puts into the BIOS key buffer, and which typed characters the program takes. Pure
// translation; no window needed.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

#include "platform/backends/common/pc_keyboard.h"

namespace platform {

// A key press (or its repeat) with the modifiers held.
KeyPress TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scan, std::uint16_t modifiers, bool repeat);

// Whether the text that a key press typed reaches the program: not when the press was taken
// as an Alt or Ctrl combination.
bool TextReachesProgram(std::uint16_t modifiersOfKeyPress);

}  // namespace platform
