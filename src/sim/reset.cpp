// DESCRIPTION: puts the simulation's module state back to its initial values.
#include "sim/reset.h"

#include "sim/beam_workers.h"
#include "sim/parameter_screen.h"
#include "sim/program.h"
#include "sim/state.h"

namespace sim {

void ResetSimulation() {
  // Each module of the simulation adds its reset here.
  ResetState();
  ResetParameterScreen();
  ResetProgram();
  ResetBeamWorkers();
}

}  // namespace sim
