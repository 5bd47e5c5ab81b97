// The keys by name, as the replay tool's scripts and the page's key pad write them, with the
// codes each puts into the key buffer pressed alone: the one list of the names, which the
// script parser and the browser backend both read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keycodes.h"

namespace platform::keys {

struct NamedKey {
  std::string_view name;
  bool extended = false;  // the codes are 0 and then code (a scan code)
  std::uint8_t code = 0;  // else the one character code
};

// In the order the replay tool's guide lists them.
inline constexpr NamedKey kNamedKeys[] = {
    {"Enter", false, kEnter}, {"Esc", false, kEsc},
    {"Tab", false, kTab},     {"Backspace", false, kBackspace},
    {"Space", false, kSpace}, {"F1", true, kF1},
    {"F2", true, kF1 + 1},    {"F3", true, kF1 + 2},
    {"F4", true, kF1 + 3},    {"F5", true, kF1 + 4},
    {"F6", true, kF1 + 5},    {"F7", true, kF1 + 6},
    {"F8", true, kF1 + 7},    {"F9", true, kF1 + 8},
    {"F10", true, kF10},      {"F11", true, kF11},
    {"F12", true, kF12},      {"Up", true, kUp},
    {"Down", true, kDown},    {"Left", true, kLeft},
    {"Right", true, kRight},  {"Home", true, kHome},
    {"End", true, kEnd},      {"PgUp", true, kPgUp},
    {"PgDn", true, kPgDn},    {"Ins", true, kIns},
    {"Del", true, kDel},
};

namespace detail {
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}
}  // namespace detail

// The key a name stands for, in any case ("pgdn" is PgDn); one printable character other than
// the space ("5", "E", "q") stands for itself, its code the character's. Nothing for any other
// text.
constexpr std::optional<NamedKey> KeyNamed(std::string_view name) {
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    if (c <= kSpace || c >= 127) return std::nullopt;
    return NamedKey{name, false, c};
  }
  for (const NamedKey& key : kNamedKeys) {
    if (detail::SameName(name, key.name)) return key;
  }
  return std::nullopt;
}

}  // namespace platform::keys
