// The graphics library's viewport as one value, its corners and whether it clips, so that a
// test states it in one assertion and a failure prints it whole.
#pragma once

#include <ostream>

#include "platform/graph.h"

namespace testing_support {

struct View {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool clip = false;

  friend bool operator==(const View&, const View&) = default;
};

inline View CurrentView() {
  const platform::ViewPortSettings v = platform::GetViewSettings();
  return {v.x1, v.y1, v.x2, v.y2, v.clip};
}

inline void PrintTo(const View& view, std::ostream* os) {
  *os << "{(" << view.x1 << ", " << view.y1 << ") to (" << view.x2 << ", " << view.y2 << "), "
      << (view.clip ? "clipping" : "not clipping") << "}";
}

}  // namespace testing_support
