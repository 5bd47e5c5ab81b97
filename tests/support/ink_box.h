// Where a colour stands on the screen: the bounding box of its pixels and how many there are,
// compared as one value so that a drawing test states the whole box in one assertion.
#pragma once

#include <algorithm>
#include <ostream>

#include "platform/graph.h"

namespace testing_support {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  int count = 0;  // pixels of the colour inside the box

  bool empty() const { return count == 0; }
  // The box with its count left out (0), for a shape whose pixel count is not the point.
  Box Sides() const { return {left, top, right, bottom, 0}; }
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    ++count;
  }

  friend bool operator==(const Box&, const Box&) = default;
};

inline void PrintTo(const Box& box, std::ostream* os) {
  if (box.empty() && box.right < box.left) {
    *os << "{no pixels}";
    return;
  }
  *os << "{left " << box.left << ", top " << box.top << ", right " << box.right << ", bottom "
      << box.bottom << ", " << box.count << " pixels}";
}

// The box of every pixel of the screen in the colour.
inline Box BoxOf(int color) {
  const platform::Framebuffer& screen = platform::Screen();
  Box box;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (screen.at(x, y) == color) box.Add(x, y);
  return box;
}

}  // namespace testing_support
