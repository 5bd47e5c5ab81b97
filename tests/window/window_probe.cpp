// DESCRIPTION: scatter2d-window-probe: looks at the program's window on an X display, for the
// window test. Reads the picture back as colour numbers through the window's placement,
// finds where a screen pixel lies on the display, and asks the window to close.
//
//   grab WINDOW WIDTH HEIGHT OUT.png [EXPECTED.png SECONDS]
//       The window's picture of a WIDTH x HEIGHT screen, written to OUT.png. Every pixel of
//       the window must show a colour of the palette: the screen pixel under it (nearest
//       neighbour) or black in the letterbox. With EXPECTED.png, grabs again until the
//       picture equals it or SECONDS have passed (status 1 then, with the differences).
//   point WINDOW WIDTH HEIGHT X Y
//       Prints the display coordinates of the centre of screen pixel (X, Y).
//   close WINDOW
//       Asks the window to close, as a window manager's close button does.
//   title WINDOW [EXPECTED SECONDS]
//       Prints the window's title as the X server holds it for a task bar (_NET_WM_NAME,
//       UTF-8). With EXPECTED, reads it again until it is EXPECTED or SECONDS have passed
//       (status 1 then, with the last title read).
//   tone FILE.raw RATE
//       Reads what the speaker sent to SDL's "disk" sound driver (signed 16-bit samples at
//       RATE Hz, one channel) and prints the square wave's frequency, level and length.
//       Status 1 when there is no square wave in it, or other sound besides.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/common/placement.h"
#include "platform/graph.h"
#include "platform/png.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scatter2d-window-probe grab WINDOW WIDTH HEIGHT OUT.png [EXPECTED.png "
               "SECONDS]\n"
               "       scatter2d-window-probe point WINDOW WIDTH HEIGHT X Y\n"
               "       scatter2d-window-probe close WINDOW\n"
               "       scatter2d-window-probe title WINDOW [EXPECTED SECONDS]\n"
               "       scatter2d-window-probe tone FILE.raw RATE\n");
  return 2;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The colour number of a pixel, or -1 when it shows no colour of the palette.
int ColorNumber(unsigned long pixel, const XImage& image) {
  const auto channel = [&](unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(value * 255 / max);
  };
  const int red = channel(image.red_mask), green = channel(image.green_mask),
            blue = channel(image.blue_mask);
  for (int i = 0; i < 16; ++i) {
    const platform::PaletteColor& c = platform::kStandardPalette[static_cast<std::size_t>(i)];
    if (c.red == red && c.green == green && c.blue == blue) return i;
  }
  return -1;
}

struct Grab {
  platform::Framebuffer screen;
  std::string fault;  // empty when the window shows a sound picture
};

Grab GrabWindow(Display* display, Window window, int width, int height) {
  Grab grab;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    grab.fault = "the window is gone";
    return grab;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    grab.fault = "the window's picture cannot be read (not mapped?)";
    return grab;
  }
  const int outputWidth = attributes.width, outputHeight = attributes.height;
  const platform::Placement placement =
      platform::PlacePicture(width, height, outputWidth, outputHeight);
  grab.screen.width = width;
  grab.screen.height = height;
  grab.screen.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  // The colour of each screen pixel is taken at the centre of the window pixels showing it.
  for (int y = 0; y < height; ++y) {
    const int wy = placement.y + static_cast<int>((2L * y + 1) * placement.height / (2L * height));
    for (int x = 0; x < width; ++x) {
      const int wx = placement.x + static_cast<int>((2L * x + 1) * placement.width / (2L * width));
      const int color = ColorNumber(XGetPixel(image, wx, wy), *image);
      if (color < 0 && grab.fault.empty()) {
        grab.fault = "window pixel " + std::to_string(wx) + "," + std::to_string(wy) +
                     " shows no colour of the palette";
      }
      grab.screen.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(color < 0 ? 0 : color);
    }
  }
  // Crisp scaling: every window pixel shows exactly its screen pixel; the letterbox is black.
  for (int wy = 0; wy < outputHeight && grab.fault.empty(); ++wy) {
    for (int wx = 0; wx < outputWidth; ++wx) {
      int x = 0, y = 0;
      const bool inside = platform::ScreenPixelAt(placement, width, height, wx, wy, x, y);
      const int expected = inside ? grab.screen.at(x, y) : 0;
      if (ColorNumber(XGetPixel(image, wx, wy), *image) != expected) {
        grab.fault = "window pixel " + std::to_string(wx) + "," + std::to_string(wy) + " is not " +
                     (inside ? "the screen pixel under it" : "black letterbox");
        break;
      }
    }
  }
  XDestroyImage(image);
  return grab;
}

int Differences(const platform::Framebuffer& a, const platform::Framebuffer& b, int& firstX,
                int& firstY) {
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  firstX = firstY = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      if (count++ == 0) firstX = x, firstY = y;
    }
  }
  return count;
}

int GrabCommand(Display* display, Window window, int width, int height, const std::string& out,
                const char* expectedPath, double seconds) {
  platform::Framebuffer expected;
  std::string error;
  if (expectedPath != nullptr && !platform::ReadPng(expectedPath, expected, &error)) {
    std::fprintf(stderr, "cannot read %s: %s\n", expectedPath, error.c_str());
    return 2;
  }
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  for (;;) {
    const Grab grab = GrabWindow(display, window, width, height);
    int differences = 0, firstX = -1, firstY = -1;
    if (grab.fault.empty() && expectedPath != nullptr) {
      differences = Differences(grab.screen, expected, firstX, firstY);
    }
    const bool done = grab.fault.empty() && differences == 0;
    if (done || expectedPath == nullptr || std::chrono::steady_clock::now() >= deadline) {
      if (!grab.screen.pixels.empty() && !platform::WritePng(grab.screen, out, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), error.c_str());
        return 2;
      }
      if (!grab.fault.empty()) {
        std::fprintf(stderr, "%s\n", grab.fault.c_str());
        return 1;
      }
      if (differences != 0) {
        if (differences < 0) {
          std::fprintf(stderr, "%s is %dx%d, the window shows %dx%d\n", expectedPath,
                       expected.width, expected.height, width, height);
        } else {
          std::fprintf(stderr, "%d pixels differ from %s, the first at %d,%d\n", differences,
                       expectedPath, firstX, firstY);
        }
        return 1;
      }
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

int PointCommand(Display* display, Window window, int width, int height, int x, int y) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
  const platform::Placement p =
      platform::PlacePicture(width, height, attributes.width, attributes.height);
  const int wx = p.x + static_cast<int>((2L * x + 1) * p.width / (2L * width));
  const int wy = p.y + static_cast<int>((2L * y + 1) * p.height / (2L * height));
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), wx, wy, &rootX, &rootY,
                        &child);
  std::printf("%d %d\n", rootX, rootY);
  return 0;
}

int CloseCommand(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

// The window's UTF-8 title; "" where it has none (or is gone).
std::string Title(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (type == utf8 && format == 8) title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

int TitleCommand(Display* display, Window window, const char* expected, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  std::string title = Title(display, window);
  while (expected != nullptr && title != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // between two reads of it
    title = Title(display, window);
  }
  std::printf("%s\n", title.c_str());
  return expected == nullptr || title == expected ? 0 : 1;
}

// The tone in a recording: runs of equal samples at +level and -level, silence around them.
int ToneCommand(const char* path, double rate) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 2;
  }
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (std::fread(&sample, sizeof sample, 1, file) == 1) samples.push_back(sample);
  std::fclose(file);
  int level = 0;
  std::size_t first = samples.size(), last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (level == 0) level = std::abs(samples[i]);
    if (std::abs(samples[i]) != level) {
      std::fprintf(stderr, "sample %zu is %d: no square wave of one level\n", i, samples[i]);
      return 1;
    }
    first = std::min(first, i);
    last = i;
  }
  if (level == 0) {
    std::fprintf(stderr, "%s holds silence only (%zu samples)\n", path, samples.size());
    return 1;
  }
  // Half periods: the runs of one sign between the first and the last sign change. Silence
  // may cut into a half period only at the ends of the tone, when the speaker goes off.
  std::vector<std::size_t> changes;
  for (std::size_t i = first + 1; i <= last; ++i) {
    if (samples[i] == 0) {
      std::fprintf(stderr, "silence inside the tone at sample %zu\n", i);
      return 1;
    }
    if ((samples[i] > 0) != (samples[i - 1] > 0)) changes.push_back(i);
  }
  if (changes.size() < 3) {
    std::fprintf(stderr, "too short a tone: %zu sign changes\n", changes.size());
    return 1;
  }
  const double halfPeriod = static_cast<double>(changes.back() - changes.front()) /
                            static_cast<double>(changes.size() - 1);
  std::printf("%.2f Hz, level %d, %.0f ms\n", rate / (2 * halfPeriod), level,
              1000.0 * static_cast<double>(last + 1 - first) / rate);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "tone") return argc == 4 ? ToneCommand(argv[2], std::atof(argv[3])) : Usage();
  const Window window = std::strtoul(argv[2], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);  // a window that has just gone reads as gone
  int status = 2;
  if (command == "grab" && (argc == 6 || argc == 8)) {
    status = GrabCommand(display, window, std::atoi(argv[3]), std::atoi(argv[4]), argv[5],
                         argc == 8 ? argv[6] : nullptr, argc == 8 ? std::atof(argv[7]) : 0.0);
  } else if (command == "point" && argc == 7) {
    status = PointCommand(display, window, std::atoi(argv[3]), std::atoi(argv[4]),
                          std::atoi(argv[5]), std::atoi(argv[6]));
  } else if (command == "close" && argc == 3) {
    status = CloseCommand(display, window);
  } else if (command == "title" && (argc == 3 || argc == 5)) {
    status = TitleCommand(display, window, argc == 5 ? argv[3] : nullptr,
                          argc == 5 ? std::atof(argv[4]) : 0.0);
  } else {
    status = Usage();
  }
  XCloseDisplay(display);
  return status;
}
