// Browser key events as the program reads them from the BIOS key buffer: the same codes as
// the window gives for the same keys.
#include "platform/backends/web/browser_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using platform::BrowserKeyEvent;
using platform::TranslateBrowserKey;

// One key press and what it must give. The rows below fill it by position, so a field added or
// moved here shifts every column of the table.
struct KeyCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest requires of parameter names.
  const char* what;
  // What the press means under the user's layout, while `code` names the key's physical place. The
  // two may disagree: "q" at "KeyA" is a q typed on an AZERTY keyboard.
  const char* key;
  const char* code;
  bool shift, ctrl, alt, altGraph;
  // -1 is a mark of this table only: such a press has press.count 0, and its character comes in
  // typedCode instead.
  int count;  // 0: nothing; 1: one code; 2: 0 and a scan code; -1: the typed character `code`
  // Not read when count is 0.
  int value;  // the one code, the scan code, or the character typed
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

// Holds no state. The plain TESTs below that share its name do not use it: the table's tests are
// registered under the prefix Keys/, so the two suites stay apart.
class BrowserKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyTest, GivesTheCodesOfAPcKeyboard) {
  const KeyCase& c = GetParam();
  // Designated initializers must follow the order in which the members are declared. `repeat` and
  // `meta` are not named, so each row is a first press without Meta.
  const BrowserKeyEvent event{.key = c.key,
                              .code = c.code,
                              .shift = c.shift,
                              .ctrl = c.ctrl,
                              .alt = c.alt,
                              .altGraph = c.altGraph};
  const platform::BrowserKeyResult result = TranslateBrowserKey(event);
  // Holds for the whole table because no row has Alt with Enter, the one combination that toggles;
  // it has its own test below.
  EXPECT_FALSE(result.press.toggleFullScreen);
  // Typed characters leave here, before the checks that expect no typedCode and compare
  // press.count with c.count, which would be 0 against -1.
  if (c.count == -1) {
    EXPECT_EQ(result.press.count, 0);
    EXPECT_EQ(result.typedCode, c.value);
    EXPECT_TRUE(result.Taken());
    return;
  }
  // From here on the press gives key codes or nothing, and -1 in typedCode stands for no
  // character.
  EXPECT_EQ(result.typedCode, -1);
  // An ASSERT, so that a wrong count ends the test before the codes are compared.
  ASSERT_EQ(result.press.count, c.count);
  // A press that gives nothing must also be reported as not taken: Ctrl+Minus has count 0, so
  // Taken() must be false.
  EXPECT_EQ(result.Taken(), c.count > 0);
  if (c.count == 1) {
    EXPECT_EQ(result.press.codes[0], c.value);
  }
  // The leading 0 tells an extended key from a character: F1 gives 0 then 59, while a lone 59
  // would be a semicolon.
  if (c.count == 2) {
    EXPECT_EQ(result.press.codes[0], 0);
    EXPECT_EQ(result.press.codes[1], c.value);
  }
}

// Off and on, one letter wide so that the flag columns line up, in the order shift, ctrl, alt,
// altGraph.
constexpr bool o = false, X = true;

// The modifier changes the scan code itself: F1 is 59 alone, 84 with Shift, 94 with Ctrl and 104
// with Alt. Ctrl with a letter gives its place in the alphabet, so Ctrl+A is 1 and Ctrl+Shift+Z is
// 26. Alt with the digits runs from 120 for 1 to 129 for 0, since 0 stands after 9 on the
// keyboard. Only `code` tells the keypad from the other keys: Home at Numpad7 gives 71 as Home
// does, but nothing with Alt.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeyTest,
    ::testing::Values(
        KeyCase{"Enter", "Enter", "Enter", o, o, o, o, 1, 13},
        KeyCase{"KeypadEnter", "Enter", "NumpadEnter", o, o, o, o, 1, 13},
        KeyCase{"CtrlEnter", "Enter", "Enter", o, X, o, o, 1, 10},
        KeyCase{"Esc", "Escape", "Escape", o, o, o, o, 1, 27},
        KeyCase{"Backspace", "Backspace", "Backspace", o, o, o, o, 1, 8},
        KeyCase{"Tab", "Tab", "Tab", o, o, o, o, 1, 9},
        KeyCase{"ShiftTab", "Tab", "Tab", X, o, o, o, 2, 15},
        KeyCase{"F1", "F1", "F1", o, o, o, o, 2, 59},
        KeyCase{"F10", "F10", "F10", o, o, o, o, 2, 68},
        KeyCase{"F11", "F11", "F11", o, o, o, o, 2, 133},
        KeyCase{"F12", "F12", "F12", o, o, o, o, 2, 134},
        KeyCase{"ShiftF1", "F1", "F1", X, o, o, o, 2, 84},
        KeyCase{"CtrlF1", "F1", "F1", o, X, o, o, 2, 94},
        KeyCase{"AltF1", "F1", "F1", o, o, X, o, 2, 104},
        KeyCase{"AltF12", "F12", "F12", o, o, X, o, 2, 140},
        KeyCase{"Home", "Home", "Home", o, o, o, o, 2, 71},
        KeyCase{"Up", "ArrowUp", "ArrowUp", o, o, o, o, 2, 72},
        KeyCase{"PgUp", "PageUp", "PageUp", o, o, o, o, 2, 73},
        KeyCase{"Left", "ArrowLeft", "ArrowLeft", o, o, o, o, 2, 75},
        KeyCase{"Right", "ArrowRight", "ArrowRight", o, o, o, o, 2, 77},
        KeyCase{"End", "End", "End", o, o, o, o, 2, 79},
        KeyCase{"Down", "ArrowDown", "ArrowDown", o, o, o, o, 2, 80},
        KeyCase{"PgDn", "PageDown", "PageDown", o, o, o, o, 2, 81},
        KeyCase{"Ins", "Insert", "Insert", o, o, o, o, 2, 82},
        KeyCase{"Del", "Delete", "Delete", o, o, o, o, 2, 83},
        KeyCase{"CtrlLeft", "ArrowLeft", "ArrowLeft", o, X, o, o, 2, 115},
        KeyCase{"AltUp", "ArrowUp", "ArrowUp", o, o, X, o, 2, 152},
        // The keypad without Num Lock moves the cursor; its Alt forms are no keys.
        KeyCase{"KeypadHome", "Home", "Numpad7", o, o, o, o, 2, 71},
        KeyCase{"KeypadDown", "ArrowDown", "Numpad2", o, o, o, o, 2, 80},
        KeyCase{"KeypadIns", "Insert", "Numpad0", o, o, o, o, 2, 82},
        KeyCase{"KeypadDel", "Delete", "NumpadDecimal", o, o, o, o, 2, 83},
        KeyCase{"AltKeypadHome", "Home", "Numpad7", o, o, X, o, 0, 0},
        KeyCase{"KeypadFiveIsNothing", "Clear", "Numpad5", o, o, o, o, 0, 0},
        // With Num Lock it types digits and the decimal point.
        KeyCase{"KeypadDigit", "7", "Numpad7", o, o, o, o, -1, '7'},
        KeyCase{"KeypadPoint", ".", "NumpadDecimal", o, o, o, o, -1, '.'},
        KeyCase{"AltA", "a", "KeyA", o, o, X, o, 2, 30},
        KeyCase{"AltQ", "q", "KeyQ", o, o, X, o, 2, 16},
        // Where Alt types another character, the key's place names the letter.
        KeyCase{"AltNThatTypesATilde", "\xcb\x9c", "KeyN", o, o, X, o, 2, 49},
        KeyCase{"Alt1", "1", "Digit1", o, o, X, o, 2, 120},
        KeyCase{"Alt0", "0", "Digit0", o, o, X, o, 2, 129},
        KeyCase{"AltMinus", "-", "Minus", o, o, X, o, 2, 130},
        KeyCase{"AltEquals", "=", "Equal", o, o, X, o, 2, 131},
        KeyCase{"CtrlA", "a", "KeyA", o, X, o, o, 1, 1},
        KeyCase{"CtrlShiftZ", "Z", "KeyZ", X, X, o, o, 1, 26},
        // A layout that puts q where a QWERTY keyboard has a: the letter decides, not the place.
        KeyCase{"CtrlQOnAzerty", "q", "KeyA", o, X, o, o, 1, 17},
        KeyCase{"CtrlLeftBracket", "[", "BracketLeft", o, X, o, o, 1, 27},
        KeyCase{"CtrlBackslash", "\\", "Backslash", o, X, o, o, 1, 28},
        KeyCase{"CtrlMinusIsTheBrowsers", "-", "Minus", o, X, o, o, 0, 0},
        KeyCase{"CtrlAltLetterIsNothing", "a", "KeyA", o, X, X, o, 0, 0},
        KeyCase{"PlainLetter", "a", "KeyA", o, o, o, o, -1, 'a'},
        KeyCase{"ShiftedLetter", "A", "KeyA", X, o, o, o, -1, 'A'},
        KeyCase{"LetterOnAzerty", "q", "KeyA", o, o, o, o, -1, 'q'},
        KeyCase{"Digit", "3", "Digit3", o, o, o, o, -1, '3'},
        KeyCase{"Space", " ", "Space", o, o, o, o, -1, ' '},
        KeyCase{"Tilde", "~", "Backquote", X, o, o, o, -1, '~'},
        KeyCase{"Minus", "-", "Minus", o, o, o, o, -1, '-'},
        // AltGr types its characters, also where it reaches the page as Ctrl and Alt.
        KeyCase{"AltGrAt", "@", "KeyQ", o, X, X, X, -1, '@'},
        KeyCase{"AltGrBackslash", "\\", "Minus", o, o, o, X, -1, '\\'},
        KeyCase{"AccentedLetterTypesNothing", "\xc3\xa9", "Digit2", o, o, o, o, 0, 0},
        KeyCase{"DeadKeyTypesNothing", "Dead", "BracketLeft", o, o, o, o, 0, 0},
        KeyCase{"ModifierAlone", "Shift", "ShiftLeft", X, o, o, o, 0, 0},
        KeyCase{"AltAlone", "Alt", "AltLeft", o, o, X, o, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

// Both Enter keys must toggle, and neither may reach the program as the 13 that Enter gives
// without Alt.
TEST(BrowserKeyTest, AltEnterTogglesFullScreenOnceWhileHeld) {
  for (const char* code : {"Enter", "NumpadEnter"}) {
    BrowserKeyEvent event;
    event.key = "Enter";
    event.code = code;
    event.alt = true;
    const platform::BrowserKeyResult first = TranslateBrowserKey(event);
    EXPECT_TRUE(first.press.toggleFullScreen);
    EXPECT_EQ(first.press.count, 0);  // no key for the program
    EXPECT_EQ(first.typedCode, -1);
    EXPECT_TRUE(first.Taken());
    // The same event again, as the browser sends it while the keys are held. If repeats toggled
    // too, the screen would flip back and forth until the keys were let go.
    event.repeat = true;
    const platform::BrowserKeyResult repeat = TranslateBrowserKey(event);
    EXPECT_FALSE(repeat.press.toggleFullScreen);
    EXPECT_EQ(repeat.press.count, 0);
  }
}

// Enter and the left arrow give codes without Meta, so Meta alone must be enough to refuse them.
TEST(BrowserKeyTest, TheSystemsShortcutsWithMetaStayTheBrowsers) {
  for (const char* key : {"r", "Enter", "F5", "ArrowLeft"}) {
    BrowserKeyEvent event;
    event.key = key;
    event.meta = true;
    EXPECT_FALSE(TranslateBrowserKey(event).Taken()) << key;
  }
}

// The keys the page takes while the program runs: those the program reads, and Alt+Enter.
TEST(ProgramReadsKeyTest, TakesTheProgramsKeysAndLeavesTheBrowserItsOwn) {
  // `taken` is the answer of ProgramReadsKey, which is narrower than Taken(): F11 translates to 0
  // and 133 in the table above, yet here it is left to the browser.
  struct Case {
    const char* key;
    const char* code;
    bool shift, ctrl, alt;
    bool taken;
  };
  // These hide the pair of the same names above. The rows have three modifier columns here,
  // without altGraph, and the fourth flag is the expected answer.
  constexpr bool o = false, X = true;
  // No row with Ctrl is taken, though Ctrl+Enter and Ctrl+Left have codes of their own, and the
  // only one with Alt that is taken is Alt+Enter. Shift is mixed: Shift+Tab is taken, Shift+F1 is
  // not.
  const Case cases[] = {
      {"Enter", "Enter", o, o, o, X},
      {"Escape", "Escape", o, o, o, X},
      {"Tab", "Tab", o, o, o, X},
      {"Tab", "Tab", X, o, o, X},  // Shift+Tab
      {"Backspace", "Backspace", o, o, o, X},
      {"ArrowLeft", "ArrowLeft", o, o, o, X},
      {"ArrowUp", "ArrowUp", X, o, o, X},
      {"Home", "Home", o, o, o, X},
      {"End", "End", o, o, o, X},
      {"PageUp", "PageUp", o, o, o, X},
      {"PageDown", "PageDown", o, o, o, X},
      {"Insert", "Insert", o, o, o, X},
      {"Delete", "Delete", o, o, o, X},
      {"F1", "F1", o, o, o, X},
      {"F6", "F6", o, o, o, X},
      {"F10", "F10", o, o, o, X},
      {"5", "Digit5", o, o, o, X},
      {"E", "KeyE", X, o, o, X},
      {"q", "KeyQ", o, o, o, X},
      {" ", "Space", o, o, o, X},
      {"Enter", "Enter", o, o, X, X},  // Alt+Enter: full screen
      {"F11", "F11", o, o, o, o},
      {"F12", "F12", o, o, o, o},
      {"F1", "F1", X, o, o, o},
      {"F4", "F4", o, o, X, o},
      {"l", "KeyL", o, X, o, o},
      {"f", "KeyF", o, X, o, o},
      {"p", "KeyP", o, X, o, o},
      {"c", "KeyC", o, X, o, o},
      {"v", "KeyV", o, X, o, o},
      {"h", "KeyH", o, X, o, o},
      {"m", "KeyM", o, X, o, o},
      {"d", "KeyD", o, o, X, o},
      {"ArrowLeft", "ArrowLeft", o, X, o, o},
      {"Enter", "Enter", o, X, o, o},
      {"Backspace", "Backspace", o, X, o, o},
      {"1", "Digit1", o, o, X, o},
  };
  for (const Case& c : cases) {
    const BrowserKeyEvent event{
        .key = c.key, .code = c.code, .shift = c.shift, .ctrl = c.ctrl, .alt = c.alt};
    // The decision needs both the event and its translation, so the key is translated first.
    const platform::BrowserKeyResult result = TranslateBrowserKey(event);
    // The message spells out the modifiers because the same key stands in several rows, such as
    // Enter alone, with Alt and with Ctrl.
    EXPECT_EQ(platform::ProgramReadsKey(event, result), c.taken)
        << (c.shift ? "Shift+" : "") << (c.ctrl ? "Ctrl+" : "") << (c.alt ? "Alt+" : "") << c.key;
  }
}

// The key pad's names give the codes of the same keys pressed on the keyboard.
TEST(TranslateNamedKeyTest, GivesTheCodesOfTheKeyboardsKeys) {
  // `name` is the key pad's own word, while `key` and `code` describe the matching browser event.
  struct Case {
    const char* name;
    const char* key;  // the same key from the keyboard
    const char* code;
  };
  // No codes are written here: the keyboard's translation is the expected value, so a change to
  // one side alone fails. "pgdn" shows that a key's name may be in lower case, while single
  // characters keep their case, as E and n must match what the keyboard types.
  const Case cases[] = {
      {"Enter", "Enter", "Enter"},
      {"Esc", "Escape", "Escape"},
      {"Tab", "Tab", "Tab"},
      {"Backspace", "Backspace", "Backspace"},
      {"Del", "Delete", "Delete"},
      {"Ins", "Insert", "Insert"},
      {"Left", "ArrowLeft", "ArrowLeft"},
      {"Right", "ArrowRight", "ArrowRight"},
      {"Up", "ArrowUp", "ArrowUp"},
      {"Down", "ArrowDown", "ArrowDown"},
      {"F1", "F1", "F1"},
      {"F10", "F10", "F10"},
      {"F12", "F12", "F12"},
      {"PgDn", "PageDown", "PageDown"},
      {"PgUp", "PageUp", "PageUp"},
      {"Home", "Home", "Home"},
      {"End", "End", "End"},
      {"pgdn", "PageDown", "PageDown"},
      {"5", "5", "Digit5"},
      {"-", "-", "Minus"},
      {".", ".", "Period"},
      {"E", "E", "KeyE"},
      {"n", "n", "KeyN"},
      {"q", "q", "KeyQ"},
      {"Space", " ", "Space"},
  };
  for (const Case& c : cases) {
    const BrowserKeyEvent event{.key = c.key, .code = c.code};
    const platform::BrowserKeyResult keyboard = TranslateBrowserKey(event);
    const platform::BrowserKeyResult named = platform::TranslateNamedKey(c.name);
    // Needed beside the comparisons, which two empty results would also pass.
    EXPECT_TRUE(named.Taken()) << c.name;
    EXPECT_EQ(named.press.count, keyboard.press.count) << c.name;
    // Both codes are compared whatever the count, so a slot the press does not use must hold the
    // same value on both sides.
    EXPECT_EQ(named.press.codes[0], keyboard.press.codes[0]) << c.name;
    EXPECT_EQ(named.press.codes[1], keyboard.press.codes[1]) << c.name;
    EXPECT_EQ(named.typedCode, keyboard.typedCode) << c.name;
  }
  // Near misses of the names: numbers outside F1 to F12, a leading zero, the browser's PageUp
  // where the pad says PgUp, and a blank where it says Space. The bytes \xc3\xa9 are one accented
  // letter in UTF-8, which the pad refuses as the keyboard does.
  for (const char* unknown :
       {"", "Enterr", "F13", "F0", "F01", "PageUp", "Shift", "\xc3\xa9", " ", "\t"}) {
    EXPECT_FALSE(platform::TranslateNamedKey(unknown).Taken()) << unknown;
  }
}

}  // namespace
