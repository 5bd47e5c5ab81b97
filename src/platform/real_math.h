// Maths for Real: the square root, the exponential, the logarithms, powers, sine, cosine and
// tangent, the angle of a point and of a slope, pi, and the exact ones: the magnitude and the
// whole numbers below and above.
//
// Each function computes its result in the extended type (24 bits more than Real) from the
// operations of that type alone, never from the machine's mathematical library, and rounds it
// once to Real: the results are the same bits wherever the program runs (x87 or the software
// type), and in practice they are the exact values rounded to the nearest Real (a result that
// is exactly a Real, or exactly half-way between two, comes out as that Real, or rounded away
// from zero).
//
// Out of range, as every other Real operation: a result that is not a number or lies beyond
// the largest Real throws RealRangeError (Exp above about 88.03, Pow of a large number to a
// large power); a result smaller than the smallest Real is 0 (Exp below about -88.72). An
// argument outside the function's domain throws RealRangeError too, whose what() names the
// function and the domain ("Log: the number must be above 0").
#pragma once

#include "platform/real.h"

namespace platform {

// The square root; Sqrt(0) is 0. A negative x throws RealRangeError.
Real Sqrt(Real x);

// The natural logarithm and the logarithm to base 10; x must be above 0 (else RealRangeError).
// Log(1) is 0, and Log10 of a power of ten (the Real nearest to 10^k, k from -38 to 38) is k.
Real Log(Real x);
Real Log10(Real x);

// x to the power y. Pow(x, 0) is 1 for every x, 0 to a positive power 0. A negative x takes only
// a whole power (its sign by the power's parity); a negative x to a power that is not whole,
// and 0 to a negative power, throw RealRangeError. A result that is exactly a Real (2 to the
// 10, 9 to the 0.5, 0.25 to the -1.5) is that Real.
Real Pow(Real x, Real y);

// e to the power x. Above about 88.03 the result is beyond Real: RealRangeError. Below about
// -88.72 it is smaller than the smallest Real: 0.
Real Exp(Real x);

// The sine and cosine of x in radians, for every Real x: the argument is reduced by an exact
// multiple of pi/2 however large it is, so Sin(1e30) is the sine of that very number.
Real Sin(Real x);
Real Cos(Real x);

// The tangent of x in radians, for every Real x (no Real is an odd multiple of pi/2, so the
// result is always finite: about 1e12 next to pi/2).
Real Tan(Real x);

// The angle whose tangent is x, from -pi/2 to pi/2: Atan2(x, 1).
Real Atan(Real x);

// The angle of the point (x, y) from the positive x axis, in radians, from -pi to pi: the
// argument of the complex number x + iy. On the axes: Atan2(0, x) is 0 for x > 0 and pi for
// x < 0, Atan2(y, 0) is pi/2 for y > 0 and -pi/2 for y < 0, and Atan2(0, 0) is 0 (Real has
// no negative zero, so a point on the negative x axis always gives +pi).
Real Atan2(Real y, Real x);

// pi rounded once to Real.
Real Pi();

// Exact: the magnitude of x, the largest whole number not above x, the smallest not below.
Real Abs(Real x);
Real Floor(Real x);
Real Ceil(Real x);

}  // namespace platform
