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

#include "screen/forms/screen_template.h"
#include "screen/shell/program.h"

namespace page {

// The text for these programs and adapters (names and labels joined by ", ", in the same
// order; a name without its label is labelled with the name).
std::string NamesText(std::span<const shell::Program* const> programs,
                      std::string_view adapterNames, std::string_view adapterLabels);

// The text for the list's programs and the platform's adapters.
std::string NamesText();

// The form the program runs, as the page reads it (Copy link, Start again, the set-up, the
// printed page): whether the student may edit it now, and its entries in the record's order
// (the input items first, then the labels), each [type, row, column, text] with the screen
// library's item types (0 a label, 1 a text field, 2 a numeric field, 3 a switch: "T" on):
//   {"editing":true,"items":[[2,5,19,"1 "],...,[0,5,2,"SELECT case (1-7)"],...]}
std::string FormText(const forms::InputScreen& screen, bool editing);

}  // namespace page
