// What a differential run found for one operation: how many results it compared, how many of
// them differed, and the first that did.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

struct DifferentialOutcome {
  std::string operation;
  std::uint64_t compared = 0;
  std::uint64_t differing = 0;
  std::string firstDifference;
};

}  // namespace testing_support
