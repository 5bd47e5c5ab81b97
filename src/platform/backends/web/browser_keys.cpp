// DESCRIPTION: browser key events named as the PC keyboard knows them and translated into the
// codes of a PC's BIOS key buffer.
#include "platform/backends/web/browser_keys.h"

#include <optional>

#include "platform/key_names.h"

namespace platform {

namespace {

struct NamedKey {
  std::string_view key;
  PcKey name;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", PcKey::kEnter},       {"Escape", PcKey::kEscape},
    {"Esc", PcKey::kEscape},        {"Backspace", PcKey::kBackspace},
    {"Tab", PcKey::kTab},           {"Home", PcKey::kHome},
    {"ArrowUp", PcKey::kUp},        {"Up", PcKey::kUp},
    {"PageUp", PcKey::kPageUp},     {"ArrowLeft", PcKey::kLeft},
    {"Left", PcKey::kLeft},         {"ArrowRight", PcKey::kRight},
    {"Right", PcKey::kRight},       {"End", PcKey::kEnd},
    {"ArrowDown", PcKey::kDown},    {"Down", PcKey::kDown},
    {"PageDown", PcKey::kPageDown}, {"Insert", PcKey::kInsert},
    {"Delete", PcKey::kDelete},     {"Del", PcKey::kDelete},
    {"-", PcKey::kMinus},           {"=", PcKey::kEquals},
    {"[", PcKey::kLeftBracket},     {"\\", PcKey::kBackslash},
    {"]", PcKey::kRightBracket},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "F1" to "F12": the number, else 0.
int FunctionNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char c : key.substr(1)) {
    if (!IsDigit(c)) return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

// A letter a to z (either case) as 0 to 25, else -1.
int LetterNumber(std::string_view text) {
  if (text.size() != 1) return -1;
  const char c = text[0];
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

// The key's name, and whether Num Lock is on where the key tells it (the keypad).
PcKeyName NameOf(const BrowserKeyEvent& event, bool& numLock) {
  const std::string_view key = event.key, code = event.code;
  numLock = false;
  // The keypad: its digits type digits with Num Lock on and move the cursor without.
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && IsDigit(code[6])) {
    numLock = key.size() == 1 && IsDigit(key[0]);
    return {PcKey::kKeypadDigit, code[6] - '0'};
  }
  if (code == "NumpadDecimal") {
    numLock = key != "Delete" && key != "Del";
    return {PcKey::kKeypadPeriod};
  }
  if (key == "Enter" && code == "NumpadEnter") return {PcKey::kKeypadEnter};
  if (const int number = FunctionNumber(key); number != 0) return {PcKey::kFunction, number};
  for (const NamedKey& named : kNamedKeys) {
    if (key == named.key) return {named.name};
  }
  // Letters by the layout; where Ctrl or Alt makes the layout type something else (Alt+a is
  // a on some systems), by the key's place.
  if (const int letter = LetterNumber(key); letter >= 0) return {PcKey::kLetter, letter};
  if (code.size() == 4 && code.substr(0, 3) == "Key" && (event.ctrl || event.alt)) {
    if (const int letter = LetterNumber(code.substr(3)); letter >= 0) {
      return {PcKey::kLetter, letter};
    }
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && IsDigit(code[5])) {
    return {PcKey::kDigit, code[5] - '0'};
  }
  if (code == "Minus") return {PcKey::kMinus};
  if (code == "Equal") return {PcKey::kEquals};
  return {};
}

}  // namespace

BrowserKeyResult TranslateBrowserKey(const BrowserKeyEvent& event) {
  BrowserKeyResult result;
  if (event.meta) return result;  // the system's and the browser's own shortcuts
  bool numLock = false;
  const PcKeyName name = NameOf(event, numLock);
  PcModifiers modifiers;
  modifiers.shift = event.shift;
  // AltGr reaches pages as Ctrl and Alt on some systems: with it held neither counts.
  modifiers.ctrl = event.ctrl && !event.altGraph;
  modifiers.leftAlt = event.alt && !event.altGraph;
  modifiers.anyAlt = event.alt || event.altGraph;
  modifiers.numLock = numLock;
  result.press = TranslatePcKey(name, modifiers, event.repeat);
  // A key that types one character: its key is that character. Names of keys ("Enter",
  // "Dead", "Process") are longer; characters beyond ASCII take several bytes.
  if (result.press.count == 0 && !result.press.toggleFullScreen && event.key.size() == 1 &&
      PcTextReachesProgram(modifiers)) {
    result.typedCode = TypedCharacterCode(static_cast<unsigned char>(event.key[0]));
  }
  return result;
}

bool ProgramReadsKey(const BrowserKeyEvent& event, const BrowserKeyResult& result) {
  if (result.press.toggleFullScreen || result.typedCode >= 0) return true;
  if (result.press.count == 1) {
    const bool ctrl = event.ctrl && !event.altGraph;
    const std::uint8_t code = result.press.codes[0];
    return !ctrl && (code == keys::kBackspace || code == keys::kTab || code == keys::kEnter ||
                     code == keys::kEsc);
  }
  if (result.press.count == 2 && result.press.codes[0] == 0) {
    const std::uint8_t scan = result.press.codes[1];
    if (scan == keys::kShiftTab) return true;
    if (scan >= keys::kF1 && scan <= keys::kF10) return true;
    switch (scan) {
      case keys::kHome:
      case keys::kUp:
      case keys::kPgUp:
      case keys::kLeft:
      case keys::kRight:
      case keys::kEnd:
      case keys::kDown:
      case keys::kPgDn:
      case keys::kIns:
      case keys::kDel:
        return true;
      default:
        return false;
    }
  }
  return false;
}

BrowserKeyResult TranslateNamedKey(std::string_view name) {
  BrowserKeyResult result;
  const std::optional<keys::NamedKey> key = keys::KeyNamed(name);
  if (!key) return result;
  if (key->extended) {
    result.press.codes[0] = keys::kExtended;
    result.press.codes[1] = key->code;
    result.press.count = 2;
  } else if (key->code >= keys::kSpace) {
    result.typedCode = TypedCharacterCode(key->code);  // a character, typed as text is
  } else {
    result.press.codes[0] = key->code;
    result.press.count = 1;
  }
  return result;
}

}  // namespace platform
