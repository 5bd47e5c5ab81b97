// DESCRIPTION: compiled with SCATTER2D_SOFT_EXTENDED and the namespaces platform and sim
// renamed (see CMakeLists.txt), together with the simulation's sources.
#include "soft_sim.h"

#include "../default_beam.h"
#include "platform/real.h"
#include "physics/beam.h"
#include "physics/integrate.h"
#include "scattering/state.h"

static_assert(!SCATTER2D_EXTENDED_X87,
              "the soft copy of the simulation must use the software type");

namespace soft_sim {

void SetUp(int caseNumber) {
  sim::ResetState();
  SetDefaultBeam(caseNumber);
  sim::SetInitialState();
}

int IntegrateTrajectory() { return sim::IntegrateTrajectory(); }

double X(int i) { return sim::xData[i].value(); }
double Y(int i) { return sim::yData[i].value(); }

}  // namespace soft_sim
