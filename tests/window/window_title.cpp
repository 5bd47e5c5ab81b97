// The window's title as the X server holds it, what a window manager and a task bar show:
// the program's name when the window opens, and another title set while the program runs
// ("scatter2d — not recording: No space left on device"), shown at once. Run under Xvfb
// (window.Title).
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "platform/backends/sdl/sdl_backend.h"

// Last: Xlib's macros (None, Bool, ...) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The UTF-8 titles (_NET_WM_NAME) of every window on the display.
std::set<std::string> Titles(Display* display) {
  std::set<std::string> titles;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const auto visit = [&](auto& self, Window window) -> void {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
      if (type == utf8 && format == 8) titles.emplace(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &n) == 0) return;
    for (unsigned int i = 0; i < n; ++i) self(self, children[i]);
    if (children != nullptr) XFree(children);
  };
  visit(visit, DefaultRootWindow(display));
  return titles;
}

// Waits until a window has `title` and none `gone`; false if that has not come in 10 s.
bool AwaitTitle(Display* display, const std::string& title, const std::string& gone = "") {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::set<std::string> titles = Titles(display);
    if (titles.count(title) != 0 && (gone.empty() || titles.count(gone) == 0)) return true;
  }
  return false;
}

class WindowTitle : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display: run under Xvfb";
  }
  void TearDown() override {
    if (display != nullptr) XCloseDisplay(display);
  }
  Display* display = nullptr;
};

TEST_F(WindowTitle, ChangesAtOnceWhileTheProgramRuns) {
  platform::SdlBackend backend("scatter2d");
  ASSERT_TRUE(backend.OpenDisplay(640, 480)) << backend.DisplayFailure();
  EXPECT_TRUE(AwaitTitle(display, "scatter2d"));
  const std::string lost = "scatter2d \xe2\x80\x94 not recording: No space left on device";
  backend.SetTitle(lost);
  EXPECT_EQ(backend.Title(), lost);
  EXPECT_TRUE(AwaitTitle(display, lost, "scatter2d"));
  backend.SetTitle("scatter2d");
  EXPECT_TRUE(AwaitTitle(display, "scatter2d", lost));
}

TEST_F(WindowTitle, SetBeforeTheWindowOpensIsTheOneItOpensWith) {
  platform::SdlBackend backend("scatter2d");
  const std::string title = "Scattering Analysis \xe2\x80\x94 not recording: Disk quota exceeded";
  backend.SetTitle(title);
  ASSERT_TRUE(backend.OpenDisplay(640, 480)) << backend.DisplayFailure();
  EXPECT_TRUE(AwaitTitle(display, title));
  EXPECT_EQ(Titles(display).count("scatter2d"), 0u);
}

}  // namespace
