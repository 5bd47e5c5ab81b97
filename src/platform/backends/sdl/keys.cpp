// DESCRIPTION: SDL key events named as the PC keyboard knows them, then translated into the
// codes of a PC's BIOS key buffer.
#include "platform/backends/sdl/keys.h"

namespace platform {

namespace {

PcKeyName NameOf(SDL_Keycode sym, SDL_Scancode scan) {
  switch (sym) {
    case SDLK_RETURN:
      return {PcKey::kEnter};
    case SDLK_KP_ENTER:
      return {PcKey::kKeypadEnter};
    case SDLK_ESCAPE:
      return {PcKey::kEscape};
    case SDLK_BACKSPACE:
      return {PcKey::kBackspace};
    case SDLK_TAB:
      return {PcKey::kTab};
    case SDLK_HOME:
      return {PcKey::kHome};
    case SDLK_UP:
      return {PcKey::kUp};
    case SDLK_PAGEUP:
      return {PcKey::kPageUp};
    case SDLK_LEFT:
      return {PcKey::kLeft};
    case SDLK_RIGHT:
      return {PcKey::kRight};
    case SDLK_END:
      return {PcKey::kEnd};
    case SDLK_DOWN:
      return {PcKey::kDown};
    case SDLK_PAGEDOWN:
      return {PcKey::kPageDown};
    case SDLK_INSERT:
      return {PcKey::kInsert};
    case SDLK_DELETE:
      return {PcKey::kDelete};
    case SDLK_MINUS:
      return {PcKey::kMinus};
    case SDLK_EQUALS:
      return {PcKey::kEquals};
    case SDLK_LEFTBRACKET:
      return {PcKey::kLeftBracket};
    case SDLK_BACKSLASH:
      return {PcKey::kBackslash};
    case SDLK_RIGHTBRACKET:
      return {PcKey::kRightBracket};
    case SDLK_PRINTSCREEN:
      return {PcKey::kPrintScreen};
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return {PcKey::kFunction, static_cast<int>(sym - SDLK_F1) + 1};
  }
  if (sym >= SDLK_a && sym <= SDLK_z) return {PcKey::kLetter, static_cast<int>(sym - SDLK_a)};
  if (sym >= SDLK_0 && sym <= SDLK_9) return {PcKey::kDigit, static_cast<int>(sym - SDLK_0)};
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9) {
    return {PcKey::kKeypadDigit, static_cast<int>(scan - SDL_SCANCODE_KP_1) + 1};
  }
  if (scan == SDL_SCANCODE_KP_0) return {PcKey::kKeypadDigit, 0};
  if (scan == SDL_SCANCODE_KP_PERIOD) return {PcKey::kKeypadPeriod};
  return {};
}

PcModifiers ModifiersOf(std::uint16_t modifiers) {
  PcModifiers held;
  held.shift = (modifiers & KMOD_SHIFT) != 0;
  held.ctrl = (modifiers & KMOD_CTRL) != 0;
  // The left Alt key makes Alt combinations; the right one is AltGr on many layouts and is
  // left to type its characters.
  held.leftAlt = (modifiers & KMOD_LALT) != 0;
  held.anyAlt = (modifiers & KMOD_ALT) != 0;
  held.numLock = (modifiers & KMOD_NUM) != 0;
  return held;
}

}  // namespace

KeyPress TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scan, std::uint16_t modifiers,
                          bool repeat) {
  return TranslatePcKey(NameOf(sym, scan), ModifiersOf(modifiers), repeat);
}

bool TextReachesProgram(std::uint16_t modifiersOfKeyPress) {
  return PcTextReachesProgram(ModifiersOf(modifiersOfKeyPress));
}

}  // namespace platform
