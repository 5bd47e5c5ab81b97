// DESCRIPTION: puts the screen library's module-wide state back to its initial values.
#include "screen/reset.h"

namespace screen {

void ResetScreenLibrary() {
  // Each module of the library adds its reset here.
}

}  // namespace screen
