// DESCRIPTION: the changed part of a picture.
#include "platform/backends/common/picture_changes.h"

#include <algorithm>
#include <cstring>

namespace platform {

Region ChangedRegion(const std::uint8_t* now, const std::uint8_t* was, int width, int height) {
  // The rectangle starts inside out, so two identical pictures return x0 = width and x1 = 0, which
  // Empty() reports as empty.
  Region r{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* a = now + static_cast<std::size_t>(y) * width;
    const std::uint8_t* b = was + static_cast<std::size_t>(y) * width;
    if (std::memcmp(a, b, static_cast<std::size_t>(width)) == 0) continue;
    // The rows are known to differ, so both scans stop within the row without a bounds check.
    int first = 0, last = width - 1;
    while (a[first] == b[first]) ++first;
    while (a[last] == b[last]) --last;
    r.x0 = std::min(r.x0, first);
    r.x1 = std::max(r.x1, last + 1);
    r.y0 = std::min(r.y0, y);
    // Rows run downwards, so the latest differing row sets the bottom.
    r.y1 = y + 1;
  }
  return r;
}

}  // namespace platform
