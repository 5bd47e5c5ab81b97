// extended_soft.h stands on its own: included first and alone, its algorithms give the
// correctly rounded 80-bit results in every build, the x87's among them.
#include <gtest/gtest.h>

#include "platform/extended_soft.h"

namespace {

using platform::ExtendedBits;
namespace soft = platform::soft;

TEST(ExtendedSoftHeader, IncludedAloneComputesRoundedResults) {
  const ExtendedBits one = soft::FromInt64(1), three = soft::FromInt64(3);
  const ExtendedBits third = soft::Div(one, three);
  struct Case {
    ExtendedBits result;
    ExtendedBits expected;
  };
  const Case cases[] = {
      {third, {0xaaaaaaaaaaaaaaab, 0x3ffd}},                    // rounded up
      {soft::Mul(third, three), {0x8000000000000000, 0x3fff}},  // 1 + 2^-64 rounds to 1
      {soft::Sub(one, third), {0xaaaaaaaaaaaaaaaa, 0x3ffe}},    // a tie: to the even one
      {soft::Add(third, third), {0xaaaaaaaaaaaaaaab, 0x3ffe}},  // exact: one place up
      {soft::FromDouble(-0.75), {0xc000000000000000, 0xbffe}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected)
        << std::hex << c.result.significand << " " << c.result.signExponent;
  }
  EXPECT_EQ(soft::ToDouble(third), 1.0 / 3.0);
}

}  // namespace
