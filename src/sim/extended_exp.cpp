// DESCRIPTION: the table of the extended exponential.
#include "sim/extended_exp.h"

namespace sim {

namespace {
std::array<long double, 256> MakeExp2Table() {
  std::array<long double, 256> table{};
  for (int j = 0; j < 256; ++j) table[static_cast<std::size_t>(j)] = std::exp2(j / 256.0L);
  return table;
}
}  // namespace

const std::array<long double, 256> kExp2Table = MakeExp2Table();

}  // namespace sim
