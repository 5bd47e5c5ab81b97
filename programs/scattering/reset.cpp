// DESCRIPTION: puts the simulation's module state back to its initial values.
#include "scattering/reset.h"

#include "scattering/parameter_screen.h"
#include "scattering/program.h"
#include "scattering/simulation.h"
#include "scattering/state.h"

namespace scattering {

void ResetSimulation() {
  // Each module of the simulation adds its reset here.
  ResetState();
  ResetParameterScreen();
  ResetProgram();
  ResetBeamWorkers();
}

}  // namespace scattering
