// DESCRIPTION: Scattering Analysis: the deflection against the impact parameter with an error
// estimate on every point, the plane and the space cross-sections beside Rutherford's, the
// energy check, the paths, measured with the physics library's force fields and Runge-Kutta
// step on the machine's processors.
#pragma once

#include <array>
#include <cstdint>

#include "physics/ordered_workers.h"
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
// The cross-sections' bins: |theta| from 0 to 180 degrees in bins of the form's width, 1 to
// 30 degrees (the last bin narrower where the width does not divide 180).
inline constexpr int kMaxBins = 180;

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
  kToleranceField,  // degrees
  kBinField,        // degrees
  // Y or N:
  kCheckField,      // each point measured again with dt / 2
  kUnwrappedField,  // the theta view shows Theta
  kNarrowField,     // the |theta| axes narrowed to the data
  kLogField,        // the cross-sections on a logarithmic axis
  kKeepField,       // the pass before stays in grey under the next
};
inline constexpr int kInputItems = kKeepField;

// What the form says, read after every run of it.
struct Parameters {
  int caseNumber = 0;      // the force field, 1 to 7
  Real mass;               // kg
  Real speed;              // v, m/s
  Real bMin, bMax;         // m
  int count = 0;           // projectiles, 2 to 10000
  Real dt;                 // s
  Real xStart;             // m, outside the force square
  long stepCap = 0;        // Runge-Kutta steps a projectile may take (twice that with dt / 2)
  int pathProjectile = 0;  // the projectile whose path the path view draws, 1 to count
  Real tolerance;          // degrees: a point is trusted when its error estimate is within
  bool check = true;       // each point measured again with dt / 2 for its error estimate
  Real binWidth;           // degrees
  bool unwrapped = false;  // the theta view shows the unwrapped deflection Theta
  bool narrow = false;     // the |theta| axes of the cross-sections narrowed to the data
  bool logScale = false;   // the cross-sections on a logarithmic axis
  bool keep = false;       // the pass measured before stays in grey under the next
};

// Whether a point may be trusted: its error estimate within the tolerance (it left in both
// runs), or not; or not asked (the check off).
enum class Trust : std::int8_t { kUnchecked, kTrusted, kUntrusted };

// One projectile's measurement.
struct Result {
  Real b;                 // impact parameter: the start y, m
  Real theta;             // deflection, degrees, -180 to 180 (0 unless left)
  Real deflection;        // Theta, the angle the velocity turned through, degrees (0 unless left)
  Real error;             // (16/15) |Theta(dt) - Theta(dt/2)|, degrees, where hasError
  bool left = false;      // left the square moving away before the step cap
  bool overflow = false;  // a value beyond the range of Real ended the dt run
  bool hasError = false;  // the check ran and both runs left
  Trust trust = Trust::kUnchecked;
  long steps = 0;          // Runge-Kutta steps of the dt run
  long checkSteps = 0;     // of the dt / 2 run (0 with the check off)
  bool hasEnergy = false;  // the case has a potential and a point of the path lay inside
  Real energy;             // E0, J: the energy at the first point inside the square
  bool hasDrift = false;   // and a later point lay inside
  Real drift;              // the largest |E - E0| there, over the incoming 1/2 m v^2
};

// Whether a point counts in the cross-sections: it left and, with the check on, is trusted.
inline bool Counts(const Result& r) { return r.left && r.trust != Trust::kUntrusted; }

// One pass: the set-up it was measured with and the projectiles measured.
struct Pass {
  int number = 0;  // from 1; 0: no pass
  Parameters parameters;
  int measured = 0;            // projectiles 1 to measured
  bool stopped = false;        // Esc stopped it before the last projectile
  bool rangeError = false;     // a value beyond the range of Real ended it (see rangeText)
  const char* rangeText = "";  // what that value was
  std::array<Result, kMaxProjectiles + 1> results{};  // 1 to measured
};

// The cross-sections of a pass, bin k (0 to count - 1) from |theta| = k width up.
struct Bins {
  int count = 0;
  Real width;                                 // degrees
  std::array<int, kMaxBins> counts{};         // points counted in each bin (Counts)
  std::array<int, kMaxBins> spaceCounts{};    // of them those with b above 0
  std::array<Real, kMaxBins> dsigmaDtheta{};  // m/rad
  std::array<Real, kMaxBins> dsigmaDomega{};  // m^2/sr, the beam read as axially symmetric
  Real total;                                 // the sum of dsigma/dtheta times the bins' widths, m
  bool rutherford = false;                    // case 2: Rutherford's for the same beam
  std::array<Real, kMaxBins> rutherfordBins{};   // theta_R(b) of the same b, binned, m/rad
  std::array<bool, kMaxBins> curveReached{};     // the bin meets the |theta| the beam reaches
  std::array<Real, kMaxBins> rutherfordCurve{};  // the smooth curve's mean over the bin, m/rad
};

// What the views show, in the menu's turn.
enum View : std::int16_t {
  kThetaView = 0,     // theta (or Theta) against b
  kCrossSectionView,  // dsigma/dtheta against |theta|
  kSpaceView,         // dsigma/dOmega against theta
  kDriftView,         // the energy drift against b
  kPathView,          // the chosen projectile's path, and E(t) beside it
  kBeamView,          // every projectile's path
};
inline constexpr int kViews = 6;

// The menu's captions: New Data; the view that comes next, its caption while each view shows
// (kMenuItems[1 + view]); QUIT.
inline constexpr const char* kMenuItems[] = {"New Data",  "Cross sect", "Sigma 3-D",  "Drift vs b",
                                             "Path E(t)", "Beam paths", "Theta vs b", "QUIT"};
inline constexpr int kQuitCaption = 7;

// The names of the form's items in the page's address, in reading order.
inline constexpr const char* kParameterNames[] = {
    "case",      "m",         "v",     "bmin",      "bmax",
    "n",         "dt",        "x0",    "step-cap",  "path-of-projectile",
    "tolerance", "bin-width", "check", "unwrapped", "narrow",
    "log",       "keep"};

// A path as the views draw it: every `every`-th point from the start (up to 401), and the
// energy's departure from E0 over 1/2 m v^2 at those of them inside the square.
struct PathRecord {
  long every = 1;
  DataVector x, y;
  int points = 0;
  DataVector t, departure;
  int energyPoints = 0;
};

// The program's module state, but for the passes (Passes below).
struct State {
  forms::InputScreen form;
  ui::MenuBar mainMenu;
  Parameters parameters;  // the form's values as last read
  View view = kThetaView;
  int pass = 0;     // passes measured so far
  PathRecord path;  // the chosen projectile's path
};
extern State state;

// The pass measured last, and the one kept in grey under it (number 0: none). Apart from
// State, so that its reset does not make a copy of them.
extern Pass current;
extern Pass kept;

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

// ---- the measurement (measure.cpp) ----

// Whether the case's force has a potential inside the square (1, 2, 3, 5 and 6).
bool HasPotential(int caseNumber);
// The potential of the case at (x, y) inside the square, J: -grad V is the force.
Real Potential(int caseNumber, Real x, Real y);
// 1/2 m (vx^2 + vy^2) + V(x, y), evaluated in the extended type and rounded once.
Real Energy(int caseNumber, Real mass, Real x, Real y, Real vx, Real vy);

// Impact parameter j (1 to n) of n spread evenly from bMin to bMax, both ends included.
Real ImpactParameter(Real bMin, Real bMax, int j, int n);

// One projectile from (xStart, b) with velocity (speed, 0), stepped by dt until it has left
// the square moving away or has taken stepCap steps, in the form's field and with its mass;
// with the check on, again from the same start by dt / 2 (up to twice the steps) for the
// error estimate. Touches nothing but its result (and `path`): it runs on any thread. With a
// path, the dt run's points go into it, every path->every-th step from the start.
Result MeasureProjectile(const Parameters& p, Real b, PathRecord* path = nullptr);

// The beam of `pass.parameters` measured into pass.results on the workers and taken back
// projectile after projectile, in order: Next() gives the next one measured (pass.measured
// then counts it, and the projectile observer is told), 0 after the last. What the caller does
// in between (draw, let the machine see to its window) is no call through a pointer: in the
// page only such calls may wait. Leaving it early stops the measurement there.
class BeamMeasurement {
 public:
  explicit BeamMeasurement(Pass& pass);
  ~BeamMeasurement();
  BeamMeasurement(const BeamMeasurement&) = delete;
  BeamMeasurement& operator=(const BeamMeasurement&) = delete;
  int Next();

 private:
  struct Abandoning {
    ~Abandoning();
  };
  Pass& pass_;
  physics::OrderedJobs jobs_;
  Abandoning abandoning_;  // destroyed after run_
  physics::OrderedRun run_;
};

// The whole beam so; returns the number measured.
int MeasureBeam(Pass& pass);
// Called after each projectile of a beam is measured, with its number and the Runge-Kutta
// steps it took in all; nullptr: none. The reset clears it.
void SetProjectileObserver(void (*observer)(int projectile, long steps));

// The threads a measurement may take: -1 (the initial value) one per usable processor but one;
// takes effect at the next start of the program. The reset sets -1 again.
void SetWorkerCount(int count);
int WorkersRunning();
void StartWorkers();  // at the program's start: the workers by the setting
void ResetWorkers();  // stopped, the setting back to -1

// The share of b projectile j of the pass carries: (bMax - bMin) / (n - 1), half of it at the
// two ends, so that the shares add up to bMax - bMin.
Real Share(const Parameters& p, int j);
// Rutherford's deflection for case 2, 2 arctan(k / (m v^2 b)) with k = 10, towards the centre
// (below 0 for b above 0), degrees; -180 or 180 at b = 0... see measure.cpp; never beyond Real.
Real RutherfordAngle(Real mass, Real speed, Real b);
// Rutherford's dsigma/dtheta = (k / (2 m v^2)) / sin^2(theta / 2), k = 10, theta in degrees.
Real Rutherford(Real mass, Real speed, Real thetaDegrees);

// The path of the chosen projectile measured again into state.path.
void TracePath();

// ---- the cross-sections (bins.cpp) ----

// The bins of a pass's counted points.
void FillBins(const Pass& pass, Bins& bins);
// The bin of |theta| degrees, 0 to count - 1 (180 in the last).
int BinOf(const Bins& bins, Real absTheta);
// The edges of bin k, degrees.
Real BinLow(const Bins& bins, int k);
Real BinHigh(const Bins& bins, int k);
// The number of sides of b = 0 that the beam's b range covers at |b| (0, 1 or 2).
int SidesAt(const Parameters& p, platform::Extended absB);
// The |theta| range Rutherford's deflection reaches over the beam's b range, degrees.
void RutherfordReach(const Parameters& p, Real& low, Real& high);

// ---- the top bar ----

// The top bar's summary of the last pass in at most `room` characters.
platform::Text80 Summary(int room);

// Tells `watcher` of each projectile of a measurement once it is drawn: its number and the
// beam's count (nullptr: no longer). The reset clears it.
void WatchBeam(void (*watcher)(int projectile, int count));

// The program's module state back to its initial values.
void ResetProgram();

// The program as the list of programs has it.
extern const shell::Program kProgram;

}  // namespace analysis
