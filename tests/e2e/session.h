// Shared pieces of the end-to-end tests: reading files, snapshots and the trajectory CSV, what
// a user sees in a snapshot (the menu's selected button, the beam's entry points), and the
// checks that a program's folder adds to the sessions of its tests/replays.
#pragma once

#include <gtest/gtest.h>
#if defined(SCATTER2D_REPLAY_EXE) && !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png.h"
#include "support/program_folders.h"
#include "support/temp_dir.h"

namespace e2e {

namespace fs = std::filesystem;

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

#if defined(SCATTER2D_REPLAY_EXE) && !defined(_WIN32)
// ---- the replay tool as a user runs it (through a POSIX shell; on Windows the tests under
// wine run it, tests/windows) ----
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool in dir with the arguments (already quoted for the shell) and optionally a file
// on standard input.
inline ToolRun RunTool(const fs::path& dir, const std::string& args,
                       const std::string& stdinFile = "") {
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  std::string command =
      "cd '" + dir.string() + "' && " SCATTER2D_REPLAY_RUNNER " '" SCATTER2D_REPLAY_EXE "' " + args;
  if (!stdinFile.empty()) command += " < '" + stdinFile + "'";
  command += " > '" + out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}
#endif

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

// The colour numbers that occur in a picture.
inline std::set<int> Colours(const platform::Framebuffer& picture) {
  return {picture.pixels.begin(), picture.pixels.end()};
}

// Two pictures alike below the top bar (rows 21 on).
inline std::string DifferenceBelowBar(const platform::Framebuffer& a,
                                      const platform::Framebuffer& b) {
  return Difference(a, b, 21);
}

// A three-item menu as a VGA snapshot shows it: the button whose face is white (the others
// blue), or 0 when the top bar shows no such menu. A caption of ten characters fills its
// button's width, so the face is sampled in the three rows above the caption (rows 5 to 7; the
// box's border is row 4, the caption rows 8 to 15).
inline int ThreeItemMenuSelection(const platform::Framebuffer& picture) {
  auto faceIs = [&](int item, int colour) {
    const int x = 90 * item - 50;
    for (int y = 5; y <= 7; ++y) {
      for (int dx = -38; dx <= 38; ++dx) {
        if (picture.at(x + dx, y) != colour) return false;
      }
    }
    return true;
  };
  int selected = 0;
  for (int item = 1; item <= 3; ++item) {
    if (faceIs(item, 15)) {
      if (selected != 0) return 0;
      selected = item;
    } else if (!faceIs(item, 1)) {
      return 0;
    }
  }
  return selected;
}

// A form whose field was refused: the bar shows the reason in place of the prompt, and below
// the bar the picture differs from the form only inside the field, where what was typed shows.
inline void ExpectRefusedField(const platform::Framebuffer& bad, const platform::Framebuffer& form,
                               const Area& field, const std::string& typed) {
  EXPECT_NE(Difference(bad, form, 0, 20), "same") << "the reason replaces the prompt";
  platform::Framebuffer barred = bad;
  std::copy(form.pixels.begin(), form.pixels.begin() + 21 * form.width, barred.pixels.begin());
  const Area changed = ChangedArea(barred, form);
  EXPECT_LE(changed.x1, changed.x2) << typed << " shows";
  EXPECT_TRUE(changed.Within(field.x1, field.y1, field.x2, field.y2)) << changed;
}

// ---- the sessions of a program's folder ----
// Each script of a program's tests/replays is a session that the replay runner plays through
// the program, its data files written: its log compared with NAME.out where there is one, each
// snapshot that has a golden picture of its name in tests/golden compared with it pixel for
// pixel. What else a session shows is checked by the program's tests/replays/checks.cpp.

// What one session left behind.
struct Replayed {
  std::vector<std::string> output;  // the log, "exit 0" last
  fs::path dir;                     // its snapshots and data files
  fs::path golden;                  // the program's golden pictures

  platform::Framebuffer Snap(const std::string& file) const { return LoadPicture(dir / file); }
  platform::Framebuffer Golden(const std::string& file) const { return LoadPicture(golden / file); }
  // The data file of that option (a data file's option, "trajectories"), as the run wrote it.
  fs::path Data(const std::string& option) const { return dir / (option + ".csv"); }
};

using SessionCheck = std::function<void(const Replayed&)>;

// A program's checks: for some of its sessions, by the script's name (without .script), what
// the session shows; and the input that leaves the program in another state than its start,
// so that a second run without the reset of everything shows it (the list's reset test).
struct ProgramChecks {
  std::map<std::string, SessionCheck> sessions;
  const char* resetProbe = nullptr;
};

// The checks of every program whose folder registered some, by the program's name.
inline std::map<std::string, ProgramChecks>& RegisteredChecks() {
  static std::map<std::string, ProgramChecks> checks;
  return checks;
}

// Registers a program's checks; a program's tests/replays/checks.cpp holds one at namespace
// scope: const e2e::Registration kChecks{"NAME", {...}};
struct Registration {
  Registration(const char* program, ProgramChecks checks) {
    RegisteredChecks()[program] = std::move(checks);
  }
};

}  // namespace e2e
