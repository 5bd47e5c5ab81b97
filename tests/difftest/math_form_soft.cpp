// The maths for Real on the software extended type, as on ARM and in WebAssembly.
#ifndef SCATTER2D_SOFT_EXTENDED
#define SCATTER2D_SOFT_EXTENDED 1
#endif
#define platform platform_soft
#define MATH_FORM soft
#include "difftest/math_form.inc"
