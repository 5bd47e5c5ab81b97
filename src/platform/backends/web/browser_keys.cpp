// DESCRIPTION: browser key events named as the PC keyboard knows them and translated into the
// codes of a PC's BIOS key buffer.
#include "platform/backends/web/browser_keys.h"

#include <cctype>
#include <string>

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
    return !ctrl && (code == 8 || code == 9 || code == 13 || code == 27);
  }
  if (result.press.count == 2 && result.press.codes[0] == 0) {
    const std::uint8_t scan = result.press.codes[1];
    if (scan == 15) return true;                // Shift+Tab
    if (scan >= 59 && scan <= 68) return true;  // F1 to F10
    switch (scan) {
      case 71:  // Home
      case 72:  // Up
      case 73:  // PgUp
      case 75:  // Left
      case 77:  // Right
      case 79:  // End
      case 80:  // Down
      case 81:  // PgDn
      case 82:  // Ins
      case 83:  // Del
        return true;
      default:
        return false;
    }
  }
  return false;
}

BrowserKeyResult TranslateNamedKey(std::string_view name) {
  BrowserKeyResult result;
  if (name.size() == 1) {
    // One printable character, as typed (a space is "Space").
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (c > 32) result.typedCode = TypedCharacterCode(c);
    return result;
  }
  struct ScriptKey {
    std::string_view name;
    PcKeyName key;
  };
  static constexpr ScriptKey kScriptKeys[] = {
      {"enter", {PcKey::kEnter}}, {"esc", {PcKey::kEscape}},
      {"tab", {PcKey::kTab}},     {"backspace", {PcKey::kBackspace}},
      {"up", {PcKey::kUp}},       {"down", {PcKey::kDown}},
      {"left", {PcKey::kLeft}},   {"right", {PcKey::kRight}},
      {"home", {PcKey::kHome}},   {"end", {PcKey::kEnd}},
      {"pgup", {PcKey::kPageUp}}, {"pgdn", {PcKey::kPageDown}},
      {"ins", {PcKey::kInsert}},  {"del", {PcKey::kDelete}},
  };
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "space") {
    result.typedCode = ' ';
    return result;
  }
  PcKeyName key;
  bool known = false;
  if (lower[0] == 'f') {
    if (const int number = FunctionNumber("F" + lower.substr(1)); number != 0) {
      key = {PcKey::kFunction, number};
      known = true;
    }
  }
  for (const ScriptKey& scripted : kScriptKeys) {
    if (lower == scripted.name) {
      key = scripted.key;
      known = true;
    }
  }
  if (known) result.press = TranslatePcKey(key, PcModifiers{}, false);
  return result;
}

}  // namespace platform
