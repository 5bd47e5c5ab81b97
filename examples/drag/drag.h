// DESCRIPTION: Projectile with Air Drag, a teaching program on the screen library: a ball
// thrown from the ground, with a drag force c |v| v against its motion, beside the same throw
// in vacuum. The student sets the throw on a form; both flights are drawn on one scale with
// equal units, named in a legend, and animated in real time; the range and the time of flight
// of each stand beside the menu.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"
#include "screen/forms/screen_template.h"
#include "screen/shell/program.h"
#include "screen/ui/menu.h"

namespace drag {

using platform::DataVector;
using platform::Real;

// The form: template lines, and the input items in reading order (FieldValue's numbering).
constexpr int kTemplateLines = 11;
extern const char* const kTemplate[kTemplateLines];
enum Field : std::int16_t {
  kSpeedField = 1,
  kAngleField,
  kMassField,
  kDragField,
  kGravityField,
  kStepField,
  kDragSwitch,
  kAnimateSwitch,
};

// What the form says, read after every run of it.
struct Parameters {
  Real speed, angle;         // m/s, degrees above the ground
  Real mass, drag, gravity;  // kg, kg/m, m/s^2
  Real dt;                   // s
  bool dragOn = false;       // the flight through air is drawn beside the one in vacuum
  bool animate = false;      // the flights drawn in real time
};

// One flight from the origin: its points (time, position) from the start, 1 to `points`; when
// it has landed, the last point is where it came down, between the last two steps.
struct Flight {
  DataVector t, x, y;
  int points = 0;       // points that hold numbers; 0: not even the start
  bool landed = false;  // the last point is on the ground
};

// The program's module state, all of it in one record, so that its reset is one assignment.
struct State {
  forms::InputScreen form;
  ui::MenuBar mainMenu;
  Parameters parameters;
  Flight air, vacuum;             // with the drag force, and without
  Flight dots;                    // the points of the flight in vacuum drawn as dots
  DataVector extentX, extentY;    // the corners of the rectangle both flights fill, for the scale
  std::int16_t legendCorner = 0;  // the legend's corner, chosen on the whole flight (0: not yet)
};
extern State state;

// Runs the program on the installed backend and returns its exit status (0 on every way out).
int RunProgram();

// The pieces of a pass, in the order they run.
void BuildForm();       // the InputPort in the left half; the template parsed into form
void BuildMenu();       // "New Data", "QUIT"
void SetUpPlotArea();   // viewport 1, the plot
void ReadParameters();  // the form run until every field reads, then read into parameters
// Every field read into parameters; the first that does not hold what a run needs, with the
// message saying why, or 0 when all do.
std::int16_t ReadFields(platform::Text80& problem);
// The flight of the throw the parameters give, with `dragPerMass` c / m (0: in vacuum), in
// steps of dt until it lands or the tables are full; a number beyond the range of Real ends it
// there.
void Fly(Real dragPerMass, Flight& flight);
void FlyBoth();  // state.air (when the drag is on) and state.vacuum, and their extent
// The plot as it stands at flight time t: each flight as far as it has come by then, with a
// ball at its head while it is in the air, the legend.
void DrawFlight(Real t);
Real FlightTime();  // the longer of the two flights: from then on the plot is finished
void DrawWholeFlight();
void Animate();  // the flights in real time, a frame every kFrameMilliseconds; a key ends it
// What stands beside the menu: the range and the time of flight of each flight.
platform::Text80 ResultsMessage();

// The frames of the animation, as many milliseconds apart as they are of the flight.
constexpr int kFrameMilliseconds = 40;

// The points of a flight reached by time t: those at or before it.
int PointsBy(const Flight& flight, Real t);

// A number as the results show it: 2 decimals below 10, 1 below 100, none above.
platform::Text80 Figure(Real value);

// The program's module state back to its initial values.
void ResetProgram();

// The program as the list of programs has it: its name, title, run, reset, menu, the names of
// its form's items in the page's address and its Help.
extern const shell::Program kProgram;

}  // namespace drag
