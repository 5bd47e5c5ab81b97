// DESCRIPTION: SDL key events translated into the codes of a PC's BIOS key buffer.
#include "platform/backends/sdl/keys.h"

namespace platform {

namespace {

// PC scan codes of the letters a to z (for Alt+letter).
constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Scan codes of the function keys: plain, Shift, Ctrl, Alt.
constexpr std::uint8_t FunctionKeyCode(int number, bool shift, bool ctrl, bool alt) {
  if (number <= 10) {
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return static_cast<std::uint8_t>(base + number - 1);
  }
  const int base = alt ? 139 : ctrl ? 137 : shift ? 135 : 133;  // F11, F12
  return static_cast<std::uint8_t>(base + number - 11);
}

// The navigation block: scan codes plain, with Ctrl, with Alt (0: none).
struct NavigationKey {
  std::uint8_t plain, ctrl, alt;
};

bool Navigation(SDL_Keycode sym, SDL_Scancode scan, bool numLock, NavigationKey& key) {
  switch (sym) {
    case SDLK_HOME:
      key = {71, 119, 151};
      return true;
    case SDLK_UP:
      key = {72, 141, 152};
      return true;
    case SDLK_PAGEUP:
      key = {73, 132, 153};
      return true;
    case SDLK_LEFT:
      key = {75, 115, 155};
      return true;
    case SDLK_RIGHT:
      key = {77, 116, 157};
      return true;
    case SDLK_END:
      key = {79, 117, 159};
      return true;
    case SDLK_DOWN:
      key = {80, 145, 160};
      return true;
    case SDLK_PAGEDOWN:
      key = {81, 118, 161};
      return true;
    case SDLK_INSERT:
      key = {82, 146, 162};
      return true;
    case SDLK_DELETE:
      key = {83, 147, 163};
      return true;
    default:
      break;
  }
  if (numLock) return false;  // the keypad then types digits, which arrive as text
  switch (scan) {
    case SDL_SCANCODE_KP_7:
      key = {71, 119, 0};
      return true;
    case SDL_SCANCODE_KP_8:
      key = {72, 141, 0};
      return true;
    case SDL_SCANCODE_KP_9:
      key = {73, 132, 0};
      return true;
    case SDL_SCANCODE_KP_4:
      key = {75, 115, 0};
      return true;
    case SDL_SCANCODE_KP_6:
      key = {77, 116, 0};
      return true;
    case SDL_SCANCODE_KP_1:
      key = {79, 117, 0};
      return true;
    case SDL_SCANCODE_KP_2:
      key = {80, 145, 0};
      return true;
    case SDL_SCANCODE_KP_3:
      key = {81, 118, 0};
      return true;
    case SDL_SCANCODE_KP_0:
      key = {82, 146, 0};
      return true;
    case SDL_SCANCODE_KP_PERIOD:
      key = {83, 147, 0};
      return true;
    default:
      return false;
  }
}

KeyPress Plain(std::uint8_t code) {
  KeyPress press;
  press.codes[0] = code;
  press.count = 1;
  return press;
}

KeyPress Extended(std::uint8_t scanCode) {
  KeyPress press;
  press.codes[1] = scanCode;
  press.count = 2;
  return press;
}

}  // namespace

KeyPress TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scan, std::uint16_t modifiers,
                          bool repeat) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // The left Alt key makes Alt combinations; the right one is AltGr on many layouts and is
  // left to type its characters.
  const bool alt = (modifiers & KMOD_LALT) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;

  switch (sym) {
    case SDLK_PRINTSCREEN: {  // the DOS program never saw it: the BIOS kept it for itself
      KeyPress press;
      press.screenshot = !repeat;  // held, one picture
      return press;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if ((modifiers & KMOD_ALT) != 0) {
        KeyPress press;
        press.toggleFullScreen = !repeat;  // held, it toggles once
        return press;
      }
      return Plain(ctrl ? 10 : 13);
    case SDLK_ESCAPE:
      return Plain(27);
    case SDLK_BACKSPACE:
      return Plain(ctrl ? 127 : 8);
    case SDLK_TAB:
      return shift ? Extended(15) : Plain(9);
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return Extended(FunctionKeyCode(static_cast<int>(sym - SDLK_F1) + 1, shift, ctrl, alt));
  }
  NavigationKey navigation;
  if (Navigation(sym, scan, numLock, navigation)) {
    const std::uint8_t code = alt ? navigation.alt : ctrl ? navigation.ctrl : navigation.plain;
    return code != 0 ? Extended(code) : KeyPress{};
  }
  if (ctrl && alt) return {};
  if (sym >= SDLK_a && sym <= SDLK_z) {
    if (alt) return Extended(kLetterScanCodes[sym - SDLK_a]);
    if (ctrl) return Plain(static_cast<std::uint8_t>(sym - SDLK_a + 1));
    return {};  // plain letters arrive as text, in the keyboard's layout
  }
  if (alt) {
    if (sym >= SDLK_1 && sym <= SDLK_9)
      return Extended(static_cast<std::uint8_t>(120 + sym - SDLK_1));
    if (sym == SDLK_0) return Extended(129);
    if (sym == SDLK_MINUS) return Extended(130);
    if (sym == SDLK_EQUALS) return Extended(131);
    return {};
  }
  if (ctrl) {
    if (sym == SDLK_LEFTBRACKET) return Plain(27);
    if (sym == SDLK_BACKSLASH) return Plain(28);
    if (sym == SDLK_RIGHTBRACKET) return Plain(29);
  }
  return {};
}

bool TextReachesProgram(std::uint16_t modifiersOfKeyPress) {
  return (modifiersOfKeyPress & (KMOD_LALT | KMOD_CTRL)) == 0;
}

int TypedCharacterCode(unsigned char byte) { return byte >= 32 && byte < 127 ? byte : -1; }

}  // namespace platform
