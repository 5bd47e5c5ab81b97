// The global operator new and delete of this test program: plain malloc and free, counting
// every allocation while allocation_counter::counting is on.
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

#include "support/allocations/allocation_counter.h"

namespace allocation_counter {

// Constant initialization sets both before dynamic initializers run, so an operator new called
// ahead of main finds counting off.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace allocation_counter

namespace {

// Memory of an alignment: Windows' C library has no aligned_alloc, and frees what its own
// aligned allocation gives with a function of its own.
void* AlignedMemory(std::size_t alignment, std::size_t size) {
#ifdef _WIN32
  // The size comes first here, the reverse of aligned_alloc's order.
  return _aligned_malloc(size, alignment);
#else
  return std::aligned_alloc(alignment, size);
#endif
}

void FreeAligned(void* p) {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

// Counts before asking malloc, so a request that then fails with bad_alloc is counted too. Relaxed
// order is enough because the atomics guard no other data.
void* Allocate(std::size_t size) {
  if (allocation_counter::counting.load(std::memory_order_relaxed)) {
    allocation_counter::allocations.fetch_add(1, std::memory_order_relaxed);
  }
  // malloc(0) may return null, which would pass for a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (allocation_counter::counting.load(std::memory_order_relaxed)) {
    allocation_counter::allocations.fetch_add(1, std::memory_order_relaxed);
  }
  const auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 give (20 + 15) / 16 * 16 = 32.
  // Size 0 rounds to 0, and the next line then asks for one whole alignment.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = AlignedMemory(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The bad_alloc has to be caught here, since leaving a noexcept function would end the program;
// the caller gets null instead.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The aligned forms go through FreeAligned to match AlignedMemory: on Windows, free must not be
// given a block from _aligned_malloc.
void operator delete(void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
