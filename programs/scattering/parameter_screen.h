// DESCRIPTION: the parameter screen: its template, built once at start-up, and the reading of
// its eight numeric fields into the simulation's parameters in every pass.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "screen/forms/screen_template.h"

namespace scattering {

// The parameter screen, parsed once and kept for the whole run, so that the values typed in
// one pass appear again in the next.
extern forms::InputScreen paramScreen;

// The 19 template lines, each 42 characters long.
inline constexpr int kParameterLines = 19;
inline constexpr int kParameterLineLength = 42;
extern const char* const kParameterTemplate[kParameterLines];

// The eight fields' names in the page's address (?case=5&n=9), in reading order.
inline constexpr const char* kParameterNames[] = {"case", "mass", "n",  "dt",
                                                  "x0",   "y0",   "vx", "vy"};

// The InputPort on the left half of the screen (10 % to 90 % of its height) and the template
// parsed into paramScreen, its lines kParameterLineLength long: the form every program on the
// screen library builds (shell::BuildLeftHalfForm). Eight numeric fields as entries 1 to 8,
// then 21 labels.
void BuildParameterScreen();

// The prompt on the message bar, the screen run until a key ends it, then fields 1 to 8 read
// into caseNumber, mass, numProjectiles, dt, x0, y0, vx0 and vy0, whatever key ended it.
void ReadParameters();

// The 16-bit integer nearest to a field value, halves to the even neighbour; values beyond
// the 16-bit range are held at -32768 or 32767.
std::int16_t NearestEven(platform::Real value);

// paramScreen back to all zeros (not parsed).
void ResetParameterScreen();

}  // namespace scattering
