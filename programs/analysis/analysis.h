// DESCRIPTION: Scattering Analysis: the deflection angle theta against the impact parameter b,
// the cross-section dsigma/dtheta beside Rutherford's, and the energy check, measured with
// the physics library's force fields and Runge-Kutta step.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"
#include "screen/forms/screen_template.h"
#include "screen/shell/program.h"
#include "screen/ui/menu.h"

namespace analysis {

using platform::DataVector;
using platform::Real;

// The beam's limits.
inline constexpr int kMinProjectiles = 2;
inline constexpr int kMaxProjectiles = 10000;
inline constexpr long kMaxStepCap = 1000000;
// The cross-section's bins: 5 degrees of |theta| each, 0 to 180.
inline constexpr int kBinDegrees = 5;
inline constexpr int kBins = 180 / kBinDegrees;

// The form: template lines, and the input items in reading order (FieldNumber's numbering).
inline constexpr int kTemplateLines = 13;
extern const char* const kTemplate[kTemplateLines];
enum Field : std::int16_t {
  kCaseField = 1,
  kMassField,
  kSpeedField,
  kBMinField,
  kBMaxField,
  kCountField,
  kStepField,
  kStartField,
  kCapField,
  kPathField,
};

// What the form says, read after every run of it.
struct Parameters {
  int caseNumber = 0;      // the force field, 1 to 7
  Real mass;               // kg
  Real speed;              // v, m/s
  Real bMin, bMax;         // m
  int count = 0;           // projectiles, 2 to 10000
  Real dt;                 // s
  Real xStart;             // m, outside the force square
  long stepCap = 0;        // Runge-Kutta steps a projectile may take
  int pathProjectile = 0;  // the projectile whose path the third view draws, 1 to count
};

// One projectile's measurement.
struct Result {
  Real b;                  // impact parameter: the start y, m
  Real theta;              // deflection, degrees, -180 to 180 (0 unless left)
  bool left = false;       // left the square moving away before the step cap
  long steps = 0;          // Runge-Kutta steps taken
  bool hasEnergy = false;  // the case has a potential and a point of the path lay inside
  Real energy;             // E0, J: the energy at the first point inside the square
  Real drift;              // the largest |E - E0| / |E0| at the later points inside
};

// What the views show.
enum View : std::int16_t { kThetaView = 0, kCrossSectionView, kPathView };

// The menu's captions: New Data; the view that comes next, its caption while the theta view,
// the cross-section and the path show (kMenuItems[1 + view]); QUIT.
inline constexpr const char* kMenuItems[] = {"New Data", "Cross sect", "Path", "Theta vs b",
                                             "QUIT"};
// The names of the form's items in the page's address, in reading order.
inline constexpr const char* kParameterNames[] = {
    "case", "m", "v", "bmin", "bmax", "n", "dt", "x0", "step-cap", "path-of-projectile"};

// The program's module state, all of it in one record, so that its reset is one assignment.
struct State {
  forms::InputScreen form;
  ui::MenuBar mainMenu;
  Parameters parameters;
  std::array<Result, kMaxProjectiles + 1> results{};  // 1 to parameters.count
  int measured = 0;                                   // projectiles measured in the last pass
  std::array<Real, kBins> crossSection{};             // dsigma/dtheta in each bin, m/rad
  DataVector pathX, pathY;  // the chosen projectile's path, every k-th point
  int pathPoints = 0;
  View view = kThetaView;
  int pass = 0;                                             // passes measured so far
  void (*passObserver)(void* context, int pass) = nullptr;  // SetPassObserver
  void* passContext = nullptr;
};
extern State state;

// Runs the program on the installed backend and returns its exit status (0 on every way out).
int RunProgram();

// The pieces of a pass.
void BuildForm();
void BuildMenu();
void SetUpPlotArea();
void ReadParameters();  // the form run until every field reads, then read into parameters
// Every field read into parameters; the first that does not hold what a run needs, with the
// message saying why, or 0 when all do.
std::int16_t ReadFields(platform::Text80& problem);
void DrawScreen();  // the form as it was left, the current view and the summary on the top bar

// ---- the measurement ----

// Whether the case's force has a potential inside the square (1, 2, 3, 5 and 6).
bool HasPotential(int caseNumber);
// The potential of the case at (x, y) inside the square, J: -grad V is the force.
Real Potential(int caseNumber, Real x, Real y);
// 1/2 m (vx^2 + vy^2) + V(x, y), evaluated in the extended type and rounded once.
Real Energy(int caseNumber, Real mass, Real x, Real y, Real vx, Real vy);

// Impact parameter j (1 to n) of n spread evenly from bMin to bMax, both ends included.
Real ImpactParameter(Real bMin, Real bMax, int j, int n);

// One projectile from (xStart, b) with velocity (speed, 0), stepped until it has left the
// square moving away or has taken stepCap steps, in the form's field and with its mass. When path
// is given, the path's points go into it (every `every`-th step, from the start; up to 401 points),
// and its count into *points.
Result MeasureProjectile(const Parameters& p, Real b, DataVector* pathXs = nullptr,
                         DataVector* pathYs = nullptr, int* points = nullptr, long every = 1);

// Every projectile of p into results, then the cross-section; returns the number measured.
// The projectile observer, when set, is called after each projectile.
int MeasureBeam(const Parameters& p);
// Called after each projectile of a beam is measured, with its number and the Runge-Kutta
// steps it took; nullptr: none. The reset clears it.
void SetProjectileObserver(void (*observer)(int projectile, long steps));

// The beam's share of b per projectile, (bMax - bMin) / (n - 1).
Real Share(const Parameters& p);
// The bin width, 5 degrees in radians.
Real BinWidth();
// crossSection from results 1 to measured (the projectiles that left).
void FillCrossSection(const Parameters& p);
// Rutherford's dsigma/dtheta = (k / (2 m v^2)) / sin^2(theta / 2), k = 10, theta in degrees.
Real Rutherford(Real mass, Real speed, Real thetaDegrees);

// Projectiles of the last pass that did not leave.
int NotLeft();
// The largest energy drift of the last pass; false when no projectile had an energy.
bool LargestDrift(Real& drift);
// The top bar's summary after a pass.
platform::Text80 Summary();

// The path of the chosen projectile measured again into pathX, pathY.
void TracePath();

// The program's module state back to its initial values.
void ResetProgram();

// The program as the list of programs has it: "analysis", its title, run and reset, the
// measurement CSV (--data) and its command line in a window.
extern const shell::Program kProgram;

}  // namespace analysis
