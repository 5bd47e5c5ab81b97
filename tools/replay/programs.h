// The programs on the screen library that scatter2d-replay and the web page can run: each is
// a name, the entry that runs it on the installed backend, the reset that puts its module
// state back to the initial values, and what the page shows of it (its title and its menu's
// letters). A new program adds one line to the table in programs.cpp (and links its library
// to scatter2d_replay); from then on it has scripted runs, snapshots, end-to-end tests and
// the page like the others.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace replay {

struct Program {
  const char* name;
  int (*run)();            // runs the program on the installed backend; its exit status
  void (*reset)();         // its module state back to the initial values
  const char* title = "";  // heads the page; "" for the name
  const char* menu = "";   // the letters its menu reads, for the page's key pad:
                           // "n:New Data,q:QUIT" (letter, colon, item; commas between)
};

// The scattering program, which runs when no program is named.
inline constexpr const char* kDefaultProgram = "scattering";

// Every program, the default first.
std::span<const Program> Programs();

// The program of that name; nullptr when there is none.
const Program* FindProgram(std::string_view name);

// The names, joined by ", " (for messages).
const std::string& ProgramNames();

}  // namespace replay
