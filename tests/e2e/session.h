// Shared pieces of the end-to-end tests: where the scripts and golden pictures live, reading
// files, snapshots and the trajectory CSV, and what a user sees in a snapshot (the menu's
// selected button, the beam's entry points).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png.h"
#include "support/temp_dir.h"

namespace e2e {

namespace fs = std::filesystem;

inline fs::path ReplayDir() { return fs::path(SCATTER2D_TEST_DIR) / "replays"; }
inline fs::path GoldenDir() { return fs::path(SCATTER2D_TEST_DIR) / "golden"; }

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A fresh, empty directory of its own for one test, in this process alone.
inline fs::path FreshDir(const std::string& name) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return testing_support::UniqueTempDir("e2e-" + std::string(info->test_suite_name()) + "-" +
                                        info->name() + "-" + name);
}

// A picture read back as colour numbers; width 0 (and a test failure) when it cannot be read.
inline platform::Framebuffer LoadPicture(const fs::path& path) {
  platform::Framebuffer picture;
  std::string why;
  if (!platform::ReadPng(path.string(), picture, &why)) {
    ADD_FAILURE() << "cannot read " << path << ": " << why;
    return {};
  }
  return picture;
}

// "same", or where two pictures first differ.
inline std::string Difference(const platform::Framebuffer& a, const platform::Framebuffer& b,
                              int y1 = 0, int y2 = -1) {
  if (a.width != b.width || a.height != b.height) {
    return "sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  }
  if (y2 < 0) y2 = a.height - 1;
  for (int y = y1; y <= y2; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) != b.at(x, y)) {
        return "first difference at column " + std::to_string(x) + ", row " + std::to_string(y) +
               ": " + std::to_string(a.at(x, y)) + " and " + std::to_string(b.at(x, y));
      }
    }
  }
  return "same";
}

// The smallest rectangle holding every pixel in which two pictures of one size differ;
// empty (x1 > x2) when they do not.
struct Area {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Within(int left, int top, int right, int bottom) const {
    return x1 > x2 || (x1 >= left && y1 >= top && x2 <= right && y2 <= bottom);
  }
};

inline Area ChangedArea(const platform::Framebuffer& a, const platform::Framebuffer& b) {
  Area area{a.width, a.height, -1, -1};
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      area.x1 = std::min(area.x1, x), area.y1 = std::min(area.y1, y);
      area.x2 = std::max(area.x2, x), area.y2 = std::max(area.y2, y);
    }
  }
  return area;
}

inline std::ostream& operator<<(std::ostream& os, const Area& area) {
  if (area.x1 > area.x2) return os << "nothing changed";
  return os << "changes from (" << area.x1 << ", " << area.y1 << ") to (" << area.x2 << ", "
            << area.y2 << ")";
}

// One row of the trajectory CSV.
struct Point {
  int pass = 0, projectile = 0, i = 0;
  double t = 0, x = 0, y = 0, vx = 0, vy = 0, ax = 0, ay = 0;
};

inline constexpr const char* kCsvHeader = "pass,projectile,i,t,x,y,vx,vy,ax,ay";

// The rows after the header; a test failure for a missing header or a row that does not parse.
inline std::vector<Point> ReadTrajectories(const fs::path& path) {
  std::vector<std::string> lines = Lines(ReadFile(path));
  std::vector<Point> points;
  if (lines.empty() || lines[0] != kCsvHeader) {
    ADD_FAILURE() << path << " does not start with the header";
    return points;
  }
  for (std::size_t n = 1; n < lines.size(); ++n) {
    Point p;
    char extra = 0;
    int fields =
        std::sscanf(lines[n].c_str(), "%d,%d,%d,%lf,%lf,%lf,%lf,%lf,%lf,%lf%c", &p.pass,
                    &p.projectile, &p.i, &p.t, &p.x, &p.y, &p.vx, &p.vy, &p.ax, &p.ay, &extra);
    if (fields != 10) {
      ADD_FAILURE() << "row " << n << " of " << path << " does not read: " << lines[n];
      continue;
    }
    points.push_back(p);
  }
  return points;
}

// The menu as a snapshot shows it: the number of the button drawn selected (its face in the
// border colour, every other button's face in the button colour), or 0 when the top bar shows
// no menu. centreY is the buttons' middle row; faces are sampled left of the caption.
inline int SelectedButton(const platform::Framebuffer& picture, int items, int centreY,
                          int selectedFace, int unselectedFace) {
  auto faceIs = [&](int item, int colour) {
    const int x = 90 * item - 50;
    for (int y = centreY - 4; y <= centreY + 4; ++y) {
      for (int dx = -38; dx <= -34; ++dx) {
        if (picture.at(x + dx, y) != colour) return false;
      }
    }
    return true;
  };
  int selected = 0;
  for (int item = 1; item <= items; ++item) {
    if (faceIs(item, selectedFace)) {
      if (selected != 0) return 0;
      selected = item;
    } else if (!faceIs(item, unselectedFace)) {
      return 0;
    }
  }
  return selected;
}

// The VGA menu: buttons centred on row 12, blue faces, the selected one white.
inline int SelectedMenuItem(const platform::Framebuffer& picture) {
  return SelectedButton(picture, 2, 12, 15, 1);
}

// Viewport 1 on the 640x480 screen.
inline constexpr int kPlotLeft = 351, kPlotTop = 48, kPlotRight = 607, kPlotBottom = 431;

// Centres of the runs of columns holding a pixel of `colour` in the bottom `rows` rows of
// viewport 1, left to right: where projectiles come in over the bottom edge.
inline std::vector<double> EntryColumns(const platform::Framebuffer& picture, int colour,
                                        int rows) {
  std::vector<bool> hit(kPlotRight - kPlotLeft + 1, false);
  for (int y = kPlotBottom - rows + 1; y <= kPlotBottom; ++y) {
    for (int x = kPlotLeft; x <= kPlotRight; ++x) {
      if (picture.at(x, y) == colour) hit[static_cast<std::size_t>(x - kPlotLeft)] = true;
    }
  }
  std::vector<double> centres;
  for (std::size_t x = 0; x < hit.size();) {
    if (!hit[x]) {
      ++x;
      continue;
    }
    std::size_t end = x;
    while (end + 1 < hit.size() && hit[end + 1]) ++end;
    centres.push_back(kPlotLeft + (static_cast<double>(x) + static_cast<double>(end)) / 2);
    x = end + 1;
  }
  return centres;
}

}  // namespace e2e
