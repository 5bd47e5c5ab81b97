// extended_difftest [COUNT [SEED]]: the software extended type against the x87, COUNT random
// operand pairs per operation (default 10,000,000), COUNT / 10 decimal texts and COUNT / 10
// arguments of each function of the maths for Real. Prints one
// line per operation; exits with 1 when any result differs.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "difftest/math_differential.h"
#include "platform/extended_differential.h"

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const auto start = std::chrono::steady_clock::now();
  auto outcomes = differential::Run(count, seed);
  outcomes.push_back(differential::RunDecimal(count / 10, seed));
  for (const auto& m : math_differential::RunMath(count / 10, seed)) {
    outcomes.push_back({"Real " + m.operation, m.compared, m.differing, m.firstDifference});
  }
  bool clean = true;
  for (const auto& o : outcomes) {
    std::printf("%-26s %12llu compared, %llu differing%s%s\n", o.operation.c_str(),
                static_cast<unsigned long long>(o.compared),
                static_cast<unsigned long long>(o.differing), o.differing ? "; first: " : "",
                o.firstDifference.c_str());
    clean = clean && o.differing == 0;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s in %.1f s\n", clean ? "all agree" : "DIFFERENCES", seconds);
  return clean ? 0 : 1;
}
