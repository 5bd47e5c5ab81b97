// The codes the keyboard service gives, as a PC's BIOS key buffer held them: an ordinary key
// is one character code; an extended key is the code 0 followed by its scan code. The codes of
// the keys pressed alone; their names are in key_names.h, their Shift, Ctrl and Alt forms in
// the PC keyboard's translation (backends/common/pc_keyboard.cpp).
#pragma once

#include <cstdint>

namespace platform::keys {

// Character codes.
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kSpace = 32;
constexpr std::uint8_t kExtended = 0;  // the first code of an extended key

// Scan codes, the second code of an extended key.
constexpr std::uint8_t kShiftTab = 15;
constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
constexpr std::uint8_t kF10 = 68;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPgUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPgDn = 81;
constexpr std::uint8_t kIns = 82;
constexpr std::uint8_t kDel = 83;
constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;

}  // namespace platform::keys
