// Maths for Real: each function against the exact value rounded to the nearest Real, the
// edge cases a program meets (ranges, signs, zeros, huge arguments, results exactly a Real or
// a half between two), and the identities that follow. The table was computed with 400-bit
// arithmetic (mpmath) and rounded to 40 bits by real_math_table.py beside this file, which
// also checks every row (--check); the inputs are Reals. The same table holds in every build:
// x87, the software type, ARM, wasm.
#include "platform/real_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/extended.h"
#include "support/real_print.h"

namespace {

using platform::Real;
using platform::RealRangeError;

using platform::formula::R;  // from a double: exactly, then rounded

// One row drives one call: Apply picks the function by its name, and the table test then checks
// either for RealRangeError or for an exact result. The struct is a plain aggregate, so a row for
// a function of one argument may name just that one; the language sets the other to 0.0, and both
// can be read without asking how many were given.
struct MathCase {
  // Must match one of the names Apply compares, letter for letter, capitals included; a name it
  // does not know is reported as a test failure.
  const char* function;
  // A double carries 53 significant bits and a Real 40, so each argument can be written here
  // without loss. The order is that of the call: Pow takes base, then exponent; Atan2 takes the
  // vertical coordinate first, so {1, -1} is the point at x = -1, y = 1 and expects
  // 0x1.2d97c7f332p+1, three quarters of pi.
  double args[2];
  // Read only when beyondRange is false. A 0.0 in such a row is a true expectation: Exp of
  // -0x1.64p+6, which is -89, lies below the smallest positive Real and has to come back as zero,
  // not as an error.
  double expected;
  // Set both for results too large, such as 2 to the 127th, and for arguments outside the
  // function's domain, such as Log of 0 or -8 to the power one half. Results too small do not
  // count: 2 to the -129th expects 0.0 with this flag false.
  bool beyondRange;
};

// {function, {argument(s)}, the exact result rounded to Real, beyond Real's range}
const MathCase kCases[] = {
    {"Sqrt", {0x1.0000000000000p+1}, 0x1.6a09e667f4000p+0, false},
    {"Sqrt", {0x1.8000000000000p+1}, 0x1.bb67ae8584000p+0, false},
    {"Sqrt", {0x1.0000000000000p-1}, 0x1.6a09e667f4000p-1, false},
    {"Sqrt", {0x1.4000000000000p+3}, 0x1.94c583ada6000p+1, false},
    {"Sqrt", {0x1.47ae147ae2000p-7}, 0x1.999999999a000p-4, false},
    {"Sqrt", {0x1.e240c9fbe8000p+16}, 0x1.5f5d3b1694000p+8, false},
    {"Sqrt", {0x1.4484bfeebc000p-100}, 0x1.203af9ee76000p-50, false},
    {"Sqrt", {0x1.c363cbf220000p+126}, 0x1.53ef5b6e5c000p+63, false},
    {"Sqrt", {0x1.fffffffffe000p+39}, 0x1.fffffffffe000p+19, false},
    {"Sqrt", {0x1.fffffffffe000p-21}, 0x1.fffffffffe000p-11, false},
    {"Sqrt", {0x1.edfbaf70fc000p+38}, 0x1.639c98c0b6000p+19, false},
    {"Sqrt", {0x1.edfbaf70fc000p+78}, 0x1.639c98c0b6000p+39, false},
    {"Sqrt", {0x1.fffffffffe000p+126}, 0x1.6a09e667f4000p+63, false},
    {"Sqrt", {0x1.0000000000000p-128}, 0x1.0000000000000p-64, false},
    {"Sqrt", {0x1.b32de3bf76000p-34}, 0x1.4dc6740c34000p-17, false},
    {"Sqrt", {0x1.0c78f4428e000p-20}, 0x1.06297dd198000p-10, false},
    {"Sqrt", {0x1.37a5f92f64000p-22}, 0x1.1a74ffdea4000p-11, false},
    {"Sqrt", {0x1.1739f6ca1c000p-58}, 0x1.0b5c71d01c000p-29, false},
    {"Sqrt", {0x1.5915dd7600000p-118}, 0x1.29393d7bee000p-59, false},
    {"Sqrt", {0x1.555f6dbef8000p-40}, 0x1.279ed3661e000p-20, false},
    {"Sqrt", {0x1.565f2d5e88000p+58}, 0x1.280d7b1890000p+29, false},
    {"Sqrt", {0x1.560db67ab4000p+69}, 0x1.a27cb073c0000p+34, false},
    {"Sqrt", {0x1.cab5f99e0e000p-60}, 0x1.56ae3a0728000p-30, false},
    {"Sqrt", {0x1.c7fbc71444000p+73}, 0x1.e32e401486000p+36, false},
    {"Sqrt", {0x1.7bae653d18000p-114}, 0x1.37c43e1148000p-57, false},
    {"Sqrt", {0x1.56703cf7fc000p+30}, 0x1.2814db5c18000p+15, false},
    {"Exp", {0.0}, 0x1.0000000000000p+0, false},
    {"Exp", {0x1.0000000000000p+0}, 0x1.5bf0a8b146000p+1, false},
    {"Exp", {-0x1.0000000000000p+0}, 0x1.78b56362ce000p-2, false},
    {"Exp", {0x1.0000000000000p-1}, 0x1.a61298e1e0000p+0, false},
    {"Exp", {-0x1.0000000000000p-1}, 0x1.368b2fc6fa000p-1, false},
    {"Exp", {0x1.19799812de000p-40}, 0x1.0000000002000p+0, false},
    {"Exp", {-0x1.19799812de000p-40}, 0x1.fffffffffe000p-1, false},
    {"Exp", {0x1.4000000000000p+3}, 0x1.5829dcf950000p+14, false},
    {"Exp", {-0x1.4000000000000p+3}, 0x1.7cd79b5648000p-15, false},
    {"Exp", {0x1.62e42fefa4000p-1}, 0x1.0000000000000p+1, false},
    {"Exp", {0x1.9400000000000p+5}, 0x1.cf65319c58000p+72, false},
    {"Exp", {0x1.6000000000000p+6}, 0x1.f1056dc7c0000p+126, false},
    {"Exp", {0x1.60147ae148000p+6}, 0x1.fb0fcb9f0a000p+126, false},
    {"Exp", {-0x1.6000000000000p+6}, 0x1.07b7112bc2000p-127, false},
    {"Exp", {-0x1.62cccccccc000p+6}, 0x1.05ea01ec04000p-128, false},
    {"Exp", {-0x1.6400000000000p+6}, 0.0, false},
    {"Exp", {-0x1.679999999a000p+6}, 0.0, false},
    {"Exp", {0x1.6033333334000p+6}, 0.0, true},
    {"Exp", {0x1.639999999a000p+6}, 0.0, true},
    {"Exp", {-0x1.8422b69640000p+5}, 0x1.00dc196318000p-70, false},
    {"Exp", {-0x1.0bd0bef054000p+5}, 0x1.a0bd72cbd8000p-49, false},
    {"Exp", {-0x1.5467b18608000p+5}, 0x1.87607d7670000p-62, false},
    {"Exp", {0x1.954205af20000p+5}, 0x1.0f264ba4f4000p+73, false},
    {"Exp", {-0x1.aca6659202000p+4}, 0x1.46210be448000p-39, false},
    {"Exp", {-0x1.b0f83f9436000p+3}, 0x1.65077356be000p-20, false},
    {"Exp", {0x1.92c03ddca4000p+4}, 0x1.3e8f880102000p+36, false},
    {"Exp", {0x1.3ba979d184000p+6}, 0x1.cdc31866dc000p+113, false},
    {"Exp", {-0x1.236cceba24000p+5}, 0x1.5c92d612d2000p-53, false},
    {"Exp", {-0x1.4104f4371e000p+6}, 0x1.297fdefde4000p-116, false},
    {"Exp", {0x1.4d9d56675c000p+6}, 0x1.40e95e940a000p+120, false},
    {"Exp", {0x1.d442655ffe000p+5}, 0x1.5c5bf609c4000p+84, false},
    {"Exp", {0x1.98c94ce116000p+5}, 0x1.a575b65020000p+73, false},
    {"Exp", {0x1.07450d0d48000p+2}, 0x1.e953b987f4000p+5, false},
    {"Exp", {-0x1.7566ab89c8000p+5}, 0x1.95114b2f2a000p-68, false},
    {"Exp", {-0x1.e67364d9a4000p+5}, 0x1.35c183feba000p-88, false},
    {"Exp", {0x1.d25aeb5812000p-29}, 0x1.0000000e92000p+0, false},
    {"Exp", {-0x1.7a577ba5c4000p-38}, 0x1.fffffffff4000p-1, false},
    {"Exp", {0x1.4edc41fb88000p-12}, 0x1.0014ee9f28000p+0, false},
    {"Exp", {0x1.cef2b84cfc000p-8}, 0x1.01d0964d8e000p+0, false},
    {"Exp", {0x1.c7abeebe84000p-5}, 0x1.0ea4aa0992000p+0, false},
    {"Exp", {0x1.0611338a82000p-9}, 0x1.00832a2866000p+0, false},
    {"Sin", {0.0}, 0.0, false},
    {"Cos", {0.0}, 0x1.0000000000000p+0, false},
    {"Sin", {0x1.79ca10c924000p-67}, 0x1.79ca10c924000p-67, false},
    {"Cos", {0x1.79ca10c924000p-67}, 0x1.0000000000000p+0, false},
    {"Sin", {0x1.0000000000000p-1}, 0x1.eaee8744b0000p-2, false},
    {"Cos", {0x1.0000000000000p-1}, 0x1.c1528065b8000p-1, false},
    {"Sin", {0x1.8000000000000p-1}, 0x1.5cffc16bf8000p-1, false},
    {"Cos", {0x1.8000000000000p-1}, 0x1.769fec6552000p-1, false},
    {"Sin", {0x1.921fb54442000p-1}, 0x1.6a09e667f4000p-1, false},
    {"Cos", {0x1.921fb54442000p-1}, 0x1.6a09e667f4000p-1, false},
    {"Sin", {0x1.0000000000000p+0}, 0x1.aed548f090000p-1, false},
    {"Cos", {0x1.0000000000000p+0}, 0x1.14a280fb50000p-1, false},
    {"Sin", {0x1.921fb54442000p+0}, 0x1.0000000000000p+0, false},
    {"Cos", {0x1.921fb54442000p+0}, 0x1.a308d3131a000p-41, false},
    {"Sin", {0x1.921fb54442000p+1}, 0x1.a308d3131a000p-40, false},
    {"Cos", {0x1.921fb54442000p+1}, -0x1.0000000000000p+0, false},
    {"Sin", {0x1.8000000000000p+1}, 0x1.210386db6e000p-3, false},
    {"Cos", {0x1.8000000000000p+1}, -0x1.fae04be85e000p-1, false},
    {"Sin", {0x1.4000000000000p+3}, -0x1.1689ef5f34000p-1, false},
    {"Cos", {0x1.4000000000000p+3}, -0x1.ad9ac890c6000p-1, false},
    {"Sin", {0x1.9000000000000p+6}, -0x1.03425b78c4000p-1, false},
    {"Cos", {0x1.9000000000000p+6}, 0x1.b981dbf666000p-1, false},
    {"Sin", {0x1.e848000000000p+19}, -0x1.6664b2568e000p-2, false},
    {"Cos", {0x1.e848000000000p+19}, 0x1.df9df9906e000p-1, false},
    {"Sin", {0x1.2a05f20000000p+33}, -0x1.f334c7896a000p-2, false},
    {"Cos", {0x1.2a05f20000000p+33}, 0x1.bf098901ca000p-1, false},
    {"Sin", {0x1.0f0cf064de000p+73}, 0x1.31afcf7ef0000p-1, false},
    {"Cos", {0x1.0f0cf064de000p+73}, 0x1.9abb06ee3a000p-1, false},
    {"Sin", {0x1.93e5939a08000p+99}, 0x1.b9c017e46a000p-1, false},
    {"Cos", {0x1.93e5939a08000p+99}, -0x1.02d842e750000p-1, false},
    {"Sin", {0x1.ff933c78ce000p+126}, -0x1.a0e98b5aea000p-1, false},
    {"Cos", {0x1.ff933c78ce000p+126}, 0x1.293355391a000p-1, false},
    {"Sin", {0x1.fffffffffe000p+39}, 0x1.198d16f110000p-1, false},
    {"Cos", {0x1.fffffffffe000p+39}, -0x1.aba2f0767e000p-1, false},
    {"Sin", {0x1.921fb54442000p+2}, -0x1.a308d3131a000p-39, false},
    {"Cos", {0x1.921fb54442000p+2}, 0x1.0000000000000p+0, false},
    {"Sin", {0x1.2d97c7f332000p+2}, -0x1.0000000000000p+0, false},
    {"Cos", {0x1.2d97c7f332000p+2}, -0x1.d234f2729a000p-42, false},
    {"Sin", {0x1.6300000000000p+8}, -0x1.f9bd0307d2000p-16, false},
    {"Cos", {0x1.6300000000000p+8}, -0x1.fffffffc18000p-1, false},
    {"Sin", {0x1.9639000000000p+16}, -0x1.40efdf1eb8000p-16, false},
    {"Cos", {0x1.9639000000000p+16}, 0x1.fffffffe6e000p-1, false},
    {"Sin", {0x1.c6bf526340000p+49}, 0x1.b76f88136c000p-1, false},
    {"Cos", {0x1.c6bf526340000p+49}, -0x1.06c154609e000p-1, false},
    {"Sin", {0x1.fa9d107b1a000p+73}, -0x1.94bf18622e000p-2, false},
    {"Cos", {0x1.fa9d107b1a000p+73}, -0x1.d64eb37234000p-1, false},
    {"Sin", {0x1.15b0d7fa96000p-7}, 0x1.15affe26e0000p-7, false},
    {"Cos", {0x1.15b0d7fa96000p-7}, 0x1.fffb4b2122000p-1, false},
    {"Sin", {0x1.c3e465cdbe000p+21}, -0x1.e7a3b6eedc000p-1, false},
    {"Cos", {0x1.c3e465cdbe000p+21}, 0x1.3819c5fdd4000p-2, false},
    {"Sin", {-0x1.8091e3a54a000p+40}, -0x1.0a2e449b26000p-1, false},
    {"Cos", {-0x1.8091e3a54a000p+40}, 0x1.b55e83db9c000p-1, false},
    {"Sin", {0x1.428177cb9a000p+80}, 0x1.381c7268fe000p-2, false},
    {"Cos", {0x1.428177cb9a000p+80}, -0x1.e7a3496b88000p-1, false},
    {"Sin", {-0x1.afd412f850000p+33}, 0x1.0c99a3df16000p-1, false},
    {"Cos", {-0x1.afd412f850000p+33}, -0x1.b3e3367198000p-1, false},
    {"Sin", {-0x1.71601aea8a000p+120}, -0x1.1f8291c43c000p-1, false},
    {"Cos", {-0x1.71601aea8a000p+120}, -0x1.a7a733dac4000p-1, false},
    {"Sin", {-0x1.bab738f8d2000p+79}, -0x1.1083fff728000p-1, false},
    {"Cos", {-0x1.bab738f8d2000p+79}, 0x1.b1734c4ada000p-1, false},
    {"Sin", {0x1.2822a22d30000p+21}, 0x1.504e57dd3e000p-1, false},
    {"Cos", {0x1.2822a22d30000p+21}, -0x1.820f565ef4000p-1, false},
    {"Sin", {0x1.b11676bc70000p+2}, 0x1.dc51d78fac000p-2, false},
    {"Cos", {0x1.b11676bc70000p+2}, 0x1.c53cb3e52e000p-1, false},
    {"Sin", {-0x1.30dddb084a000p-9}, -0x1.30ddc90468000p-9, false},
    {"Cos", {-0x1.30dddb084a000p-9}, 0x1.ffffa53c18000p-1, false},
    {"Sin", {0x1.d3a3aadb26000p+115}, -0x1.f15b4611c6000p-2, false},
    {"Cos", {0x1.d3a3aadb26000p+115}, 0x1.bf8d67ba96000p-1, false},
    {"Sin", {-0x1.10c9eac0f2000p+84}, 0x1.986c35cbde000p-2, false},
    {"Cos", {-0x1.10c9eac0f2000p+84}, -0x1.d58320e51e000p-1, false},
    {"Sin", {0x1.cfd2a9e26e000p+94}, -0x1.0914ae8a94000p-1, false},
    {"Cos", {0x1.cfd2a9e26e000p+94}, -0x1.b609670d24000p-1, false},
    {"Sin", {0x1.5ebb49ae88000p+77}, 0x1.445b73c30e000p-1, false},
    {"Cos", {0x1.5ebb49ae88000p+77}, -0x1.8c26e78fe8000p-1, false},
    {"Sin", {0x1.533a1f1790000p+14}, 0x1.b3545a6af8000p-1, false},
    {"Cos", {0x1.533a1f1790000p+14}, -0x1.0d80efd090000p-1, false},
    {"Sin", {-0x1.79ca10c924000p-67}, -0x1.79ca10c924000p-67, false},
    {"Cos", {-0x1.79ca10c924000p-67}, 0x1.0000000000000p+0, false},
    {"Sin", {-0x1.0000000000000p-1}, -0x1.eaee8744b0000p-2, false},
    {"Cos", {-0x1.0000000000000p-1}, 0x1.c1528065b8000p-1, false},
    {"Sin", {-0x1.8000000000000p-1}, -0x1.5cffc16bf8000p-1, false},
    {"Cos", {-0x1.8000000000000p-1}, 0x1.769fec6552000p-1, false},
    {"Sin", {-0x1.921fb54442000p-1}, -0x1.6a09e667f4000p-1, false},
    {"Cos", {-0x1.921fb54442000p-1}, 0x1.6a09e667f4000p-1, false},
    {"Sin", {-0x1.0000000000000p+0}, -0x1.aed548f090000p-1, false},
    {"Cos", {-0x1.0000000000000p+0}, 0x1.14a280fb50000p-1, false},
    {"Sin", {-0x1.921fb54442000p+0}, -0x1.0000000000000p+0, false},
    {"Cos", {-0x1.921fb54442000p+0}, 0x1.a308d3131a000p-41, false},
    {"Sin", {-0x1.921fb54442000p+1}, -0x1.a308d3131a000p-40, false},
    {"Cos", {-0x1.921fb54442000p+1}, -0x1.0000000000000p+0, false},
    {"Sin", {-0x1.8000000000000p+1}, -0x1.210386db6e000p-3, false},
    {"Cos", {-0x1.8000000000000p+1}, -0x1.fae04be85e000p-1, false},
    {"Sin", {-0x1.4000000000000p+3}, 0x1.1689ef5f34000p-1, false},
    {"Cos", {-0x1.4000000000000p+3}, -0x1.ad9ac890c6000p-1, false},
    {"Sin", {-0x1.9000000000000p+6}, 0x1.03425b78c4000p-1, false},
    {"Cos", {-0x1.9000000000000p+6}, 0x1.b981dbf666000p-1, false},
    {"Sin", {-0x1.e848000000000p+19}, 0x1.6664b2568e000p-2, false},
    {"Cos", {-0x1.e848000000000p+19}, 0x1.df9df9906e000p-1, false},
    {"Sin", {-0x1.2a05f20000000p+33}, 0x1.f334c7896a000p-2, false},
    {"Cos", {-0x1.2a05f20000000p+33}, 0x1.bf098901ca000p-1, false},
    {"Sin", {-0x1.0f0cf064de000p+73}, -0x1.31afcf7ef0000p-1, false},
    {"Cos", {-0x1.0f0cf064de000p+73}, 0x1.9abb06ee3a000p-1, false},
    {"Sin", {-0x1.93e5939a08000p+99}, -0x1.b9c017e46a000p-1, false},
    {"Cos", {-0x1.93e5939a08000p+99}, -0x1.02d842e750000p-1, false},
    {"Sin", {-0x1.ff933c78ce000p+126}, 0x1.a0e98b5aea000p-1, false},
    {"Cos", {-0x1.ff933c78ce000p+126}, 0x1.293355391a000p-1, false},
    {"Sin", {-0x1.fffffffffe000p+39}, -0x1.198d16f110000p-1, false},
    {"Cos", {-0x1.fffffffffe000p+39}, -0x1.aba2f0767e000p-1, false},
    {"Sin", {-0x1.921fb54442000p+2}, 0x1.a308d3131a000p-39, false},
    {"Cos", {-0x1.921fb54442000p+2}, 0x1.0000000000000p+0, false},
    {"Sin", {-0x1.2d97c7f332000p+2}, 0x1.0000000000000p+0, false},
    {"Cos", {-0x1.2d97c7f332000p+2}, -0x1.d234f2729a000p-42, false},
    {"Sin", {-0x1.6300000000000p+8}, 0x1.f9bd0307d2000p-16, false},
    {"Cos", {-0x1.6300000000000p+8}, -0x1.fffffffc18000p-1, false},
    {"Sin", {-0x1.9639000000000p+16}, 0x1.40efdf1eb8000p-16, false},
    {"Cos", {-0x1.9639000000000p+16}, 0x1.fffffffe6e000p-1, false},
    {"Sin", {-0x1.c6bf526340000p+49}, -0x1.b76f88136c000p-1, false},
    {"Cos", {-0x1.c6bf526340000p+49}, -0x1.06c154609e000p-1, false},
    {"Sin", {-0x1.fa9d107b1a000p+73}, 0x1.94bf18622e000p-2, false},
    {"Cos", {-0x1.fa9d107b1a000p+73}, -0x1.d64eb37234000p-1, false},
    {"Sin", {-0x1.15b0d7fa96000p-7}, -0x1.15affe26e0000p-7, false},
    {"Cos", {-0x1.15b0d7fa96000p-7}, 0x1.fffb4b2122000p-1, false},
    {"Sin", {-0x1.c3e465cdbe000p+21}, 0x1.e7a3b6eedc000p-1, false},
    {"Cos", {-0x1.c3e465cdbe000p+21}, 0x1.3819c5fdd4000p-2, false},
    {"Sin", {0x1.8091e3a54a000p+40}, 0x1.0a2e449b26000p-1, false},
    {"Cos", {0x1.8091e3a54a000p+40}, 0x1.b55e83db9c000p-1, false},
    {"Sin", {-0x1.428177cb9a000p+80}, -0x1.381c7268fe000p-2, false},
    {"Cos", {-0x1.428177cb9a000p+80}, -0x1.e7a3496b88000p-1, false},
    {"Sin", {0x1.afd412f850000p+33}, -0x1.0c99a3df16000p-1, false},
    {"Cos", {0x1.afd412f850000p+33}, -0x1.b3e3367198000p-1, false},
    {"Sin", {0x1.71601aea8a000p+120}, 0x1.1f8291c43c000p-1, false},
    {"Cos", {0x1.71601aea8a000p+120}, -0x1.a7a733dac4000p-1, false},
    {"Sin", {0x1.bab738f8d2000p+79}, 0x1.1083fff728000p-1, false},
    {"Cos", {0x1.bab738f8d2000p+79}, 0x1.b1734c4ada000p-1, false},
    {"Sin", {-0x1.2822a22d30000p+21}, -0x1.504e57dd3e000p-1, false},
    {"Cos", {-0x1.2822a22d30000p+21}, -0x1.820f565ef4000p-1, false},
    {"Sin", {-0x1.b11676bc70000p+2}, -0x1.dc51d78fac000p-2, false},
    {"Cos", {-0x1.b11676bc70000p+2}, 0x1.c53cb3e52e000p-1, false},
    {"Sin", {0x1.30dddb084a000p-9}, 0x1.30ddc90468000p-9, false},
    {"Cos", {0x1.30dddb084a000p-9}, 0x1.ffffa53c18000p-1, false},
    {"Sin", {-0x1.d3a3aadb26000p+115}, 0x1.f15b4611c6000p-2, false},
    {"Cos", {-0x1.d3a3aadb26000p+115}, 0x1.bf8d67ba96000p-1, false},
    {"Sin", {0x1.10c9eac0f2000p+84}, -0x1.986c35cbde000p-2, false},
    {"Cos", {0x1.10c9eac0f2000p+84}, -0x1.d58320e51e000p-1, false},
    {"Sin", {-0x1.cfd2a9e26e000p+94}, 0x1.0914ae8a94000p-1, false},
    {"Cos", {-0x1.cfd2a9e26e000p+94}, -0x1.b609670d24000p-1, false},
    {"Sin", {-0x1.5ebb49ae88000p+77}, -0x1.445b73c30e000p-1, false},
    {"Cos", {-0x1.5ebb49ae88000p+77}, -0x1.8c26e78fe8000p-1, false},
    {"Sin", {-0x1.533a1f1790000p+14}, -0x1.b3545a6af8000p-1, false},
    {"Cos", {-0x1.533a1f1790000p+14}, -0x1.0d80efd090000p-1, false},
    {"Atan2", {0x1.0000000000000p+0, 0x1.0000000000000p+0}, 0x1.921fb54442000p-1, false},
    {"Atan2", {0x1.0000000000000p+0, -0x1.0000000000000p+0}, 0x1.2d97c7f332000p+1, false},
    {"Atan2", {-0x1.0000000000000p+0, -0x1.0000000000000p+0}, -0x1.2d97c7f332000p+1, false},
    {"Atan2", {-0x1.0000000000000p+0, 0x1.0000000000000p+0}, -0x1.921fb54442000p-1, false},
    {"Atan2", {0.0, 0x1.0000000000000p+0}, 0.0, false},
    {"Atan2", {0.0, -0x1.0000000000000p+0}, 0x1.921fb54442000p+1, false},
    {"Atan2", {0x1.0000000000000p+0, 0.0}, 0x1.921fb54442000p+0, false},
    {"Atan2", {-0x1.0000000000000p+0, 0.0}, -0x1.921fb54442000p+0, false},
    {"Atan2", {0.0, 0.0}, 0.0, false},
    {"Atan2", {0x1.4484bfeebc000p-100, 0x1.0000000000000p+0}, 0x1.4484bfeebc000p-100, false},
    {"Atan2", {0x1.0000000000000p+0, 0x1.4484bfeebc000p-100}, 0x1.921fb54442000p+0, false},
    {"Atan2", {-0x1.4484bfeebc000p-100, -0x1.0000000000000p+0}, -0x1.921fb54442000p+1, false},
    {"Atan2", {0x1.2ced32a16a000p+126, 0x1.b38fb9daa8000p-127}, 0x1.921fb54442000p+0, false},
    {"Atan2", {0x1.b38fb9daa8000p-127, 0x1.2ced32a16a000p+126}, 0.0, false},
    {"Atan2", {0x1.8000000000000p+1, 0x1.0000000000000p+2}, 0x1.4978fa326a000p-1, false},
    {"Atan2", {0x1.0000000000000p+2, 0x1.8000000000000p+1}, 0x1.dac670561c000p-1, false},
    {"Atan2", {0x1.0000000000000p-1, 0x1.bb67ae8584000p-1}, 0x1.0c152382d8000p-1, false},
    {"Atan2", {0x1.0000000000000p+1, 0x1.2a05f20000000p+33}, 0x1.b7cdfd9d7c000p-33, false},
    {"Atan2", {-0x1.4000000000000p+2, 0x1.0624dd2f1a000p-10}, -0x1.921299d2d0000p+0, false},
    {"Atan2", {0x1.0000000000000p+0, 0x1.000000006e000p+0}, 0x1.921fb543d4000p-1, false},
    {"Atan2", {0x1.000000006e000p+0, 0x1.0000000000000p+0}, 0x1.921fb544b0000p-1, false},
    {"Atan2", {-0x1.4000000000000p+1, -0x1.400000d6c0000p+1}, -0x1.2d97c81e26000p+1, false},
    {"Atan2", {-0x1.02e0f0b964000p+1, 0x1.1e49c76e22000p-16}, -0x1.921f27b6da000p+0, false},
    {"Atan2", {0x1.727c54f82c000p-5, -0x1.7e3976549c000p-2}, 0x1.82b0c2fcfa000p+1, false},
    {"Atan2", {0x1.58ecf7122e000p-2, 0x1.28c07e2824000p-19}, 0x1.921f4724c6000p+0, false},
    {"Atan2", {-0x1.9bff883ee4000p+6, 0x1.1501ba88c2000p+0}, -0x1.8f6f3f5f00000p+0, false},
    {"Atan2", {0x1.8e189a326e000p-12, 0x1.41bb734a08000p-16}, 0x1.8534399104000p+0, false},
    {"Atan2", {-0x1.487ef780d2000p-3, -0x1.6a6e0ad9b8000p-11}, -0x1.933a26bd24000p+0, false},
    {"Atan2", {0x1.07de089ba6000p+15, 0x1.fe3d684ace000p-12}, 0x1.921fb50662000p+0, false},
    {"Atan2", {-0x1.9f15e3f818000p+6, 0x1.569e04d8ae000p+14}, -0x1.36252b7908000p-8, false},
    {"Atan2", {0x1.0b8bbd8114000p-3, 0x1.234af9376c000p-8}, 0x1.896aca4aa0000p+0, false},
    {"Atan2", {0x1.eea5db9dc8000p-16, 0x1.a88a3cd888000p+19}, 0x1.2a46840d26000p-35, false},
    {"Atan2", {-0x1.f1c83ef9a0000p-1, -0x1.d9b9bc9ff4000p-2}, -0x1.01e91de572000p+1, false},
    {"Atan2", {0x1.11ef0cad9e000p+0, -0x1.224b449fa6000p-17}, 0x1.92203ce946000p+0, false},
    {"Atan2", {-0x1.aeb2ee66d0000p+6, 0x1.71cf8872e4000p-8}, -0x1.921c4607c8000p+0, false},
    {"Atan2", {-0x1.30ed44feb6000p+12, 0x1.1210b9484c000p-18}, -0x1.921fb540aa000p+0, false},
    {"Atan2", {-0x1.d03836e97e000p-14, 0x1.118dcbe7fa000p-4}, -0x1.b26e29988c000p-10, false},
    {"Atan2", {0x1.e3f0c6ccb4000p-12, -0x1.aa0637df86000p+8}, 0x1.921fac2dd8000p+1, false},
    {"Log", {0x1.0000000000000p+0}, 0.0, false},
    {"Log", {0x1.0000000000000p+1}, 0x1.62e42fefa4000p-1, false},
    {"Log", {0x1.0000000000000p-1}, -0x1.62e42fefa4000p-1, false},
    {"Log", {0x1.4000000000000p+3}, 0x1.26bb1bbb56000p+1, false},
    {"Log", {0x1.5bf0a8b146000p+1}, 0x1.0000000000000p+0, false},
    {"Log", {0x1.0000000002000p+0}, 0x1.fffffffffe000p-40, false},
    {"Log", {0x1.fffffffffe000p-1}, -0x1.0000000000000p-40, false},
    {"Log", {0x1.0000000000000p-128}, -0x1.62e42fefa4000p+6, false},
    {"Log", {0x1.fffffffffe000p+126}, 0x1.601e678fc4000p+6, false},
    {"Log", {0x1.4484bfeebc000p-100}, -0x1.144f69ffa0000p+6, false},
    {"Log", {0x1.93e5939a08000p+99}, 0x1.144f69ffa0000p+6, false},
    {"Log", {0x1.6a09e667a4000p+0}, 0x1.62e42feec2000p-2, false},
    {"Log", {0x1.6a09e66812000p+0}, 0x1.62e42feffa000p-2, false},
    {"Log", {0x1.6a09e66812000p-1}, -0x1.62e42fef4e000p-2, false},
    {"Log", {0x1.8000000000000p+1}, 0x1.193ea7aad0000p+0, false},
    {"Log", {0x1.999999999a000p-4}, -0x1.26bb1bbb56000p+1, false},
    {"Log", {0x1.ec37777216000p-10}, -0x1.91c6551b1e000p+2, false},
    {"Log", {0x1.0228becad8000p+39}, 0x1.b0a881425c000p+4, false},
    {"Log", {0x1.caa51c4e16000p-25}, -0x1.0bede5de84000p+4, false},
    {"Log", {0x1.e7405ecdb8000p+78}, 0x1.b5ac33ae0a000p+5, false},
    {"Log", {0x1.665df333ba000p-82}, -0x1.c40375599a000p+5, false},
    {"Log", {0x1.98b20c4ea2000p-83}, -0x1.c881e3f1b6000p+5, false},
    {"Log", {0x1.488da930d0000p+47}, 0x1.069e988056000p+5, false},
    {"Log", {0x1.133823302e000p+35}, 0x1.855217a010000p+4, false},
    {"Log", {0x1.57520862ae000p-1}, -0x1.99409270f8000p-2, false},
    {"Log", {0x1.40223f3894000p+3}, 0x1.26c8cde328000p+1, false},
    {"Log", {0x1.efa7768aec000p+2}, 0x1.0603f16080000p+1, false},
    {"Log", {0x1.41b70130e6000p+0}, 0x1.d3f19d4dfe000p-3, false},
    {"Log", {0x1.3b030bf4ce000p-2}, -0x1.2dc9dc1b1e000p+0, false},
    {"Log", {0x1.e177d80110000p-1}, -0x1.f7ae7a62a6000p-5, false},
    {"Log", {0.0}, 0.0, true},
    {"Log", {-0x1.0000000000000p+0}, 0.0, true},
    {"Log", {-0x1.4484bfeebc000p-100}, 0.0, true},
    {"Log10", {0x1.4000000000000p+3}, 0x1.0000000000000p+0, false},
    {"Log10", {0x1.9000000000000p+6}, 0x1.0000000000000p+1, false},
    {"Log10", {0x1.86a0000000000p+16}, 0x1.4000000000000p+2, false},
    {"Log10", {0x1.d1a94a2000000p+39}, 0x1.8000000000000p+3, false},
    {"Log10", {0x1.6345785d8a000p+56}, 0x1.1000000000000p+4, false},
    {"Log10", {0x1.4f8b588e36000p-17}, -0x1.4000000000000p+2, false},
    {"Log10", {0x1.999999999a000p-4}, -0x1.0000000000000p+0, false},
    {"Log10", {0x1.2ced32a16a000p+126}, 0x1.3000000000000p+5, false},
    {"Log10", {0x1.b38fb9daa8000p-127}, -0x1.3000000000000p+5, false},
    {"Log10", {0x1.0000000000000p+1}, 0x1.34413509f8000p-2, false},
    {"Log10", {0x1.3333333334000p-2}, -0x1.0bb6c34d80000p-1, false},
    {"Log10", {0x1.0000000002000p+0}, 0x1.bcb7b1526c000p-41, false},
    {"Log10", {0x1.869fffff58000p+16}, 0x1.3ffffffff4000p+2, false},
    {"Log10", {0x1.59af56155c000p+113}, 0x1.112cb53012000p+5, false},
    {"Log10", {0x1.64705f8f18000p-12}, -0x1.bbfb916bfe000p+1, false},
    {"Log10", {0x1.28c3482230000p+93}, 0x1.c0f597b1b2000p+4, false},
    {"Log10", {0x1.77952ce988000p-33}, -0x1.388f8ef5cc000p+3, false},
    {"Log10", {0x1.bdd41cd4dc000p+73}, 0x1.637537bcf4000p+4, false},
    {"Log10", {0x1.9ca15f393a000p+87}, 0x1.a659d425d0000p+4, false},
    {"Log10", {0x1.c43fae9a20000p-4}, -0x1.e9f99e6868000p-1, false},
    {"Log10", {0x1.c7b883359c000p-9}, -0x1.3aba52a388000p+1, false},
    {"Log10", {0x1.78a6855e2c000p-2}, -0x1.bcc93ece22000p-2, false},
    {"Log10", {0x1.190ce0123c000p-2}, -0x1.1f7f0381c6000p-1, false},
    {"Log10", {0x1.fff86637b2000p+3}, 0x1.343f8e8162000p+0, false},
    {"Log10", {0x1.90c58756fc000p-8}, -0x1.1b56b007b8000p+1, false},
    {"Log10", {0.0}, 0.0, true},
    {"Log10", {-0x1.4000000000000p+3}, 0.0, true},
    {"Tan", {0.0}, 0.0, false},
    {"Tan", {0x1.0000000000000p-70}, 0x1.0000000000000p-70, false},
    {"Tan", {0x1.0000000000000p-1}, 0x1.17b4f5bf34000p-1, false},
    {"Tan", {0x1.0000000000000p+0}, 0x1.8eb245cbee000p+0, false},
    {"Tan", {-0x1.0000000000000p+0}, -0x1.8eb245cbee000p+0, false},
    {"Tan", {0x1.921fb54442000p-1}, 0x1.fffffffffe000p-1, false},
    {"Tan", {0x1.921fb54442000p+0}, 0x1.38cb96bff0000p+40, false},
    {"Tan", {-0x1.921fb54442000p+0}, -0x1.38cb96bff0000p+40, false},
    {"Tan", {0x1.921fb54442000p+1}, -0x1.a308d3131a000p-40, false},
    {"Tan", {0x1.2d97c7f332000p+2}, 0x1.19254668b6000p+41, false},
    {"Tan", {0x1.4000000000000p+3}, 0x1.4bf5f34be4000p-1, false},
    {"Tan", {0x1.e848000000000p+19}, -0x1.7e9768ab74000p-2, false},
    {"Tan", {0x1.d1a94a2000000p+39}, -0x1.8b6bb01744000p-1, false},
    {"Tan", {0x1.93e5939a08000p+99}, -0x1.b4e539da0a000p+0, false},
    {"Tan", {-0x1.93e5939a08000p+99}, 0x1.b4e539da0a000p+0, false},
    {"Tan", {0x1.fffffffffe000p+126}, 0x1.0f40f47418000p+0, false},
    {"Tan", {0x1.ad7f29abca000p-24}, 0x1.ad7f29abca000p-24, false},
    {"Tan", {0x1.91eb851eb8000p-1}, 0x1.ff97aa5710000p-1, false},
    {"Tan", {0x1.926e978d50000p-1}, 0x1.004eee72e4000p+0, false},
    {"Tan", {0x1.921fb78122000p+0}, -0x1.c998a51f40000p+22, false},
    {"Tan", {0x1.2d84c92f2c000p-59}, 0x1.2d84c92f2c000p-59, false},
    {"Tan", {0x1.cc283eded0000p+37}, 0x1.36f49b257c000p+0, false},
    {"Tan", {-0x1.c57eb56a6e000p+0}, 0x1.3aa449bed6000p+2, false},
    {"Tan", {-0x1.3afb5a811a000p-73}, -0x1.3afb5a811a000p-73, false},
    {"Tan", {0x1.969b1e1420000p+33}, -0x1.2b12ee0f9c000p+2, false},
    {"Tan", {-0x1.1753f3cbee000p+9}, 0x1.383b652538000p-1, false},
    {"Tan", {-0x1.1f40fe0026000p-4}, -0x1.1fb9c9b84c000p-4, false},
    {"Tan", {-0x1.20071d5b4c000p-8}, -0x1.200796e48a000p-8, false},
    {"Tan", {0x1.a2ab84e302000p+3}, 0x1.23292d650a000p-1, false},
    {"Tan", {-0x1.6300c08ed6000p+7}, 0x1.50e343efe8000p+9, false},
    {"Tan", {-0x1.d1a5c2dda4000p+4}, -0x1.17271fdfea000p+0, false},
    {"Tan", {-0x1.7bcd78861a000p+0}, -0x1.6e12fdf52c000p+3, false},
    {"Tan", {0x1.7a0cfb5ebc000p+0}, 0x1.534ae21cd4000p+3, false},
    {"Tan", {-0x1.975534eb86000p-4}, -0x1.98ae5352fa000p-4, false},
    {"Atan", {0.0}, 0.0, false},
    {"Atan", {0x1.0000000000000p-70}, 0x1.0000000000000p-70, false},
    {"Atan", {0x1.0000000000000p+0}, 0x1.921fb54442000p-1, false},
    {"Atan", {-0x1.0000000000000p+0}, -0x1.921fb54442000p-1, false},
    {"Atan", {0x1.0000000000000p-1}, 0x1.dac670561c000p-2, false},
    {"Atan", {0x1.0000000000000p+1}, 0x1.1b6e192ebc000p+0, false},
    {"Atan", {-0x1.0000000000000p+1}, -0x1.1b6e192ebc000p+0, false},
    {"Atan", {0x1.e848000000000p+19}, 0x1.921fa47d4c000p+0, false},
    {"Atan", {-0x1.93e5939a08000p+99}, -0x1.921fb54442000p+0, false},
    {"Atan", {0x1.fffffffffe000p+126}, 0x1.921fb54442000p+0, false},
    {"Atan", {0x1.fffffffffe000p-1}, 0x1.921fb54442000p-1, false},
    {"Atan", {0x1.0000000002000p+0}, 0x1.921fb54444000p-1, false},
    {"Atan", {0x1.999999999a000p-3}, 0x1.94441f8f72000p-3, false},
    {"Atan", {0x1.4000000000000p+2}, 0x1.5f97315254000p+0, false},
    {"Atan", {0x1.b7cdfd9d7c000p-34}, 0x1.b7cdfd9d7c000p-34, false},
    {"Atan", {-0x1.a97e70a8b0000p+41}, -0x1.921fb54442000p+0, false},
    {"Atan", {-0x1.17918203fa000p-49}, -0x1.17918203fa000p-49, false},
    {"Atan", {-0x1.aa476ddd76000p-63}, -0x1.aa476ddd76000p-63, false},
    {"Atan", {-0x1.23f1a4b8d8000p+124}, -0x1.921fb54442000p+0, false},
    {"Atan", {0x1.6d36a72af4000p-59}, 0x1.6d36a72af4000p-59, false},
    {"Atan", {-0x1.ee7bc145c4000p+8}, -0x1.919b2c8a06000p+0, false},
    {"Atan", {0x1.854e8c5f6a000p-8}, 0x1.854d6045de000p-8, false},
    {"Atan", {0x1.22edfb67b4000p+1}, 0x1.28044a4230000p+0, false},
    {"Atan", {-0x1.644d24ea1c000p+1}, -0x1.39d51b0aa6000p+0, false},
    {"Atan", {0x1.dcb75dcfb0000p-2}, 0x1.be29408166000p-2, false},
    {"Atan", {0x1.ae827d90a0000p+1}, 0x1.4823ee17f0000p+0, false},
    {"Atan", {-0x1.d6627d989c000p-5}, -0x1.d5de68d92c000p-5, false},
    {"Atan", {-0x1.688123756a000p-6}, -0x1.68723fb51c000p-6, false},
    {"Pow", {0x1.0000000000000p+1, 0x1.4000000000000p+3}, 0x1.0000000000000p+10, false},
    {"Pow", {0x1.0000000000000p+1, 0x1.0000000000000p-1}, 0x1.6a09e667f4000p+0, false},
    {"Pow", {0x1.2000000000000p+3, 0x1.0000000000000p-1}, 0x1.8000000000000p+1, false},
    {"Pow", {0x1.0000000000000p-2, -0x1.8000000000000p+0}, 0x1.0000000000000p+3, false},
    {"Pow", {-0x1.0000000000000p+1, 0x1.8000000000000p+1}, -0x1.0000000000000p+3, false},
    {"Pow", {-0x1.0000000000000p+1, 0x1.0000000000000p+1}, 0x1.0000000000000p+2, false},
    {"Pow", {-0x1.0000000000000p+1, -0x1.8000000000000p+1}, -0x1.0000000000000p-3, false},
    {"Pow", {0x1.4000000000000p+3, -0x1.8000000000000p+1}, 0x1.0624dd2f1a000p-10, false},
    {"Pow", {0x1.4000000000000p+3, 0x1.0000000000000p+1}, 0x1.9000000000000p+6, false},
    {"Pow", {0x1.4000000000000p+3, 0x1.1000000000000p+4}, 0x1.6345785d8a000p+56, false},
    {"Pow", {0x1.4000000000000p+3, 0x1.3000000000000p+5}, 0x1.2ced32a16a000p+126, false},
    {"Pow", {0x1.4000000000000p+3, 0x1.3400000000000p+5}, 0.0, true},
    {"Pow", {0x1.0000000000000p+1, 0x1.f800000000000p+6}, 0x1.0000000000000p+126, false},
    {"Pow", {0x1.0000000000000p+1, 0x1.fc00000000000p+6}, 0.0, true},
    {"Pow", {0x1.0000000000000p+1, -0x1.0000000000000p+7}, 0x1.0000000000000p-128, false},
    {"Pow", {0x1.0000000000000p+1, -0x1.0200000000000p+7}, 0.0, false},
    {"Pow", {0x1.0000000000000p-1, 0x1.9000000000000p+7}, 0.0, false},
    {"Pow", {0x1.0000100000000p+20, 0x1.0000000000000p+1}, 0x1.0000200002000p+40, false},
    {"Pow", {0x1.9682ba4000000p+26, 0x1.8000000000000p+0}, 0x1.0020e5f18c000p+40, false},
    {"Pow", {0x1.8000000000000p+1, 0x1.0000000000000p-1}, 0x1.bb67ae8584000p+0, false},
    {"Pow", {0x1.000001ad80000p+0, 0x1.dcd6500000000p+29}, 0.0, true},
    {"Pow", {0x1.000001ad80000p+0, 0x1.e848000000000p+19}, 0x1.1aec893c3e000p+0, false},
    {"Pow", {0.0, 0x1.0000000000000p+1}, 0.0, false},
    {"Pow", {0.0, 0.0}, 0x1.0000000000000p+0, false},
    {"Pow", {0x1.4000000000000p+2, 0.0}, 0x1.0000000000000p+0, false},
    {"Pow", {-0x1.c000000000000p+2, 0.0}, 0x1.0000000000000p+0, false},
    {"Pow", {0.0, -0x1.0000000000000p+0}, 0.0, true},
    {"Pow", {-0x1.0000000000000p+3, 0x1.5555555556000p-2}, 0.0, true},
    {"Pow", {-0x1.0000000000000p+3, 0x1.0000000000000p-1}, 0.0, true},
    {"Pow", {0x1.0000000000000p+0, 0x1.93e5939a08000p+99}, 0x1.0000000000000p+0, false},
    {"Pow", {0x1.93e5939a08000p+99, 0x1.3333333334000p+0}, 0x1.812f9cf7e4000p+119, false},
    {"Pow", {0x1.4484bfeebc000p-100, 0x1.3333333334000p+0}, 0x1.544849328a000p-120, false},
    {"Pow", {0x1.c000000000000p+2, -0x1.0000000000000p-1}, 0x1.83091e6a80000p-2, false},
    {"Pow", {0x1.edd2f1a9fc000p+6, 0x1.f8f5c28f5c000p+2}, 0x1.c37e53d5e4000p+54, false},
    {"Pow", {0x1.0624dd2f1a000p-10, -0x1.9000000000000p+3}, 0x1.7ca5342d00000p+124, false},
    {"Pow", {-0x1.8000000000000p+0, 0x1.4800000000000p+5}, -0x1.fa2a1cf67c000p+23, false},
    {"Pow", {-0x1.8000000000000p+0, 0x1.4000000000000p+5}, 0x1.517168a452000p+23, false},
    {"Pow", {0x1.0000000000000p+40, 0x1.0000000000000p+1}, 0x1.0000000000000p+80, false},
    {"Pow", {0x1.2ced32a16a000p+126, 0x1.0000000000000p+0}, 0x1.2ced32a16a000p+126, false},
    {"Pow", {0x1.c214960212000p-6, -0x1.6606753c18000p+3}, 0x1.03f04973ca000p+58, false},
    {"Pow", {0x1.df242d59b8000p-2, 0x1.67100c1d06000p-5}, 0x1.ef3ca13a0c000p-1, false},
    {"Pow", {0x1.f717f2e59a000p+3, 0x1.e080bad836000p-5}, 0x1.2ce6259348000p+0, false},
    {"Pow", {0x1.63d5337e64000p+6, -0x1.51204c7586000p-3}, 0x1.e925bf85a0000p-2, false},
    {"Pow", {0x1.2b3b25f416000p+10, 0x1.f9ff074f0c000p-1}, 0x1.135e172d14000p+10, false},
    {"Pow", {0x1.b4c2b24040000p-6, -0x1.0d667e2478000p-4}, 0x1.44eb70f1c2000p+0, false},
    {"Pow", {0x1.ece19849a0000p+6, 0x1.32a92b5964000p-4}, 0x1.6f159b28da000p+0, false},
    {"Pow", {0x1.343018efd4000p+4, -0x1.b461ffdfc4000p-3}, 0x1.109a4bc92c000p-1, false},
    {"Pow", {0x1.1862906c24000p-5, 0x1.90f2dd0522000p-4}, 0x1.6ff613988e000p-1, false},
    {"Pow", {0x1.210a5bb8b4000p+5, 0x1.6227c1cf0e000p-3}, 0x1.dc08bf947e000p+0, false},
    {"Pow", {0x1.a30153e1fc000p+8, 0x1.0fe3e682cc000p+1}, 0x1.6acce01fb6000p+18, false},
    {"Pow", {0x1.74574eac86000p+1, -0x1.a4607ff99a000p-2}, 0x1.4a4a915d46000p-1, false},
    {"Pow", {0x1.91dfac6c76000p+23, -0x1.e69750c404000p-2}, 0x1.b2001ac1ec000p-12, false},
    {"Pow", {0x1.906ad249fa000p+27, 0x1.ccec1774be000p-2}, 0x1.5c2f7a5870000p+12, false},
    {"Pow", {0x1.bac5f9cfd8000p+14, 0x1.4b22d80b02000p+1}, 0x1.3328a77ae4000p+38, false},
    {"Pow", {0x1.0d82868c5c000p+29, 0x1.e26320ed86000p+1}, 0x1.7c293d2518000p+109, false},
    {"Abs", {0.0}, 0.0, false},
    {"Abs", {0x1.4000000000000p+1}, 0x1.4000000000000p+1, false},
    {"Abs", {-0x1.4000000000000p+1}, 0x1.4000000000000p+1, false},
    {"Abs", {0x1.8000000000000p+1}, 0x1.8000000000000p+1, false},
    {"Abs", {-0x1.8000000000000p+1}, 0x1.8000000000000p+1, false},
    {"Abs", {0x1.ff7ced9168000p-1}, 0x1.ff7ced9168000p-1, false},
    {"Abs", {-0x1.0624dd2f1a000p-10}, 0x1.0624dd2f1a000p-10, false},
    {"Abs", {0x1.93e5939a08000p+99}, 0x1.93e5939a08000p+99, false},
    {"Abs", {-0x1.93e5939a08000p+99}, 0x1.93e5939a08000p+99, false},
    {"Abs", {0x1.0000000000000p-128}, 0x1.0000000000000p-128, false},
    {"Abs", {0x1.e240c00000000p+16}, 0x1.e240c00000000p+16, false},
    {"Floor", {0.0}, 0.0, false},
    {"Floor", {0x1.4000000000000p+1}, 0x1.0000000000000p+1, false},
    {"Floor", {-0x1.4000000000000p+1}, -0x1.8000000000000p+1, false},
    {"Floor", {0x1.8000000000000p+1}, 0x1.8000000000000p+1, false},
    {"Floor", {-0x1.8000000000000p+1}, -0x1.8000000000000p+1, false},
    {"Floor", {0x1.ff7ced9168000p-1}, 0.0, false},
    {"Floor", {-0x1.0624dd2f1a000p-10}, -0x1.0000000000000p+0, false},
    {"Floor", {0x1.93e5939a08000p+99}, 0x1.93e5939a08000p+99, false},
    {"Floor", {-0x1.93e5939a08000p+99}, -0x1.93e5939a08000p+99, false},
    {"Floor", {0x1.0000000000000p-128}, 0.0, false},
    {"Floor", {0x1.e240c00000000p+16}, 0x1.e240000000000p+16, false},
    {"Ceil", {0.0}, 0.0, false},
    {"Ceil", {0x1.4000000000000p+1}, 0x1.8000000000000p+1, false},
    {"Ceil", {-0x1.4000000000000p+1}, -0x1.0000000000000p+1, false},
    {"Ceil", {0x1.8000000000000p+1}, 0x1.8000000000000p+1, false},
    {"Ceil", {-0x1.8000000000000p+1}, -0x1.8000000000000p+1, false},
    {"Ceil", {0x1.ff7ced9168000p-1}, 0x1.0000000000000p+0, false},
    {"Ceil", {-0x1.0624dd2f1a000p-10}, 0.0, false},
    {"Ceil", {0x1.93e5939a08000p+99}, 0x1.93e5939a08000p+99, false},
    {"Ceil", {-0x1.93e5939a08000p+99}, -0x1.93e5939a08000p+99, false},
    {"Ceil", {0x1.0000000000000p-128}, 0x1.0000000000000p+0, false},
    {"Ceil", {0x1.e240c00000000p+16}, 0x1.e241000000000p+16, false},
};

// Serves the trace text only: Apply hands over the second argument by itself, whatever this says.
// A new function of two arguments left out here would still be tested, but its failures would be
// reported without the second argument.
bool TwoArguments(const std::string& f) { return f == "Atan2" || f == "Pow"; }

// Turns a table row into a call by comparing names one after another. A RealRangeError from the
// function is not caught here, because the caller's EXPECT_THROW has to see it. A function added
// to the table needs a line here too.
Real Apply(const MathCase& c) {
  // Copied into a std::string so that == below compares the text; between a const char pointer and
  // a literal it would compare addresses.
  const std::string f = c.function;
  // Both are converted for each row; where the row gave one argument, y is zero and goes unused.
  // The table test has already asserted that the conversion changes neither value, so the function
  // gets exactly the input its expected result was computed for.
  const Real x = R(c.args[0]), y = R(c.args[1]);
  if (f == "Sqrt") return platform::Sqrt(x);
  if (f == "Exp") return platform::Exp(x);
  if (f == "Log") return platform::Log(x);
  if (f == "Log10") return platform::Log10(x);
  if (f == "Sin") return platform::Sin(x);
  if (f == "Cos") return platform::Cos(x);
  if (f == "Tan") return platform::Tan(x);
  if (f == "Atan") return platform::Atan(x);
  if (f == "Abs") return platform::Abs(x);
  if (f == "Floor") return platform::Floor(x);
  if (f == "Ceil") return platform::Ceil(x);
  if (f == "Pow") return platform::Pow(x, y);
  // The local names are the reverse of the plane's here: x holds the row's first argument, which
  // is the vertical coordinate. The row {1, 0} therefore means the point straight up and expects
  // half of pi, 0x1.921fb54442p+0.
  if (f == "Atan2") return platform::Atan2(x, y);
  // ADD_FAILURE records the failure and carries on, which a function with a return value needs:
  // the fatal FAIL can only be used where the function returns void. Without this record a
  // misspelt name in a row expecting 0.0 would pass, since the zero returned below equals it.
  ADD_FAILURE() << "no function " << f;
  return Real();
}

// Compares without tolerance, so a result one unit off in the 40th bit fails. A row whose argument
// is no Real ends the test at once through ASSERT_EQ, while a wrong result is noted by EXPECT and
// the remaining rows still run.
TEST(RealMath, EveryResultIsTheExactValueRoundedToReal) {
  int checked = 0;
  for (const MathCase& c : kCases) {
    // Names the call in any failure reported inside this pass of the loop; the row for 2 to the
    // 10th reads Pow(2, 10). The empty std::string in the other branch is there because both sides
    // of the conditional need a common type.
    SCOPED_TRACE(
        std::string(c.function) + "(" + testing::PrintToString(c.args[0]) +
        (TwoArguments(c.function) ? ", " + testing::PrintToString(c.args[1]) : std::string()) +
        ")");
    // Guards the table itself. An argument with more than 40 significant bits would be rounded on
    // the way in, and the function would be judged by the result for a slightly different number.
    // That is why a tenth appears in the table as 0x1.999999999ap-4 and not as the longer double
    // 0.1.
    ASSERT_EQ(R(c.args[0]).value(), c.args[0]) << "the argument is a Real";
    // Holds for rows of one argument as well, because their second one is 0.0 and zero converts to
    // itself.
    ASSERT_EQ(R(c.args[1]).value(), c.args[1]) << "the argument is a Real";
    if (c.beyondRange) {
      // Passes only if RealRangeError is thrown; a normal return or an exception of an unrelated
      // type fails. The row's expected value plays no part.
      EXPECT_THROW(Apply(c), RealRangeError);
    } else {
      // The results are those of the rounded arguments, not of the numbers they stand near. The
      // tangent of 0x1.921fb54442p-1, a quarter of pi rounded down, is expected to be
      // 0x1.fffffffffep-1, one last place below 1, and a function that answered 1 would fail.
      EXPECT_EQ(Apply(c), R(c.expected));
    }
    // Reached by rows that failed an EXPECT as well, so this counts the rows run and not the rows
    // passed.
    ++checked;
  }
  // Keeps the test from passing on a table that has lost its rows: with 400 or fewer it fails even
  // if each remaining row is right.
  EXPECT_GT(checked, 400);
}

// Pi continues as 0x1.921fb54442d18p+1, and what follows the 40th bit is less than half a last
// place, so the nearest Real lies below pi. The gap shows in the table: the sine of this Real is
// 0x1.a308d3131ap-40 and not zero.
TEST(RealMath, PiIsPiRoundedToReal) { EXPECT_EQ(platform::Pi().value(), 0x1.921fb54442p+1); }

// A negative argument has to be refused whatever its size, while zero, the edge of the domain, has
// a root.
TEST(RealMath, SquareRootOfANegativeNumberIsBeyondTheRange) {
  // All three fit a Real. In particular -1e-30 is far larger in size than the smallest Real, 2 to
  // the -128th or about 2.9e-39, so it reaches Sqrt as a negative number and not as a zero, which
  // would be accepted.
  for (const double x : {-1.0, -1e-30, -1e38}) {
    EXPECT_THROW(platform::Sqrt(R(x)), RealRangeError) << x;
  }
  // Real() is zero here, and its root must be zero again without an error.
  EXPECT_EQ(platform::Sqrt(Real()), Real());
}

// The limits follow from the range of Real. Results must stay below 2 to the 127th, whose
// logarithm is about 88.0297, so 88.02 is in range and 88.04 is not. The smallest positive Real is
// 2 to the -128th, with logarithm about -88.7228, so -88.72 still gives a number and -88.73 gives
// zero. The arguments near 1e30 and 1.7e38 check that size alone does not upset the function.
TEST(RealMath, ExponentialOverflowThrowsAndUnderflowGivesZero) {
  const struct {
    double x;
    // Looked at before zero, so at most one of the two flags is set in a row. With both false the
    // result only has to be above zero.
    bool beyondRange;
    // True where the exact result lies below the smallest positive Real. Such a result is not
    // rounded up to it: the exponential of -88.73 is about 0.993 times 2 to the -128th, nearer to
    // that Real than to zero, and zero is still expected.
    bool zero;
  } cases[] = {{88.02, false, false}, {88.04, true, false},   {1e30, true, false},
               {1.7e38, true, false}, {-88.72, false, false}, {-88.73, false, true},
               {-1e30, false, true},  {-1.7e38, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    if (c.beyondRange) {
      // The conversion of c.x stands inside the macro too, but the arguments used here are all
      // within the range of Real, the largest being 1.7e38 against a limit of about 1.701e38.
      EXPECT_THROW(platform::Exp(R(c.x)), RealRangeError);
    } else if (c.zero) {
      EXPECT_EQ(platform::Exp(R(c.x)), Real());
    } else {
      // Only tells a positive result from one lost to zero; the digits of Exp are the business of
      // the table test.
      EXPECT_GT(platform::Exp(R(c.x)), Real());
    }
  }
}

// On the axes one coordinate is zero and the quotient of the two is either zero or undefined, so
// the angle depends on signs alone. The origin, which has no angle, is expected to give zero and
// not an error. A point on the negative horizontal axis gives plus pi, while the table expects
// minus pi for one just below it, at a height of about -1e-30.
TEST(RealMath, TheAngleOnTheAxesAndAtTheOrigin) {
  // Halving changes only the exponent, so halfPi has the same 40 bits as pi and equals the exact
  // half of pi rounded to Real. This is why the comparison below can ask for equality.
  const Real pi = platform::Pi(), halfPi = pi / R(2);
  const struct {
    // In the order of Atan2's parameters, so {0, -5} is a point to the left of the origin. The
    // coordinates of size 1e-38 are above the smallest positive Real, about 2.9e-39, and so keep
    // their sign and do not become zeros.
    double y, x;
    Real expected;
  } cases[] = {{0, 0, Real()}, {0, 5, Real()},   {0, -5, pi},        {0, -1e-38, pi},
               {5, 0, halfPi}, {-5, 0, -halfPi}, {1e-38, 0, halfPi}, {-1e38, 0, -halfPi}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Atan2(R(c.y), R(c.x)), c.expected) << c.y << ", " << c.x;
  }
}

// What follows from the functions, over many arguments: sine odd and cosine even exactly,
// sin^2 + cos^2 = 1 and the angle of (cos x, sin x) giving back sin x and cos x to within the
// last places, the root of a square exact.
TEST(RealMath, IdentitiesHold) {
  // The arguments run from 0 down to about -34.2, reached at i = -185, and up to 308 at i = 400.
  // The square term makes the steps uneven, so the arguments do not keep falling on the same
  // places of the sine's period.
  for (int i = -400; i <= 400; ++i) {
    const Real x = R(i * 0.37 + 0.001 * i * i);
    SCOPED_TRACE(x.value());
    // Equality without tolerance is right here: a change of sign leaves the size of the exact
    // value alone, and rounding to Real treats both signs alike.
    EXPECT_EQ(platform::Sin(-x), -platform::Sin(x));
    EXPECT_EQ(platform::Cos(-x), platform::Cos(x));
    const Real s = platform::Sin(x), c = platform::Cos(x);
    // Reals just above 1 are 2 to the -39th apart, so this allows two such steps. It has to cover
    // the rounding of s and c, of both squares and of their sum.
    EXPECT_LE(std::abs((s * s + c * c).value() - 1.0), 0x1p-38);
    // The angle comes back within one turn and so differs from x by whole turns once x is larger
    // than pi: for x = 308 it is about 0.124, which is 308 less 49 turns. The checks that follow
    // therefore compare the sine and cosine of the angle, not the angle and x.
    const Real angle = platform::Atan2(s, c);
    EXPECT_LE(std::abs(platform::Sin(angle).value() - s.value()), 0x1p-38);
    EXPECT_LE(std::abs(platform::Cos(angle).value() - c.value()), 0x1p-38);
    // The bound is pi as a Real, which is a little below pi itself. An angle close to pi may round
    // to exactly this value but not to anything above it.
    EXPECT_LE(angle, platform::Pi());
    EXPECT_GE(angle, -platform::Pi());
  }
  // n * n is computed as an int and is at most 10000, so the argument is exact as a Real and its
  // root is exactly n. Zero is included.
  for (int n = 0; n <= 100; ++n) {
    const Real root = platform::Sqrt(R(n * n));
    EXPECT_EQ(root, R(n)) << "the root of a square is exact";
  }
}

// Outside a function's domain the range error names the function and the domain.
TEST(RealMath, ADomainErrorSaysWhichFunctionAndWhy) {
  // The last two rows are not outside a domain: 10 to the 39th and the exponential of 100 are
  // merely too large. They expect the general message, which names no function.
  const struct {
    // A pointer to a function, which a lambda without captures converts to. The call is thus put
    // off until the loop runs it inside the try block; evaluated while the table is being built,
    // the first row would throw out of the test.
    Real (*call)();
    // The whole text, not a part of it, so a change of wording in the maths has to be made here as
    // well.
    const char* message;
  } cases[] = {
      {[] { return platform::Log(Real()); }, "Log: the number must be above 0"},
      {[] { return platform::Log(R(-2)); }, "Log: the number must be above 0"},
      {[] { return platform::Log10(R(-1e-30)); }, "Log10: the number must be above 0"},
      {[] { return platform::Sqrt(R(-1)); }, "Sqrt: the number must not be below 0"},
      {[] { return platform::Pow(Real(), R(-0.5)); }, "Pow: 0 to a negative power"},
      {[] { return platform::Pow(R(-8), R(1.5)); },
       "Pow: a negative number to a power that is not whole"},
      {[] { return platform::Pow(R(10), R(39)); }, "result beyond the range of Real"},
      {[] { return platform::Exp(R(100)); }, "result beyond the range of Real"},
  };
  for (const auto& c : cases) {
    // Written with try and catch because the message has to be read from the caught error. An
    // exception of another type is not caught here and would end the test before the remaining
    // rows.
    try {
      c.call();
      // Reached only if the call returned. It does not leave the loop, so the later rows are still
      // tried.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const RealRangeError& error) {
      // Compares the characters; EXPECT_EQ on two char pointers would compare their addresses.
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// Whole powers come out exact wherever the exact result is a Real (or a half between two,
// rounded away from zero as every rounding to Real is), and agree with repeated products where
// those are exact; the logarithms and the tangent undo their inverses to within the last
// places; Log10 of a power of ten is its exponent.
TEST(RealMath, PowersLogarithmsAndTangentsAgreeWithTheirInverses) {
  // Both loops stop where repeated products are still exact. The largest, 12 to the 11th, is
  // 743,008,370,688 and lies below 2 to the 40th, so it fits the 40 bits of a Real. One power
  // further, 11 to the 12th is odd and needs 42 bits, and the product would be rounded.
  for (int base = -12; base <= 12; ++base) {
    // At the top of each pass of the inner loop this holds base to the nth, starting with 1 for n
    // = 0.
    Real product = Real::FromInt(1);
    for (int n = 0; n <= 11; ++n) {
      SCOPED_TRACE(std::to_string(base) + "^" + std::to_string(n));
      // Leaves 0 to the power 0 to the table, which has a row for it and expects 1. Base 0 with n
      // from 1 on is checked here and must give 0.
      if (base != 0 || n != 0) {
        // The product comes from Real's own multiplication and not from Pow, so the two are
        // independent. Negative bases check the sign too: -2 to the third must be -8.
        EXPECT_EQ(platform::Pow(R(base), R(n)), product);
      }
      // Has to come after the comparison; moved before it, Pow with n would be held against the
      // power for n + 1.
      product = product * R(base);
    }
  }
  // The span is that of the powers of ten a Real can hold: 1e38 is below the upper limit of about
  // 1.7e38 and 1e-38 is above the smallest positive Real, about 2.9e-39, while 1e39 and 1e-39 lie
  // outside.
  for (int k = -38; k <= 38; ++k) {
    // Only 10 to the 0th up to the 17th are exact as Reals, because 5 to the 17th fits in 40 bits
    // and 5 to the 18th does not. The others are off by at most one part in 2 to the 40th, which
    // moves the logarithm by less than half its last place, so a correctly rounded Log10 still
    // gives the whole number k.
    const Real power = Real::Round(platform::ExtendedFromDecimal("1e" + std::to_string(k)));
    EXPECT_EQ(platform::Log10(power), R(k)) << "10^" << k;
  }
  // x falls to about -30 near i = -207 and rises to 150 at i = 300.
  for (int i = -300; i <= 300; ++i) {
    const Real x = R(i * 0.29 + 0.0007 * i * i);
    SCOPED_TRACE(x.value());
    // Exp throws from about 88.03 on, so arguments above 88 skip this one check and go on to the
    // tangents below.
    if (x.value() > -88 && x.value() < 88) {
      // Rounding the exponential by a relative 2 to the -40th moves its logarithm by about that
      // amount in absolute terms, however small x is; the max with 1 keeps the allowance from
      // shrinking below this. For larger x the rounding of the logarithm itself grows with its
      // size, so the allowance grows with it.
      EXPECT_LE(std::abs(platform::Log(platform::Exp(x)).value() - x.value()),
                0x1p-37 * std::max(1.0, std::abs(x.value())));
    }
    const Real t = platform::Tan(x);
    const Real c = platform::Cos(x);
    // Multiplying back by the cosine keeps the number compared near or below 1 in size even where
    // the tangent is huge, so one fixed allowance serves for all x.
    EXPECT_LE(std::abs((t * c).value() - platform::Sin(x).value()), 0x1p-36);
    // Tangent and arctangent are odd, and as with the sine above the two signs must agree to the
    // last bit.
    EXPECT_EQ(platform::Tan(-x), -t);
    EXPECT_EQ(platform::Atan(-x), -platform::Atan(x));
    // The tangent magnifies the last place of the angle by 1 + x^2.
    const Real back = platform::Tan(platform::Atan(x));
    // At x = 150 the arctangent is about 1.564, where neighbouring Reals are 2 to the -39th apart.
    // One such step becomes 22501 times that in the tangent, about 4.1e-8, and this is just what
    // the check allows there.
    EXPECT_LE(std::abs(back.value() - x.value()), 0x1p-39 * (1 + x.value() * x.value()));
    // At least 0.5, since Pow refuses a negative base with a power that is not whole, and a zero
    // would make the quotient below zero over zero.
    const Real m = platform::Abs(x) + R(0.5);
    // The power 2.5 is built a second way, as m times m times the root of m. Dividing gives the
    // relative error, which suits results that run from about 0.18 to about 280,000.
    EXPECT_LE(std::abs(platform::Pow(m, R(2.5)).value() / (m * m * platform::Sqrt(m)).value() - 1),
              0x1p-37);
  }
}

// Floor and Ceil are whole numbers that bracket x, equal to it when it is whole.
TEST(RealMath, FloorAndCeilBracketTheNumber) {
  // Some of these change before Floor sees them: between 2 to the 39th and 2 to the 40th Reals are
  // 1 apart, so 1e12 + 0.5 lies midway between two and becomes a whole number. The last value is 2
  // to the 39th less 0.5, the largest Real that still has a fraction. For -1e-30 the floor is -1
  // and the ceiling 0.
  for (const double v : {0.0, 0.5, -0.5, 1.0, -1.0, 2.75, -2.75, 1e12 + 0.5, -1e12 - 0.5, 1e30,
                         -1e-30, 0x1.fffffffffep+38}) {
    const Real x = R(v), low = platform::Floor(x), high = platform::Ceil(x);
    SCOPED_TRACE(v);
    EXPECT_LE(low, x);
    EXPECT_GE(high, x);
    // Taking the floor of a floor must change nothing, which holds only if low is whole already;
    // the next line asks the same of high.
    EXPECT_EQ(platform::Floor(low), low);
    EXPECT_EQ(platform::Ceil(high), high);
    // Together with the bracket above this keeps both ends next to x: 2.75 gives 2 and 3, -2.75
    // gives -3 and -2, and a whole number gives itself twice.
    EXPECT_TRUE(high - low == Real() || high - low == R(1));
    // Ties the width of the bracket to x being whole. For x = 1, a floor of 1 with a ceiling of 2
    // would pass the checks above; here it fails, because low equals x while high differs from
    // low.
    EXPECT_EQ(high == low, low == x);
  }
}

// A failing comparison of two Reals names both numbers.
TEST(RealPrinter, AFailureShowsTheNumber) {
  EXPECT_EQ(testing::PrintToString(R(0.5)), "0.5 (0x1p-1)");
  // The hexadecimal part shows the Real and not the double it was made from: 0.1 as a double ends
  // in more nines, and rounding to 40 bits turns the tenth digit after the point into an a.
  EXPECT_EQ(testing::PrintToString(R(0.1)), "0.1 (0x1.999999999ap-4)");
  EXPECT_EQ(testing::PrintToString(platform::Pi()), "3.14159265359 (0x1.921fb54442p+1)");
  // The sign appears in both parts. As 1e30 has no exact Real, the hexadecimal part gives the
  // neighbour that is stored, while the decimal part still reads as the round number.
  EXPECT_EQ(testing::PrintToString(-R(1e30)), "-1e+30 (-0x1.93e5939a08p+99)");
}

}  // namespace
