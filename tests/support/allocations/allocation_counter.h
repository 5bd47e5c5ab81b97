// Counts the heap allocations made through operator new while counting is on. The counting
// operator new and delete replace the global ones in this test program only.
#pragma once

#include <atomic>

namespace allocation_counter {

extern std::atomic<bool> counting;
extern std::atomic<long> allocations;

}  // namespace allocation_counter
