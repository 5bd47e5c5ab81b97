// DESCRIPTION: the fixture's reset in the tests of the platform and the screen library, which
// link no program: those layers back to their initial values.
#include "screen/shell/reset_layers.h"

#include "fixture.h"

namespace testing_support {

void ResetEverything() { shell::ResetLayers(); }

}  // namespace testing_support
