// The maths for Real built twice into the differential test, once with the x87's extended type
// and once with the software type, each in a namespace of its own (math_form_x87.cpp,
// math_form_soft.cpp): the same arguments must give the same bits in both.
#pragma once

namespace math_form {

enum class Function { kSqrt, kExp, kLog, kLog10, kPow, kSin, kCos, kTan, kAtan, kAtan2 };

// The function of the Reals a (and b: Atan2's x, Pow's power) in one form: true with the result,
// false when it lies beyond the range of Real. a and b must be Reals. Arithmetic() names the
// extended type the form was built on.
namespace x87 {
bool Apply(Function f, double a, double b, double& result);
const char* Arithmetic();
}  // namespace x87
namespace soft {
bool Apply(Function f, double a, double b, double& result);
const char* Arithmetic();
}  // namespace soft

}  // namespace math_form
