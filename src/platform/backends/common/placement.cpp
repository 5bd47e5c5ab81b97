// DESCRIPTION: the placement of the picture in a window and the mapping between the two.
#include "platform/backends/common/placement.h"

#include <algorithm>
#include <cmath>

namespace platform {

Placement PlacePicture(int width, int height, int outputWidth, int outputHeight) {
  // A size of zero or less would divide by zero below; the result still measures at least 1 x 1,
  // which the pixel mappings rely on when they divide by it.
  if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    return {0, 0, std::max(outputWidth, 1), std::max(outputHeight, 1)};
  }
  // Every mode filled a 4:3 monitor, whatever the shape of its pixels.
  const long pictureWidth = width;
  const long pictureHeight = std::max(1L, pictureWidth * 3 / 4);
  // The axis with less room decides. A 320 x 200 mode makes a 320 x 240 picture; in an area of
  // 1000 x 700 the factors are 3 and 2, so it becomes 640 x 480 at (180, 110). A factor of 0 means
  // not even one picture fits.
  const long factor = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
  long w, h;
  if (factor >= 1) {
    w = factor * pictureWidth;
    h = factor * pictureHeight;
  } else if (outputWidth * pictureHeight <= outputHeight * pictureWidth) {
    // The products compare the two shapes without fractions: here the width is the limit. An area
    // of 200 x 200 gives 200 x 150 for a 320 x 240 picture.
    w = outputWidth;
    h = std::max(1L, outputWidth * pictureHeight / pictureWidth);
  } else {
    h = outputHeight;
    w = std::max(1L, outputHeight * pictureWidth / pictureHeight);
  }
  return {static_cast<int>((outputWidth - w) / 2), static_cast<int>((outputHeight - h) / 2),
          static_cast<int>(w), static_cast<int>(h)};
}

Placement FillPicture(int width, int height, int outputWidth, int outputHeight) {
  const Placement whole = PlacePicture(width, height, outputWidth, outputHeight);
  if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0) return whole;
  const long pictureWidth = width;
  const long pictureHeight = std::max(1L, pictureWidth * 3 / 4);
  long w, h;
  if (outputWidth * pictureHeight <= outputHeight * pictureWidth) {
    w = outputWidth;
    h = std::max(1L, outputWidth * pictureHeight / pictureWidth);
  } else {
    h = outputHeight;
    w = std::max(1L, outputHeight * pictureWidth / pictureHeight);
  }
  // For a 320 x 240 picture, an area of 1000 x 750 keeps the whole multiple 960 x 720, as 9600 >=
  // 9000; in 900 x 675 the multiple is only 640 wide, 6400 < 8100, so the picture fills the area.
  if (whole.width >= pictureWidth && 10L * whole.width >= 9 * w) return whole;
  return {static_cast<int>((outputWidth - w) / 2), static_cast<int>((outputHeight - h) / 2),
          static_cast<int>(w), static_cast<int>(h)};
}

bool ScreenPixelAt(const Placement& placement, int width, int height, int outputX, int outputY,
                   int& x, int& y) {
  const Placement& p = placement;
  const bool inside =
      outputX >= p.x && outputX < p.x + p.width && outputY >= p.y && outputY < p.y + p.height;
  // The clamp needs a placement at least one pixel wide and high. It also keeps dx below p.width,
  // so the division yields at most width - 1.
  const long dx = std::clamp(outputX - p.x, 0, p.width - 1);
  const long dy = std::clamp(outputY - p.y, 0, p.height - 1);
  x = static_cast<int>(dx * width / p.width);
  y = static_cast<int>(dy * height / p.height);
  return inside;
}

bool ScreenPixelAtPoint(const Placement& placement, int width, int height, double outputX,
                        double outputY, int& x, int& y) {
  const Placement& p = placement;
  const bool inside =
      outputX >= p.x && outputX < p.x + p.width && outputY >= p.y && outputY < p.y + p.height;
  const double fx = (outputX - p.x) * width / std::max(p.width, 1);
  const double fy = (outputY - p.y) * height / std::max(p.height, 1);
  // Floor comes before the cast because a cast rounds towards zero; clamping then brings points in
  // the letterbox to the nearest edge pixel.
  x = static_cast<int>(std::clamp(std::floor(fx), 0.0, static_cast<double>(width - 1)));
  y = static_cast<int>(std::clamp(std::floor(fy), 0.0, static_cast<double>(height - 1)));
  return inside;
}

int FirstOutputPixel(int from, int cell, int size, int span) {
  // Rounding up makes this the counterpart of ScreenPixelAt: with 320 pixels over 800, cell 1
  // starts at (800 + 319) / 320 = 3, and offset 2 still maps to cell 0.
  return from + static_cast<int>((static_cast<long>(cell) * span + size - 1) / size);
}

}  // namespace platform
