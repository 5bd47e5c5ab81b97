// The maths for Real on the x87's extended type, whatever the build forces elsewhere.
#undef SCATTER2D_SOFT_EXTENDED
#define platform platform_x87
#define MATH_FORM x87
#include "difftest/math_form.inc"
