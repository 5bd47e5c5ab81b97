// A program on the screen library, as whatever runs programs sees it (the window entries, the
// replay tool, the page, the tests): one descriptor a program, exported by the program's
// folder (kProgram in the namespace of the folder's name) and listed once, in programs/list.txt.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screen/shell/csv_recorder.h"

namespace shell {

struct Program {
  const char* name;        // --program NAME, the page's ?program=NAME
  int (*run)();            // runs the program on the installed backend; its exit status
  void (*reset)();         // its module state back to the initial values
  const char* title = "";  // the window's title and the page's heading; "" for the name
  // Every caption its menu shows, in the bar's order; an item whose caption changes (a view
  // that names the next one) has each of its captions in turn. The program builds its menu
  // from these, and a key chooses an item by its caption's first letter (MenuLetter), which
  // the page's key pad offers as a button.
  std::span<const char* const> menu = {};
  std::span<const DataFile* const> dataFiles = {};  // the CSV files of its run, each its option
  // The names of its form's input items in reading order, fields and switches alike, as the
  // page's address gives their values (?NAME=VALUE): lower case letters, digits and '-'.
  std::span<const char* const> params = {};
  // What its Help says of it, in plain text: sections parted by a blank line, each a heading
  // line and then its lines.
  const char* help = "";
  // What the program is, as its --help says it under the usage line: a line or two, each
  // ending in '\n' ("" for "TITLE in a window.").
  const char* about = "";
  // Optional hooks; nullptr where the program has none.
  void (*setWorkers)(int count) = nullptr;  // threads its work may take; -1: by the machine
  // Tells `beam` of each projectile of a beam once it is drawn: its number (from 1) and the
  // beam's count (nullptr: no longer). For a program that plots beams.
  void (*watchBeam)(void (*beam)(int projectile, int count)) = nullptr;
};

// The key that chooses a menu item of this caption, as the page's key pad sends it: a key
// chooses the item whose caption begins with that key in capitals, so a caption's capital
// letter is chosen by the letter in either case (the pad sends it in lower case) and another
// first character by itself; '\0' where no key chooses the item (an empty caption, or one
// that begins with a small letter).
constexpr char MenuLetter(std::string_view caption) {
  if (caption.empty()) return '\0';
  const char first = caption.front();
  if (first >= 'a' && first <= 'z') return '\0';
  return first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a') : first;
}

// The title, or the name where there is none.
inline const char* TitleOf(const Program& program) {
  return program.title[0] != '\0' ? program.title : program.name;
}

}  // namespace shell
