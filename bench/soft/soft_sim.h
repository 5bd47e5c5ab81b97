// DESCRIPTION: the physics built a second time with the software extended type forced, in
// namespaces of its own, so that one benchmark run measures both arithmetics side by side.
#pragma once

#include <cstdint>

namespace soft_sim {

// The defaults of the parameter screen with the given case, and the beam's first projectile
// set up in tables of this copy's own.
void SetUp(int caseNumber);

// One faithful trajectory; returns the number of valid time points.
int IntegrateTrajectory();

// Element i of the x and y tables, to check both builds agree.
double X(int i);
double Y(int i);

}  // namespace soft_sim
