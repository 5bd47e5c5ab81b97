// Key presses as the program reads them from the BIOS key buffer.
#include "platform/backends/sdl/keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using platform::KeyPress;
using platform::TranslateKeyDown;

// Each row is one key press and the codes expected for it. `sym` is the key's meaning in the
// layout and `scan` its place on the keyboard. They are separate so that a row can make them
// disagree, as SDLK_q at the place of A does.
struct KeyCase {
  // Used as the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* what;
  SDL_Keycode sym;
  SDL_Scancode scan;
  std::uint16_t modifiers;
  int count;  // 0: the key types text or nothing; 1: one code; 2: 0 and a scan code
  // Not looked at when `count` is 0.
  int code;   // the one code, or the scan code
};

// Lets GoogleTest show a failing row by its name instead of its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

// Translates each row as a first press, not a repeat. Neither Alt+Enter nor Print Screen is in the
// table, so both request flags must stay false in every row.
TEST_P(KeyTest, GivesTheCodesOfAPcKeyboard) {
  const KeyCase& c = GetParam();
  const KeyPress press = TranslateKeyDown(c.sym, c.scan, c.modifiers, false);
  EXPECT_FALSE(press.toggleFullScreen);
  EXPECT_FALSE(press.screenshot);
  // An assertion, because the entries of `codes` mean something only when the count is right. A
  // row with count 0 is finished here.
  ASSERT_EQ(press.count, c.count);
  if (c.count == 1) {
    EXPECT_EQ(press.codes[0], c.code);
  }
  if (c.count == 2) {
    EXPECT_EQ(press.codes[0], 0);
    EXPECT_EQ(press.codes[1], c.code);
  }
}

// These two name the modifier states the table uses most. Num Lock matters only to the keypad:
// SDLK_KP_7 gives 0 and 71 without it, and no code with it, because then the key types a digit.
constexpr std::uint16_t kNone = KMOD_NONE;
constexpr std::uint16_t kNum = KMOD_NUM;

// Ctrl and Shift are tried from both sides of the keyboard, but the two Alt keys differ: Q gives 0
// and 16 with the left one and no code with the right one, which is AltGr and types text. Ctrl
// with a letter follows `sym`, so SDLK_q at the place of A gives 17 for Q, not 1 for A.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        KeyCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, 1, 13},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNum, 1, 13},
        KeyCase{"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, 1, 27},
        KeyCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, 1, 8},
        KeyCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, kNone, 1, 9},
        KeyCase{"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, 2, 15},
        KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, 2, 59},
        KeyCase{"F10", SDLK_F10, SDL_SCANCODE_F10, kNone, 2, 68},
        KeyCase{"F11", SDLK_F11, SDL_SCANCODE_F11, kNone, 2, 133},
        KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, kNone, 2, 134},
        KeyCase{"ShiftF1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RSHIFT, 2, 84},
        KeyCase{"CtrlF1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL, 2, 94},
        KeyCase{"AltF1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, 2, 104},
        KeyCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, 2, 71},
        KeyCase{"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, 2, 72},
        KeyCase{"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kNone, 2, 73},
        KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, 2, 75},
        KeyCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, kNone, 2, 77},
        KeyCase{"End", SDLK_END, SDL_SCANCODE_END, kNone, 2, 79},
        KeyCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNone, 2, 80},
        KeyCase{"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, 2, 81},
        KeyCase{"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, kNone, 2, 82},
        KeyCase{"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, 2, 83},
        KeyCase{"CtrlLeft", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RCTRL, 2, 115},
        KeyCase{"KeypadHome", SDLK_KP_7, SDL_SCANCODE_KP_7, kNone, 2, 71},
        KeyCase{"KeypadUp", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, 2, 72},
        KeyCase{"KeypadPgUp", SDLK_KP_9, SDL_SCANCODE_KP_9, kNone, 2, 73},
        KeyCase{"KeypadLeft", SDLK_KP_4, SDL_SCANCODE_KP_4, kNone, 2, 75},
        KeyCase{"KeypadRight", SDLK_KP_6, SDL_SCANCODE_KP_6, kNone, 2, 77},
        KeyCase{"KeypadEnd", SDLK_KP_1, SDL_SCANCODE_KP_1, kNone, 2, 79},
        KeyCase{"KeypadDown", SDLK_KP_2, SDL_SCANCODE_KP_2, kNone, 2, 80},
        KeyCase{"KeypadPgDn", SDLK_KP_3, SDL_SCANCODE_KP_3, kNone, 2, 81},
        KeyCase{"KeypadIns", SDLK_KP_0, SDL_SCANCODE_KP_0, kNone, 2, 82},
        KeyCase{"KeypadDel", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone, 2, 83},
        KeyCase{"KeypadDigitWithNumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, kNum, 0, 0},
        KeyCase{"AltA", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, 2, 30},
        KeyCase{"AltN", SDLK_n, SDL_SCANCODE_N, KMOD_LALT, 2, 49},
        KeyCase{"AltQ", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, 2, 16},
        KeyCase{"AltZ", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, 2, 44},
        KeyCase{"CtrlA", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 1, 1},
        KeyCase{"CtrlZ", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, 1, 26},
        // A layout that puts q where a QWERTY keyboard has a: the letter decides, not the place.
        KeyCase{"CtrlQOnAzerty", SDLK_q, SDL_SCANCODE_A, KMOD_LCTRL, 1, 17},
        KeyCase{"PlainLetterIsText", SDLK_a, SDL_SCANCODE_A, kNone, 0, 0},
        KeyCase{"ShiftedLetterIsText", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 0, 0},
        KeyCase{"AltGrLetterIsText", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, 0, 0},
        KeyCase{"DigitIsText", SDLK_3, SDL_SCANCODE_3, kNone, 0, 0},
        KeyCase{"SpaceIsText", SDLK_SPACE, SDL_SCANCODE_SPACE, kNone, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

// Covers both Enter keys with both Alt keys. The right Alt leaves letters to text input in the
// table above, but with Enter it must work like the left one.
TEST(KeyTest, AltEnterTogglesFullScreenOnceWhileHeld) {
  // The scan code stays that of the main Enter key even for SDLK_KP_ENTER, so the key has to be
  // recognised by `sym`.
  for (const SDL_Keycode sym : {SDLK_RETURN, SDLK_KP_ENTER}) {
    for (const std::uint16_t alt : {KMOD_LALT, KMOD_RALT}) {
      const KeyPress first = TranslateKeyDown(sym, SDL_SCANCODE_RETURN, alt, false);
      EXPECT_TRUE(first.toggleFullScreen);
      EXPECT_EQ(first.count, 0);  // no key for the program
      // The last argument marks a repeat. A held chord must neither toggle again nor turn into an
      // Enter code for the program.
      const KeyPress repeat = TranslateKeyDown(sym, SDL_SCANCODE_RETURN, alt, true);
      EXPECT_FALSE(repeat.toggleFullScreen);
      EXPECT_EQ(repeat.count, 0);
    }
  }
}

// Unlike the other keys, Print Screen does the same with Shift, Ctrl or left Alt as without, and
// only the first press counts. Otherwise a held key would take a screenshot at every repeat.
TEST(KeyTest, PrintScreenTakesOneScreenshotWhileHeldAndNoKeyForTheProgram) {
  for (const std::uint16_t modifiers : {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT}) {
    const KeyPress first =
        TranslateKeyDown(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, modifiers, false);
    EXPECT_TRUE(first.screenshot) << modifiers;
    EXPECT_FALSE(first.toggleFullScreen);
    EXPECT_EQ(first.count, 0) << modifiers;
    const KeyPress repeat =
        TranslateKeyDown(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, modifiers, true);
    EXPECT_FALSE(repeat.screenshot) << modifiers;
    EXPECT_EQ(repeat.count, 0) << modifiers;
  }
  // F12 stays a key of the program, with the codes 0 and 134, and must not take a screenshot.
  EXPECT_FALSE(TranslateKeyDown(SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, false).screenshot);
}

// The repeat flag holds back only the one-time requests. A held right arrow must go on giving 0
// and 77, or the cursor would stop after one step.
TEST(KeyTest, HeldKeysRepeatTheirCodes) {
  const KeyPress press = TranslateKeyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true);
  ASSERT_EQ(press.count, 2);
  EXPECT_EQ(press.codes[1], 77);
}

// Two separate filters apply to text: TextReachesProgram decides by the modifiers held,
// TypedCharacterCode by the character itself.
TEST(TypedTextTest, OnlyPlainAndShiftedPressesTypeAndOnlyAsciiIsTaken) {
  EXPECT_TRUE(platform::TextReachesProgram(KMOD_NONE));
  // Shift and the lock keys change which character is typed but do not stop it, even all together.
  EXPECT_TRUE(platform::TextReachesProgram(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
  EXPECT_TRUE(platform::TextReachesProgram(KMOD_RALT));  // AltGr types its characters
  // Left Alt and Ctrl make a key give codes instead, so letting its text through as well would
  // make one press count twice.
  EXPECT_FALSE(platform::TextReachesProgram(KMOD_LALT));
  EXPECT_FALSE(platform::TextReachesProgram(KMOD_LCTRL));

  // Tries every byte value. 32 to 126 come back unchanged, while control characters, 127 and
  // everything from 128 up give -1. The bytes of a longer UTF-8 character are all 128 or more, so
  // none of them can pass for a typed key.
  for (int byte = 0; byte < 256; ++byte) {
    const int code = platform::TypedCharacterCode(static_cast<unsigned char>(byte));
    EXPECT_EQ(code, byte >= 32 && byte <= 126 ? byte : -1) << byte;
  }
}

}  // namespace
