// What the page keeps of the program and reads from it (keep.cpp): the screen as a PNG, the
// beams or the measured passes as CSV, the text on the screen, keys typed for the student.
#pragma once

#include "platform/backends/web/web_backend.h"
#include "screen/shell/program.h"

namespace page {

// From the program's start on: the rows of its first data file (a program's projectiles, its
// measured passes) are kept for Save data (the page hears in what units, or that the program
// has none), and the page's typed keys go to `backend`.
void KeepFor(const shell::Program& program, platform::WebBackend& backend);

}  // namespace page
