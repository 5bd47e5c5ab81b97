// Where the program's picture lies in a window or a page: crisp whole-factor scaling, letterboxed,
// every mode at the 4:3 shape of the monitor it was made for. Pure arithmetic, no window needed.
#pragma once

namespace platform {

struct Placement {
  int x, y, width, height;  // in the window's drawable pixels
  bool operator==(const Placement&) const = default;
};

// For a mode of width x height pixels in a drawable area of outputWidth x outputHeight: the
// largest whole multiple of the mode's 4:3 picture (width x width*3/4) that fits, centred; in
// an area smaller than one picture, the largest 4:3 picture that fits.
Placement PlacePicture(int width, int height, int outputWidth, int outputHeight);

// The picture filling the area: the largest 4:3 picture that fits, centred, at any size; the
// largest whole multiple instead where it comes to at least 90 % of that size, so that a
// picture close to a whole factor stays crisp without smoothing.
Placement FillPicture(int width, int height, int outputWidth, int outputHeight);

// The screen pixel that a drawable pixel shows (nearest neighbour): false when it lies in the
// letterbox, with the nearest screen pixel in x, y all the same.
bool ScreenPixelAt(const Placement& placement, int width, int height, int outputX, int outputY,
                   int& x, int& y);

// The same for a point anywhere in the drawable area (a page's pointer lies between device
// pixels): the screen pixel whose area holds it, exactly at any size of the picture.
bool ScreenPixelAtPoint(const Placement& placement, int width, int height, double outputX,
                        double outputY, int& x, int& y);

// The first drawable column (or row) that shows screen column (or row) `cell` along an axis
// where `size` screen pixels fill `span` drawable pixels from `from`.
int FirstOutputPixel(int from, int cell, int size, int span);

}  // namespace platform
