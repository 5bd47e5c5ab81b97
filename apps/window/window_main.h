// The one main of every program in a window: the program's own command line (its descriptor's
// hook), its data file (the descriptor's recorder), the SDL window titled as the descriptor
// says, the run, and the data put at its name however the run ends.
#pragma once

#include "screen/shell/program.h"

namespace window {

// `command` names the executable in messages ("scatter2d: ..."). With `otherPrograms`, the
// command line may name another program of the list with --program NAME (or --program=NAME);
// the rest of it is that program's own. Returns the exit status: the program's, 1 when its
// data could not be written, 2 for a refused command line.
int WindowMain(int argc, char** argv, const char* command, const shell::Program& program,
               bool otherPrograms = false);

}  // namespace window
