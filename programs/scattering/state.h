// DESCRIPTION: the scattering program's module state: the seven trajectory tables, the parameters
// read from the parameter screen, the force at the start point and the two counters. All of it
// lives for the whole run and starts as zero.
#pragma once

#include <cstdint>

#include "physics/integrate.h"
#include "platform/real.h"
#include "platform/text.h"

namespace scattering {

using platform::DataVector;
using platform::Real;

// The number of time points of one trajectory: the start point and 199 integration steps.
// Elements 201 to 401 of the tables are never written.
using physics::kTimePoints;

// Trajectory tables: element i is time point i of the projectile being worked on.
extern DataVector tData;   // time t, s
extern DataVector xData;   // position x, m
extern DataVector yData;   // position y, m
extern DataVector vxData;  // velocity vx, m/s
extern DataVector vyData;  // velocity vy, m/s
extern DataVector axData;  // acceleration ax = Fx / mass, m/s^2
extern DataVector ayData;  // acceleration ay = Fy / mass, m/s^2

// Parameters, set from the parameter screen in every pass.
extern std::int16_t caseNumber;      // force case, 1 to 7
extern Real mass;                    // projectile mass, kg
extern std::int16_t numProjectiles;  // projectiles in the beam
extern Real dt;                      // time increment, s
extern double x0;                    // start x of every projectile, m
extern double y0;                    // beam half-width: the first starts at +y0, the last at -y0, m
extern double vx0;                   // start velocity x, m/s
extern double vy0;                   // start velocity y, m/s

// Work variables.
extern Real fx, fy;                   // force at element 1 of the tables, N
extern std::int16_t stepIndex;        // time point being integrated, 2 to 200
extern std::int16_t projectileIndex;  // projectile being worked on, 1 to numProjectiles

// Everything above back to zero.
void ResetState();

}  // namespace scattering
