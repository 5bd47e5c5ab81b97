// Maths for Real: each function against the exact value rounded to the nearest Real, the
// edge cases a program meets (ranges, signs, zeros, huge arguments), and the identities that
// follow. The table was computed with 400-bit arithmetic (mpmath) and rounded to 40 bits; the
// inputs are Reals. The same table holds in every build: x87, the software type, ARM, wasm.
#include "platform/real_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/real_print.h"

namespace {

using platform::Real;
using platform::RealRangeError;

using platform::formula::R;  // from a double: exactly, then rounded

struct MathCase {
  const char* function;
  double args[2];
  double expected;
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
};

Real Apply(const MathCase& c) {
  const std::string f = c.function;
  if (f == "Sqrt") return platform::Sqrt(R(c.args[0]));
  if (f == "Exp") return platform::Exp(R(c.args[0]));
  if (f == "Sin") return platform::Sin(R(c.args[0]));
  if (f == "Cos") return platform::Cos(R(c.args[0]));
  return platform::Atan2(R(c.args[0]), R(c.args[1]));
}

TEST(RealMath, EveryResultIsTheExactValueRoundedToReal) {
  int checked = 0;
  for (const MathCase& c : kCases) {
    SCOPED_TRACE(std::string(c.function) + "(" + testing::PrintToString(c.args[0]) +
                 (std::string(c.function) == "Atan2" ? ", " + testing::PrintToString(c.args[1])
                                                     : std::string()) +
                 ")");
    ASSERT_EQ(R(c.args[0]).value(), c.args[0]) << "the argument is a Real";
    if (c.beyondRange) {
      EXPECT_THROW(Apply(c), RealRangeError);
    } else {
      EXPECT_EQ(Apply(c), R(c.expected));
    }
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

TEST(RealMath, PiIsPiRoundedToReal) { EXPECT_EQ(platform::Pi().value(), 0x1.921fb54442p+1); }

TEST(RealMath, SquareRootOfANegativeNumberIsBeyondTheRange) {
  for (const double x : {-1.0, -1e-30, -1e38}) {
    EXPECT_THROW(platform::Sqrt(R(x)), RealRangeError) << x;
  }
  EXPECT_EQ(platform::Sqrt(Real()), Real());
}

TEST(RealMath, ExponentialOverflowThrowsAndUnderflowGivesZero) {
  const struct {
    double x;
    bool beyondRange;
    bool zero;
  } cases[] = {{88.02, false, false}, {88.04, true, false},   {1e30, true, false},
               {1.7e38, true, false}, {-88.72, false, false}, {-88.73, false, true},
               {-1e30, false, true},  {-1.7e38, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    if (c.beyondRange) {
      EXPECT_THROW(platform::Exp(R(c.x)), RealRangeError);
    } else if (c.zero) {
      EXPECT_EQ(platform::Exp(R(c.x)), Real());
    } else {
      EXPECT_GT(platform::Exp(R(c.x)), Real());
    }
  }
}

TEST(RealMath, TheAngleOnTheAxesAndAtTheOrigin) {
  const Real pi = platform::Pi(), halfPi = pi / R(2);
  const struct {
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
  for (int i = -400; i <= 400; ++i) {
    const Real x = R(i * 0.37 + 0.001 * i * i);
    SCOPED_TRACE(x.value());
    EXPECT_EQ(platform::Sin(-x), -platform::Sin(x));
    EXPECT_EQ(platform::Cos(-x), platform::Cos(x));
    const Real s = platform::Sin(x), c = platform::Cos(x);
    EXPECT_LE(std::abs((s * s + c * c).value() - 1.0), 0x1p-38);
    const Real angle = platform::Atan2(s, c);
    EXPECT_LE(std::abs(platform::Sin(angle).value() - s.value()), 0x1p-38);
    EXPECT_LE(std::abs(platform::Cos(angle).value() - c.value()), 0x1p-38);
    EXPECT_LE(angle, platform::Pi());
    EXPECT_GE(angle, -platform::Pi());
  }
  for (int n = 0; n <= 100; ++n) {
    const Real root = platform::Sqrt(R(n * n));
    EXPECT_EQ(root, R(n)) << "the root of a square is exact";
  }
}

// A failing comparison of two Reals names both numbers.
TEST(RealPrinter, AFailureShowsTheNumber) {
  EXPECT_EQ(testing::PrintToString(R(0.5)), "0.5 (0x1p-1)");
  EXPECT_EQ(testing::PrintToString(R(0.1)), "0.1 (0x1.999999999ap-4)");
  EXPECT_EQ(testing::PrintToString(platform::Pi()), "3.14159265359 (0x1.921fb54442p+1)");
  EXPECT_EQ(testing::PrintToString(-R(1e30)), "-1e+30 (-0x1.93e5939a08p+99)");
}

}  // namespace
