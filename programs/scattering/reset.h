// Puts the simulation's module state back to its state at program start.
#pragma once

namespace scattering {
void ResetSimulation();
}
