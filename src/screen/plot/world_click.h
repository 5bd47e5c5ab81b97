// DESCRIPTION: a click read in the world coordinates of the viewport it falls in.
#pragma once

#include <cstdint>

#include "platform/real.h"

namespace plot {

// The viewport under the whole-screen pixel (x, y), among those drawn into through a scale
// (the one drawn into last where they overlap), and the world point there through the scale
// last drawn through it: true with vNum, wx and wy; false, leaving them, for a pixel in none.
// The current viewport and scale stay as they were.
bool ScreenToWorld(std::int16_t x, std::int16_t y, std::int16_t& vNum, platform::Real& wx,
                   platform::Real& wy);

// Waits, with the mouse cursor shown, until a mouse button is released or a key is waiting.
// True, with the viewport and the world point (ScreenToWorld), for a release in a plotted
// viewport; false for a release anywhere else and for a key, which is left waiting for the
// program to read. Without a mouse it waits for a key.
bool ReadWorldClick(std::int16_t& vNum, platform::Real& wx, platform::Real& wy);

}  // namespace plot
