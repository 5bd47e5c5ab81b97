// DESCRIPTION: scatter2d-make-icon: cuts the desktop icon out of a picture of the program.
// usage: scatter2d-make-icon IN.png OUT.png X Y SIZE
// The square of SIZE pixels whose top-left corner is (X, Y) in IN.png, written as OUT.png
// (the same indexed-colour PNG of the 16 colours). Used by the build on the replay tool's
// snapshot of the default beam.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/png.h"

namespace {

bool ToInt(const char* text, int& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && *text != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  int x = 0, y = 0, size = 0;
  if (argc != 6 || !ToInt(argv[3], x) || !ToInt(argv[4], y) || !ToInt(argv[5], size) || size <= 0) {
    std::fprintf(stderr, "usage: scatter2d-make-icon IN.png OUT.png X Y SIZE\n");
    return 2;
  }
  platform::Framebuffer picture;
  std::string error;
  if (!platform::ReadPng(argv[1], picture, &error)) {
    std::fprintf(stderr, "scatter2d-make-icon: %s\n", error.c_str());
    return 1;
  }
  if (x < 0 || y < 0 || x + size > picture.width || y + size > picture.height) {
    std::fprintf(stderr, "scatter2d-make-icon: the square lies outside the %dx%d picture\n",
                 picture.width, picture.height);
    return 1;
  }
  platform::Framebuffer icon;
  icon.width = icon.height = size;
  icon.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int row = 0; row < size; ++row) {
    std::memcpy(icon.pixels.data() + static_cast<std::size_t>(row) * size,
                picture.pixels.data() + static_cast<std::size_t>(y + row) * picture.width + x,
                static_cast<std::size_t>(size));
  }
  if (!platform::WritePng(icon, argv[2], &error)) {
    std::fprintf(stderr, "scatter2d-make-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
