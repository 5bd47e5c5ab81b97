// What the page is told of the programs (the list of programs) and of the graphics
// adapters, as the text of a JSON value, so that the page never lists them by hand:
//   {"programs": [{"name": "scattering", "title": "2D Scattering Program",
//                  "menu": [["n", "New Data"], ["q", "QUIT"]],
//                  "params": ["case", "mass", ...], "help": "The form\n..."}, ...],
//    "adapters": [{"name": "vga", "label": "VGA"}, ...]}
// the default program and the default adapter first: each program's descriptor, its menu as
// the letters that choose its items (shell::MenuLetter; an item no key chooses left out), the
// names of its form's items in the address, its Help. No browser is needed for it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/shell/program.h"

namespace page {

// The text for these programs and adapters (names and labels joined by ", ", in the same
// order; a name without its label is labelled with the name).
std::string NamesText(std::span<const shell::Program* const> programs,
                      std::string_view adapterNames, std::string_view adapterLabels);

// The text for the list's programs and the platform's adapters.
std::string NamesText();

}  // namespace page
