// DESCRIPTION: data plotting (one character symbol per point, lines, error bars) and the
// automatic scaling that plots use while no scale is selected, with equal units, logarithmic
// axes and a chosen number or spacing of tics.
//
// Counts of points are `int` in every routine; a DataVector holds 401, so a count above 401
// plots the 401 points there are (with a warning on standard error), and one below 1 plots
// none.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "platform/text.h"

namespace plot {

// Points (first[i], second[i]) for i = 1..n, in the current viewport (clipping on) through
// the current scale; while CurrentScale is 0 the scale and axes are first made from the data
// (AutoScale with sNum 0). On a logarithmic axis a point at or below 0 has no place: it is
// left out, and the top bar says how many were.
void PlotData(const platform::DataVector& first, const platform::DataVector& second, int n,
              char symbol);

// Straight lines in the drawing colour joining (x[i], y[i]) to (x[i + 1], y[i + 1]) for i = 1
// to n - 1, in the current viewport through the current scale; while CurrentScale is 0 the
// scale and axes are first made from the data, as PlotData does. Each line is clipped to the
// scale's rectangle: the part inside is drawn as it runs, the rest not at all (a line that
// leaves the scale stops at its edge; it is not bent along it). A single point (n = 1) is one
// pixel if it lies within the scale. On a logarithmic axis a line to a point at or below 0 is
// left out (the top bar says how many points were).
void PlotLine(const platform::DataVector& x, const platform::DataVector& y, int n);

// The symbol centred on the pixel of (x, y); a point outside the scale lands on its edge.
void PlotSymbol(platform::Real x, platform::Real y, char symbol);

// A vertical bar from (x[i], y[i] - h) to (x[i], y[i] + h), h = |halfHeight[i]|, for i = 1..n,
// in the drawing colour through the current scale (which must be selected: scale 0 draws
// through scale 0 as it stands), with a cap 7 pixels wide at each end that lies within the
// scale. A bar is cut at the scale's edges; a point whose x lies outside the scale has none.
// On a logarithmic y axis a point at or below 0 has none either (the top bar says so), and a
// bar reaching below 0 runs to the bottom edge.
void PlotErrorBars(const platform::DataVector& x, const platform::DataVector& y,
                   const platform::DataVector& halfHeight, int n);

// Defines and selects scale sNum from elements 1..n (element 1 even when n is below 1): the
// ranges rounded outward to whole multiples of the tic size; then axes through 0, or through
// the lower end when 0 lies outside. The tic size is the power of ten that brings the range
// between 1 and 10, or 2 or 5 times it, or 10, 20, 50 times ..., the first whose labels stand
// clear of each other in the current viewport and text size (LabelsClear). An empty range (a
// constant, or one below 10^-6) is widened by 1 on each side (by a tenth of the values' power
// of ten where whole numbers next to them have more than 5 characters) and its tic size taken
// from the widened range. SetTicCount and SetTicSpacing ask for other tics for sNum. Data
// whose rounded range leaves the range of Real keeps its extremes as the ends.
void AutoScale(std::int16_t sNum, const platform::DataVector& x, const platform::DataVector& y,
               int n);

// As AutoScale, with a unit of x as long on the screen as a unit of y (DefineEqualScale): the
// ranges rounded outward, then the one that falls short widened about the middle of the data.
// Both axes get the same tic size, the first that keeps the labels of both clear; their tics
// stand at its multiples, the axes through 0 or along the lower edges.
void AutoScaleEqual(std::int16_t sNum, const platform::DataVector& x, const platform::DataVector& y,
                    int n);

// As AutoScale, with x, y or both logarithmic (DefineLogScale): a logarithmic axis runs from
// the decade at or below its smallest value above 0 to the decade at or above its largest
// (one decade at least), labelled "1E-3", "1E-2" ...; its values at or below 0 are left out,
// and the top bar says how many. With no value above 0 it runs from 1 to 10.
void AutoScaleLog(std::int16_t sNum, const platform::DataVector& x, const platform::DataVector& y,
                  int n, bool logX, bool logY);

// Asks the automatic scales of number sNum (AutoScale, AutoScaleEqual, and the linear axis of
// AutoScaleLog) for at most xIntervals and yIntervals tic intervals (the finest 1, 2, 5 step
// of a power of ten that gives no more; still coarser where the labels would run into each
// other), or for the tic sizes xTicSize and yTicSize exactly (the ends rounded out to them;
// more than 100 intervals are refused by DrawAxes). 0 leaves an axis automatic. Until the
// library's reset. Counts above 100 or below 0, a negative tic size, or an sNum outside 0..20
// stop the program (a slip).
void SetTicCount(std::int16_t sNum, int xIntervals, int yIntervals);
void SetTicSpacing(std::int16_t sNum, platform::Real xTicSize, platform::Real yTicSize);

// Every scale's tic requests back to automatic.
void ResetPlotting();

namespace detail {
// PlotLine and PlotData through a scale with a logarithmic axis, points 1 to count (at most
// 401): installed by DefineLogScale.
void PlotLineOnLogarithmicScale(const platform::DataVector& x, const platform::DataVector& y,
                                int count);
void PlotDataOnLogarithmicScale(const platform::DataVector& x, const platform::DataVector& y,
                                int count, char symbol);
}  // namespace detail

}  // namespace plot
