// Pictures of the framebuffer as PNG files: 4-bit indexed colour, one palette index per pixel
// equal to its colour number, with the 16 colours of the standard palette in order. The same
// framebuffer always gives the same bytes (no time stamp, no text chunks).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/file_writer.h"
#include "platform/graph.h"

namespace platform {

struct PaletteColor {
  std::uint8_t red, green, blue;
};
// Colour numbers 0..15 as red, green and blue.
extern const std::array<PaletteColor, 16> kStandardPalette;

// Writes the framebuffer, whole or not at all (see FileWriter: a failure leaves whatever was at
// the path untouched); false (with the one-line reason in *error) when it cannot: no pixels, a
// pixel that is no colour number 0..15, or the file cannot be written ("cannot write PATH:
// REASON"). kCreateNew never replaces an existing file.
bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error = nullptr,
              WriteMode mode = WriteMode::kReplace);

// Whether the framebuffer can be written as such a file: false (with the reason in *error)
// when it has no pixels or a pixel is no colour number 0..15.
bool WritablePicture(const Framebuffer& screen, std::string* error);

// Reads a picture back as colour numbers. Takes indexed-colour files of any bit depth, up to
// 32767 pixels a side, whose pixels are colours of the standard palette; false otherwise, with
// the reason in one line: "cannot open PATH", "cannot read PATH: REASON", "PATH is no PNG
// file", "PATH is no indexed-colour picture of the screen", "PATH holds a colour outside the
// palette". The same in every build, whichever library decodes the file (png_decode.h).
bool ReadPng(const std::string& path, Framebuffer& out, std::string* error = nullptr);

}  // namespace platform
