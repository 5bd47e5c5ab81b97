// The scattering program's parameter screen as the screen library's tests use it: the 19
// template lines, each padded to 42 characters. Written out here rather than taken from the
// program, so that the library's tests check the parser against the screen as it is meant.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr int kParameterLineLength = 42;

inline std::vector<std::string> ParameterScreenLines() {
  std::vector<std::string> lines = {
      "\"Z.O.R.V.I.K.\"",
      "\"University of Velmoran\"",
      "",
      "\"2D Scattering Program\"",
      "\"SELECT case (1-7)\" 1+",
      "\"PARAMETERS\"",
      "",
      "\"Mass of Projectile =   \" 1++++ \"kg\"",
      "\"Number of Projectiles =\" 5++++ \"(2-20)\"",
      "\"Time Increment,    dt =\" 0.15+ \"sec\"",
      "",
      "\"INITIAL CONDITIONS\"",
      "\"   (width of beam = +y0 to -y0)\"",
      "",
      "\"Position: x0 =\" -10++ \"m (-10 to 10)\"",
      "          \"y0 =\" 2++++ \"m (-10 to 10)\"",
      "",
      "\"Velocity:  vx =\" 2+++++ \"m/sec\"",
      "           \"vy =\" 0+++++ \"m/sec\"",
  };
  for (std::string& line : lines) line.resize(kParameterLineLength, ' ');
  return lines;
}

}  // namespace testing_support
