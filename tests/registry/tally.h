// A small program on the screen library that only the tests know: a form of one field, whose
// number Enter shows on the top bar until a key is pressed; Esc on the form ends the program.
// The registry test adds it to the replay tool's table of programs with one line.
#pragma once

#include "screen/forms/screen_template.h"

namespace tally {

extern forms::InputScreen form;
extern int passes;  // forms ended with Enter since the start

int RunProgram();
void ResetProgram();

}  // namespace tally
