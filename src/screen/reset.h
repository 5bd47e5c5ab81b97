// Puts every module of the screen library back to its state at program start.
#pragma once

namespace screen {
void ResetScreenLibrary();
}
