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
#include "screen/shell/program.h"
#include "screen/ui/menu.h"

namespace oscillator {

using platform::DataVector;
using platform::Real;

// Time points of a run: the start and 400 Runge-Kutta steps, all a DataVector holds.
constexpr int kPoints = DataVector::kSize;

// The form: template lines, and the input items in reading order (FieldValue's numbering).
constexpr int kTemplateLines = 13;  // as many rows as the port holds on EGA and Hercules
extern const char* const kTemplate[kTemplateLines];
enum Field : std::int16_t {
  kMassField = 1,
  kSpringField,
  kDampingField,
  kForceField,
  kFrequencyField,
  kStepField,
  kPositionField,
  kVelocityField,
  kDampingSwitch,
  kDriveSwitch,
};

// What the form says, read after every run of it.
struct Parameters {
  Real mass, spring, damping, force, frequency;  // kg, N/m, kg/s, N, rad/s
  bool dampingOn = false, driveOn = false;
  Real x0, v0, dt;  // m, m/s, s
};

// The program's module state, all of it in one record, so that its reset is one assignment.
struct State {
  forms::InputScreen form;
  ui::MenuBar mainMenu;
  Parameters parameters;
  DataVector tData, xData, vData, eData;  // time, position, velocity, energy
  DataVector keData, peData;              // the kinetic and the potential energy, for the plot
  DataVector energyRange;  // the energy plot's scale: eData with its lowest value at 0
  int validPoints = 0;     // points of the last run that hold numbers; 0: not even the start
  bool phasePlot = false;  // the upper plot shows v against x
};
extern State state;

// Runs the program on the installed backend and returns its exit status (0 on every way out).
int RunProgram();

// The pieces of a pass, in the order they run.
void BuildForm();       // the InputPort in the left half; the template parsed into form
void BuildMenu();       // "New Data", "Phase plot", "QUIT"
void SetUpPlotArea();   // viewports 1 (motion) and 2 (energy)
void ReadParameters();  // the form run until every field reads, then read into parameters
// Every field read into parameters; the first that does not hold what a run needs, with the
// message saying why, or 0 when all do.
std::int16_t ReadFields(platform::Text80& problem);
int Integrate();     // fills the tables from parameters; returns validPoints
void SplitEnergy();  // keData, peData and energyRange from the run
void DrawPlots();    // both viewports, scaled from the data
// Shown beside the menu when point `point` (from 1) of a run was beyond the range of Real.
platform::Text80 RangeMessage(int point);

// m v^2 / 2 + k x^2 / 2 with the current parameters.
Real Energy(Real x, Real v);

// The program's module state back to its initial values.
void ResetProgram();

// The program as the list of programs has it: its name, title, run, reset, menu, the names of
// its form's items in the page's address and its Help.
extern const shell::Program kProgram;

}  // namespace oscillator
