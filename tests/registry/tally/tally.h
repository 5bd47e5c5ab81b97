// A small program on the screen library that only the tests know: a form of one field, whose
// number Enter shows on the top bar until a key is pressed; Esc on the form ends the program.
// A program of its own folder: the registry test adds it to a copy of the list of programs
// with one line, as a teacher adds a program.
#pragma once

#include "screen/forms/screen_template.h"
#include "screen/shell/program.h"

namespace tally {

extern forms::InputScreen form;
extern int passes;  // forms ended with Enter since the start

int RunProgram();
void ResetProgram();

// "tally", titled "Tally", with the name of its one field and its Help; no menu, no hooks.
extern const shell::Program kProgram;

}  // namespace tally
