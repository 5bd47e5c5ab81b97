// DESCRIPTION: the fixture's reset in the tests that run programs: the one reset of everything.
#include "fixture.h"
#include "programs/programs.h"

namespace testing_support {

void ResetEverything() { programs::ResetAll(); }

}  // namespace testing_support
