// Maths for Real: the square root, the exponential, sine, cosine, the angle of a point, and pi.
//
// Each function computes its result in the extended type (24 bits more than Real) from the
// operations of that type alone, never from the machine's mathematical library, and rounds it
// once to Real: the results are the same bits wherever the program runs (x87 or the software
// type), and in practice they are the exact values rounded to the nearest Real.
//
// Out of range, as every other Real operation: a result that is not a number or lies beyond
// the largest Real throws RealRangeError (Sqrt of a negative number, Exp above about 88.03);
// a result smaller than the smallest Real is 0 (Exp below about -88.72).
#pragma once

#include "platform/real.h"

namespace platform {

// The square root; Sqrt(0) is 0. A negative x throws RealRangeError.
Real Sqrt(Real x);

// e to the power x. Above about 88.03 the result is beyond Real: RealRangeError. Below about
// -88.72 it is smaller than the smallest Real: 0.
Real Exp(Real x);

// The sine and cosine of x in radians, for every Real x: the argument is reduced by an exact
// multiple of pi/2 however large it is, so Sin(1e30) is the sine of that very number.
Real Sin(Real x);
Real Cos(Real x);

// The angle of the point (x, y) from the positive x axis, in radians, from -pi to pi: the
// argument of the complex number x + iy. On the axes: Atan2(0, x) is 0 for x > 0 and pi for
// x < 0, Atan2(y, 0) is pi/2 for y > 0 and -pi/2 for y < 0, and Atan2(0, 0) is 0 (Real has
// no negative zero, so a point on the negative x axis always gives +pi).
Real Atan2(Real y, Real x);

// pi rounded once to Real.
Real Pi();

}  // namespace platform
