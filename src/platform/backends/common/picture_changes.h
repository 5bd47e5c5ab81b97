// What a backend needs to show the program's picture: the part that changed since it was
// last shown. Pure; no window needed.
#pragma once

#include <cstdint>

#include "platform/graph.h"

namespace platform {

struct Region {
  int x0, y0, x1, y1;  // columns x0 to x1 - 1, rows y0 to y1 - 1; empty when x0 >= x1
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const Region&) const = default;
};

// The smallest rectangle holding every pixel where two pictures of width x height colour
// numbers differ.
Region ChangedRegion(const std::uint8_t* now, const std::uint8_t* was, int width, int height);

}  // namespace platform
