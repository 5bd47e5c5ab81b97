// What the page is told of the programs (the list of programs) and of the graphics
// adapters, as the text of a JSON value, so that the page never lists them by hand:
//   {"programs": [{"name": "scattering", "title": "2D Scattering Program",
//                  "menu": [["n", "New Data"], ["q", "QUIT"]]}, ...],
//    "adapters": [{"name": "vga", "label": "VGA"}, ...]}
// the default program and the default adapter first. No browser is needed for it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/shell/program.h"

namespace page {

struct MenuLetter {
  char letter;
  std::string item;
};

// The letters of a program's menu text ("n:New Data,q:QUIT"); false when an entry is not a
// letter, a colon and an item (the entries before it are kept).
bool ReadMenuLetters(std::string_view menu, std::vector<MenuLetter>& letters);

// The text for these programs and adapters (names and labels joined by ", ", in the same
// order; a name without its label is labelled with the name).
std::string NamesText(std::span<const shell::Program* const> programs,
                      std::string_view adapterNames, std::string_view adapterLabels);

// The text for the list's programs and the platform's adapters.
std::string NamesText();

}  // namespace page
