// Shared pieces of the fuzz targets: every module back to its start, and a reader that takes
// the fuzzer's bytes one at a time (zero once they run out).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/services.h"
#include "programs.h"
#include "screen/reset.h"

namespace fuzz {

inline void ResetEverything() {
  platform::ResetGraph();
  platform::ResetServices();
  screen::ResetScreenLibrary();
  for (const replay::Program& program : replay::Programs()) program.reset();
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Int16() { return Next() | (Next() << 8); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace fuzz
