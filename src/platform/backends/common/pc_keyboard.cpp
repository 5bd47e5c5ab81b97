// DESCRIPTION: key presses translated into the codes of a PC's BIOS key buffer.
#include "platform/backends/common/pc_keyboard.h"

#include "platform/keycodes.h"

namespace platform {

namespace {

// PC scan codes of the letters a to z (for Alt+letter).
constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Scan codes of the function keys: plain, Shift, Ctrl, Alt.
constexpr std::uint8_t FunctionKeyCode(int number, bool shift, bool ctrl, bool alt) {
  if (number <= 10) {
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : keys::kF1;
    return static_cast<std::uint8_t>(base + number - 1);
  }
  const int base = alt ? 139 : ctrl ? 137 : shift ? 135 : keys::kF11;  // F11, F12
  return static_cast<std::uint8_t>(base + number - 11);
}

// The navigation block: scan codes plain, with Ctrl, with Alt (0: none).
struct NavigationKey {
  std::uint8_t plain, ctrl, alt;
};

// The keys of the navigation block and their codes.
struct NavigationEntry {
  PcKey key;
  NavigationKey codes;
};
constexpr NavigationEntry kNavigation[] = {
    {PcKey::kHome, {keys::kHome, 119, 151}},   {PcKey::kUp, {keys::kUp, 141, 152}},
    {PcKey::kPageUp, {keys::kPgUp, 132, 153}}, {PcKey::kLeft, {keys::kLeft, 115, 155}},
    {PcKey::kRight, {keys::kRight, 116, 157}}, {PcKey::kEnd, {keys::kEnd, 117, 159}},
    {PcKey::kDown, {keys::kDown, 145, 160}},   {PcKey::kPageDown, {keys::kPgDn, 118, 161}},
    {PcKey::kInsert, {keys::kIns, 146, 162}},  {PcKey::kDelete, {keys::kDel, 147, 163}},
};

bool Navigation(PcKeyName name, bool numLock, NavigationKey& key) {
  for (const NavigationEntry& entry : kNavigation) {
    if (entry.key == name.key) {
      key = entry.codes;
      return true;
    }
  }
  if (numLock) return false;  // the keypad then types digits, which arrive as text
  if (name.key == PcKey::kKeypadPeriod) {
    key = {keys::kDel, 147, 0};
    return true;
  }
  if (name.key != PcKey::kKeypadDigit || name.number < 0 || name.number > 9) return false;
  // The keypad's digits 0 to 9 without Num Lock: Ins, End, Down, PgDn, Left, (5), Right,
  // Home, Up, PgUp.
  constexpr NavigationKey kKeypad[10] = {{keys::kIns, 146, 0},   {keys::kEnd, 117, 0},
                                         {keys::kDown, 145, 0},  {keys::kPgDn, 118, 0},
                                         {keys::kLeft, 115, 0},  {0, 0, 0},
                                         {keys::kRight, 116, 0}, {keys::kHome, 119, 0},
                                         {keys::kUp, 141, 0},    {keys::kPgUp, 132, 0}};
  key = kKeypad[name.number];
  return key.plain != 0;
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

KeyPress TranslatePcKey(PcKeyName name, PcModifiers modifiers, bool repeat) {
  const bool shift = modifiers.shift;
  const bool ctrl = modifiers.ctrl;
  const bool alt = modifiers.leftAlt;

  switch (name.key) {
    case PcKey::kPrintScreen: {  // the DOS program never saw it: the BIOS kept it for itself
      KeyPress press;
      press.screenshot = !repeat;  // held, one picture
      return press;
    }
    case PcKey::kEnter:
    case PcKey::kKeypadEnter:
      if (modifiers.anyAlt || alt) {
        KeyPress press;
        press.toggleFullScreen = !repeat;  // held, it toggles once
        return press;
      }
      return Plain(ctrl ? 10 : keys::kEnter);
    case PcKey::kEscape:
      return Plain(keys::kEsc);
    case PcKey::kBackspace:
      return Plain(ctrl ? 127 : keys::kBackspace);
    case PcKey::kTab:
      return shift ? Extended(keys::kShiftTab) : Plain(keys::kTab);
    default:
      break;
  }
  if (name.key == PcKey::kFunction) {
    if (name.number < 1 || name.number > 12) return {};
    return Extended(FunctionKeyCode(name.number, shift, ctrl, alt));
  }
  NavigationKey navigation;
  if (Navigation(name, modifiers.numLock, navigation)) {
    const std::uint8_t code = alt ? navigation.alt : ctrl ? navigation.ctrl : navigation.plain;
    return code != 0 ? Extended(code) : KeyPress{};
  }
  if (ctrl && alt) return {};
  if (name.key == PcKey::kLetter) {
    if (name.number < 0 || name.number > 25) return {};
    if (alt) return Extended(kLetterScanCodes[name.number]);
    if (ctrl) return Plain(static_cast<std::uint8_t>(name.number + 1));
    return {};  // plain letters arrive as text, in the keyboard's layout
  }
  if (alt) {
    if (name.key == PcKey::kDigit && name.number >= 1 && name.number <= 9)
      return Extended(static_cast<std::uint8_t>(120 + name.number - 1));
    if (name.key == PcKey::kDigit && name.number == 0) return Extended(129);
    if (name.key == PcKey::kMinus) return Extended(130);
    if (name.key == PcKey::kEquals) return Extended(131);
    return {};
  }
  if (ctrl) {
    if (name.key == PcKey::kLeftBracket) return Plain(27);
    if (name.key == PcKey::kBackslash) return Plain(28);
    if (name.key == PcKey::kRightBracket) return Plain(29);
  }
  return {};
}

bool PcTextReachesProgram(PcModifiers modifiersOfKeyPress) {
  return !modifiersOfKeyPress.leftAlt && !modifiersOfKeyPress.ctrl;
}

int TypedCharacterCode(unsigned char byte) { return byte >= 32 && byte < 127 ? byte : -1; }

}  // namespace platform
