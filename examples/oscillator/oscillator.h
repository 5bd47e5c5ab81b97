// DESCRIPTION: the Driven Oscillator, a second teaching program on the screen library: a mass
// on a spring with an optional damping force and an optional periodic driving force. The
// student sets the parameters on a form; the motion x(t) (or the phase portrait v against x)
// and the energy E(t) are plotted with scales chosen from the data; a menu offers new data,
// the other plot and the end.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"
#include "screen/forms/screen_template.h"
#include "screen/ui/menu.h"

namespace oscillator {

using platform::DataVector;
using platform::Real;

// Time points of a run: the start and 400 Runge-Kutta steps, all a DataVector holds.
constexpr int kPoints = DataVector::kSize;

// The form: template lines, and the input items in reading order (FieldValue's numbering).
constexpr int kTemplateLines = 17;  // as many rows as the left half holds on CGA
extern const char* const kTemplate[kTemplateLines];
enum Field : std::int16_t {
  kMassField = 1,
  kSpringField,
  kDampingField,
  kForceField,
  kFrequencyField,
  kStepField,
  kDampingSwitch,
  kDriveSwitch,
  kPositionField,
  kVelocityField,
};

// What the form says, read after every run of it.
struct Parameters {
  Real mass, spring, damping, force, frequency;  // kg, N/m, kg/s, N, rad/s
  bool dampingOn = false, driveOn = false;
  Real x0, v0, dt;  // m, m/s, s
};

// The program's module state.
extern forms::InputScreen form;
extern ui::MenuBar mainMenu;
extern Parameters parameters;
extern DataVector tData, xData, vData, eData;  // time, position, velocity, energy
extern int validPoints;  // points of the last run that hold numbers; 0: not even the start
extern bool phasePlot;   // the upper plot shows v against x

// Runs the program on the installed backend and returns its exit status (0 on every way out).
int RunProgram();

// The pieces of a pass, in the order they run.
void BuildForm();       // the InputPort in the left half; the template parsed into form
void BuildMenu();       // "New Data", "Phase plot", "QUIT"
void SetUpPlotArea();   // viewports 1 (motion) and 2 (energy)
void ReadParameters();  // the form run, then every field read into parameters
int Integrate();        // fills the tables from parameters; returns validPoints
void DrawPlots();       // both viewports, scaled from the data
// Shown beside the menu when point `point` (from 1) of a run was beyond the range of Real.
platform::Text80 RangeMessage(int point);

// m v^2 / 2 + k x^2 / 2 with the current parameters.
Real Energy(Real x, Real v);

// The program's module state back to its initial values.
void ResetProgram();

}  // namespace oscillator
