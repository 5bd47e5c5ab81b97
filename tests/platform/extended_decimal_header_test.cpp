// extended_decimal.h stands on its own: included first and alone, it brings the type, the
// conversion and the literal, and reads decimal texts to the correctly rounded 80-bit values.
#include <gtest/gtest.h>

#include "platform/extended_decimal.h"

namespace {

using platform::Extended;
using platform::ExtendedBits;
using platform::operator""_ext;

TEST(ExtendedDecimalHeader, IncludedAloneReadsTextsAndLiterals) {
  struct Case {
    Extended value;
    ExtendedBits bits;
  };
  const Case cases[] = {
      {0.1_ext, {0xcccccccccccccccd, 0x3ffb}},
      {platform::ExtendedFromDecimal("-2.5e-1"), {0x8000000000000000, 0xbffd}},
      {platform::ExtendedFromDecimal("0.333333333333333333333333"), {0xaaaaaaaaaaaaaaab, 0x3ffd}},
      {platform::ExtendedFromDecimal("not a number"), {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Bits(), c.bits) << std::hex << c.bits.significand;
  }
}

}  // namespace
