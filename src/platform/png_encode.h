// The one PNG encoder of every build (the window, the replay tool, the web page): the same
// framebuffer gives the same bytes wherever it is written.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graph.h"

namespace platform {

// The framebuffer as the bytes of a PNG file: 4-bit indexed colour, one palette index per
// pixel equal to its colour number, the 16 colours of the standard palette, no row filter, no
// time stamp or text; compressed by our own zlib stream (one block of fixed Huffman codes).
// Empty when it cannot be encoded (see WritablePicture).
std::vector<std::uint8_t> EncodePng(const Framebuffer& screen);

}  // namespace platform
