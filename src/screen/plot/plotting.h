// DESCRIPTION: data plotting, one character symbol per point, and the automatic scaling that
// plots use while no scale is selected.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace plot {

// Points (first[i], second[i]) for i = 1..n, in the current viewport (clipping on) through
// the current scale; while CurrentScale is 0 the scale and axes are first made from the data
// (AutoScale with sNum 0). Both vectors are the caller's copies. n below 1 plots nothing; n
// above 401 plots the 401 points the vectors hold.
void PlotData(platform::DataVector first, platform::DataVector second, std::int16_t n, char symbol);

// Straight lines in the drawing colour joining (x[i], y[i]) to (x[i + 1], y[i + 1]) for i = 1
// to n - 1, in the current viewport through the current scale; while CurrentScale is 0 the
// scale and axes are first made from the data, as PlotData does. Each line is clipped to the
// scale's rectangle: the part inside is drawn as it runs, the rest not at all (a line that
// leaves the scale stops at its edge; it is not bent along it). A single point (n = 1) is one
// pixel if it lies within the scale; n below 1 draws nothing, n above 401 joins all 401 points.
void PlotLine(const platform::DataVector& x, const platform::DataVector& y, int n);

// The symbol centred on the pixel of (x, y); a point outside the scale lands on its edge.
void PlotSymbol(platform::Real x, platform::Real y, char symbol);

// Defines and selects scale sNum from elements 1..n (element 1 even when n is below 1): the
// ranges rounded outward to whole multiples of a power of ten, which becomes the tic size;
// then axes through 0, or through the lower end when 0 lies outside. Data whose rounded range
// leaves the range of Real changes no scale and draws no axes.
void AutoScale(std::int16_t sNum, platform::DataVector& x, platform::DataVector& y, std::int16_t n);

}  // namespace plot
