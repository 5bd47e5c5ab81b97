// DESCRIPTION: puts the simulation's module state back to its initial values.
#include "sim/reset.h"

namespace sim {

void ResetSimulation() {
  // Each module of the simulation adds its reset here.
}

}  // namespace sim
