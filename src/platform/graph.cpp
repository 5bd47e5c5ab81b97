// DESCRIPTION: our graphics library: modes, viewport and drawing state, and the software raster
// that writes colour numbers into the framebuffer.
#include "platform/graph.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/text.h"

namespace platform {
namespace {

struct ModeInfo {
  std::int16_t driver;
  std::int16_t firstMode;
  std::int16_t lastMode;
  int width;
  int height;
  int colors;
};

constexpr ModeInfo kModes[] = {
    {kCGA, 0, 3, 320, 200, 4},       // four-colour modes
    {kCGA, 4, 4, 640, 200, 2},       // high resolution
    {kMCGA, 0, 3, 320, 200, 4},      // as CGA
    {kMCGA, 4, 4, 640, 200, 2},      // as CGA high resolution
    {kMCGA, 5, 5, 640, 480, 2},      // its own high resolution
    {kEGA, 0, 0, 640, 200, 16},      // low
    {kEGA, 1, 1, 640, 350, 16},      // high
    {kEGA64, 0, 0, 640, 200, 16},    // low
    {kEGA64, 1, 1, 640, 350, 4},     // high: 64 KB hold four colours
    {kHercMono, 0, 0, 720, 348, 2},  // monochrome
    {kVGA, 0, 0, 640, 200, 16},      // low
    {kVGA, 1, 1, 640, 350, 16},      // medium
    {kVGA, 2, 2, 640, 480, 16},      // high
};

constexpr int kMaxPolyPoints = 256;  // FillPoly uses at most this many points

bool DriverKnown(std::int16_t driver) {
  for (const ModeInfo& m : kModes) {
    if (m.driver == driver) return true;
  }
  return false;
}

const ModeInfo* FindMode(std::int16_t driver, std::int16_t mode) {
  for (const ModeInfo& m : kModes) {
    if (m.driver == driver && mode >= m.firstMode && mode <= m.lastMode) return &m;
  }
  return nullptr;
}

// Whether an adapter can show the modes of a driver: its own and those of the older adapters
// it is compatible with.
bool AdapterShows(Adapter adapter, std::int16_t driver) {
  switch (adapter) {
    case Adapter::kVGA:
      return driver == kVGA || driver == kEGA || driver == kEGA64 || driver == kMCGA ||
             driver == kCGA;
    case Adapter::kEGA:
      return driver == kEGA || driver == kEGA64 || driver == kCGA;
    case Adapter::kEGA64:
      return driver == kEGA64 || driver == kCGA;
    case Adapter::kMCGA:
      return driver == kMCGA || driver == kCGA;
    case Adapter::kCGA:
      return driver == kCGA;
    case Adapter::kHercules:
      return driver == kHercMono;
    case Adapter::kNone:
      return false;
  }
  return false;
}

struct Rect {
  int left, top, right, bottom;  // inclusive; empty when left > right or top > bottom
};

struct GraphState {
  Adapter installed = Adapter::kVGA;  // used when no backend is installed
  bool active = false;
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  int colors = 16;
  ViewPortSettings view{0, 0, 0, 0, true};
  Rect clip{0, 0, -1, -1};  // where the current viewport lets pixels land, in screen pixels
  std::int16_t color = 15;
  FillSettings fill{SolidFill, 15};
  TextSettings text{DefaultFont, HorizDir, 1, LeftText, TopText};
  std::int16_t result = grOk;
  ShortText<255> path;
};

GraphState state;
Framebuffer screen;
std::uint64_t generation = 0;

// The rectangle between the viewport's corners, within the screen.
Rect ViewRect() {
  const ViewPortSettings& v = state.view;
  return {std::max(0, static_cast<int>(std::min(v.x1, v.x2))),
          std::max(0, static_cast<int>(std::min(v.y1, v.y2))),
          std::min(screen.width - 1, static_cast<int>(std::max(v.x1, v.x2))),
          std::min(screen.height - 1, static_cast<int>(std::max(v.y1, v.y2)))};
}

void UpdateClip() {
  state.clip = state.view.clip ? ViewRect() : Rect{0, 0, screen.width - 1, screen.height - 1};
}

// ---- the raster: absolute screen pixels, colours already mapped to the mode ----

inline void Plot(int x, int y, std::uint8_t c) {
  const Rect& r = state.clip;
  if (x < r.left || x > r.right || y < r.top || y > r.bottom) return;
  screen.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) +
                static_cast<std::size_t>(x)] = c;
}

void FillRect(int x1, int y1, int x2, int y2, std::uint8_t c) {
  const Rect& r = state.clip;
  int left = std::max(std::min(x1, x2), r.left);
  int right = std::min(std::max(x1, x2), r.right);
  int top = std::max(std::min(y1, y2), r.top);
  int bottom = std::min(std::max(y1, y2), r.bottom);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
    std::memset(row + left, c, static_cast<std::size_t>(right - left + 1));
  }
}

// The character map: one entry per screen pixel, for the character whose cell's top-left
// corner stands there: the code in the low byte, the ink in bits 8-11, the size less one in
// bits 12-15; 0 where none stands. Drawing a character costs one store into it.
std::vector<std::uint16_t> textMap;

inline std::uint16_t TextEntry(unsigned char code, std::uint8_t ink, int size) {
  return static_cast<std::uint16_t>(code | (ink & 15) << 8 | (std::min(size, 16) - 1) << 12);
}

// A character of the text size at (left, top), remembered where its corner is on the screen
// and inside the clip rectangle: one clipped away is not on the screen, so not in its text.
inline void RememberCharacter(int left, int top, unsigned char code, std::uint8_t ink) {
  if (left < 0 || top < 0 || left >= screen.width || top >= screen.height) return;
  const Rect& r = state.clip;
  if (left < r.left || top < r.top || left > r.right || top > r.bottom) return;
  textMap[static_cast<std::size_t>(top) * static_cast<std::size_t>(screen.width) +
          static_cast<std::size_t>(left)] = TextEntry(code, ink, state.text.size);
}

// A fill over the rectangle (screen pixels, inclusive, already clipped) forgets the characters
// whose cells have their middle in it.
void ForgetText(int left, int top, int right, int bottom) {
  if (left > right || top > bottom || textMap.empty()) return;
  const std::size_t width = static_cast<std::size_t>(screen.width);
  // Corners from which a cell of size 1 has its middle inside; larger cells are looked at one
  // by one in the wider band around.
  constexpr int kLargest = 16;
  for (int y = std::max(0, top - 4 * kLargest); y <= bottom - 4 && y < screen.height; ++y) {
    std::uint16_t* row = textMap.data() + static_cast<std::size_t>(y) * width;
    const int from = std::max(0, left - 4 * kLargest);
    const int to = std::min(screen.width - 1, right - 4);
    for (int x = from; x <= to; ++x) {
      if (row[x] == 0) continue;
      const int half = 4 * ((row[x] >> 12) + 1);
      const int mx = x + half, my = y + half;
      if (mx >= left && mx <= right && my >= top && my <= bottom) row[x] = 0;
    }
  }
}

// FillRect that forgets the text it covers, for the fills of the library's routines (a glyph's
// own pixels are drawn by FillRect alone).
void FillArea(int x1, int y1, int x2, int y2, std::uint8_t c) {
  FillRect(x1, y1, x2, y2, c);
  const Rect& r = state.clip;
  ForgetText(std::max(std::min(x1, x2), r.left), std::max(std::min(y1, y2), r.top),
             std::min(std::max(x1, x2), r.right), std::min(std::max(y1, y2), r.bottom));
}

Adapter DetectedAdapter() {
  return HasBackend() ? CurrentBackend().DetectAdapter() : state.installed;
}

// Bresenham. The ends are put in a fixed order first, so a line is the same set of pixels
// whichever end it is drawn from.
void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t c) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int sy = y2 >= y1 ? 1 : -1;
  if (dx >= dy) {
    int error = 2 * dy - dx;
    for (int x = x1, y = y1; x <= x2; ++x) {
      Plot(x, y, c);
      if (error > 0) {
        y += sy;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
  } else {
    int error = 2 * dx - dy;
    for (int i = 0, x = x1, y = y1; i <= dy; ++i, y += sy) {
      Plot(x, y, c);
      if (error > 0) {
        ++x;
        error -= 2 * dy;
      }
      error += 2 * dx;
    }
  }
}

std::uint8_t LineColor() { return DisplayColor(state.color); }
std::uint8_t FillColor() {
  // kept: the empty pattern fills with the background; every other pattern draws solid.
  return state.fill.pattern == 0 ? DisplayColor(0) : DisplayColor(state.fill.color);
}

int AbsX(int x) { return state.view.x1 + x; }
int AbsY(int y) { return state.view.y1 + y; }

// A drawing operation is about to run; false when there is no picture to draw on.
bool BeginDrawing() {
  if (!state.active) return false;
  ++generation;
  return true;
}

// The quadrant of an ellipse of radii a, b > 0 by the midpoint method: visit(dx, dy) for every
// boundary point, dy falling from b to 0. Decisions are exact integer arithmetic.
template <typename Visit>
void WalkEllipse(long long a, long long b, Visit visit) {
  const __int128 a2 = static_cast<__int128>(a) * a;
  const __int128 b2 = static_cast<__int128>(b) * b;
  long long x = 0;
  long long y = b;
  while (b2 * x <= a2 * y) {  // the boundary is flatter than 45 degrees
    visit(x, y);
    __int128 p = 4 * b2 * (x + 1) * (x + 1) + a2 * (2 * y - 1) * (2 * y - 1) - 4 * a2 * b2;
    if (p >= 0) --y;
    ++x;
  }
  while (y >= 0) {
    if (y == 0) {  // the last row reaches out to the full radius
      for (; x <= a; ++x) visit(x, 0);
      break;
    }
    visit(x, y);
    __int128 q = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    if (q < 0) ++x;
    --y;
  }
}

void DrawText(int left, int top, std::string_view text) {
  const std::uint8_t c = LineColor();
  const int s = state.text.size;
  const bool vertical = state.text.direction == VertDir;
  const int length = 8 * s * static_cast<int>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char code = static_cast<unsigned char>(text[i]);
    const int along = 8 * s * static_cast<int>(i);  // the character's offset along the text
    if (!vertical) RememberCharacter(left + along, top, code, c);
    for (int gy = 0; gy < 8; ++gy) {
      const std::uint8_t bits = GlyphRow(code, gy);
      if (bits == 0) continue;
      for (int gx = 0; gx < 8; ++gx) {
        if ((bits & (0x80u >> gx)) == 0) continue;
        if (!vertical) {
          const int x = left + along + gx * s;
          const int y = top + gy * s;
          FillRect(x, y, x + s - 1, y + s - 1, c);
        } else {
          // turned counter-clockwise: the glyph's top faces left, its first column the bottom
          const int x = left + gy * s;
          const int y = top + length - 1 - (along + gx * s);
          FillRect(x, y - s + 1, x + s - 1, y, c);
        }
      }
    }
  }
}

}  // namespace

// ---- start-up and shut-down ----

void DetectGraph(std::int16_t& driver, std::int16_t& mode) {
  // The driver and the highest mode detection reports for each adapter.
  struct Detected {
    Adapter adapter;
    std::int16_t driver, mode;
  };
  static constexpr Detected kDetected[] = {
      {Adapter::kVGA, kVGA, 2}, {Adapter::kEGA, kEGA, 1},   {Adapter::kEGA64, kEGA64, 1},
      {Adapter::kCGA, kCGA, 4}, {Adapter::kMCGA, kMCGA, 5}, {Adapter::kHercules, kHercMono, 0},
  };
  const Adapter adapter = DetectedAdapter();
  for (const Detected& d : kDetected) {
    if (d.adapter == adapter) {
      driver = d.driver;
      mode = d.mode;
      return;
    }
  }
  driver = grNotDetected;
  mode = 0;
  state.result = grNotDetected;
}

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path) {
  state.path.assign(path);
  auto fail = [&](std::int16_t code) {
    state.result = code;
    driver = code;
  };
  if (driver == kDetect) {
    DetectGraph(driver, mode);
    if (driver < 0) return fail(grNotDetected);
  }
  if (!DriverKnown(driver)) return fail(grInvalidDriver);
  const ModeInfo* info = FindMode(driver, mode);
  if (info == nullptr) return fail(grInvalidMode);
  if (!AdapterShows(DetectedAdapter(), driver)) return fail(grNotDetected);
  if (HasBackend() && !CurrentBackend().OpenDisplay(info->width, info->height)) {
    return fail(grNotDetected);
  }
  state.active = true;
  state.driver = driver;
  state.mode = mode;
  state.colors = info->colors;
  screen.width = info->width;
  screen.height = info->height;
  screen.pixels.assign(static_cast<std::size_t>(info->width) * info->height, 0);
  textMap.assign(screen.pixels.size(), 0);
  ++generation;
  GraphDefaults();
  state.result = grOk;
}

std::int16_t GraphResult() {
  const std::int16_t code = state.result;
  state.result = grOk;
  return code;
}

std::string GraphErrorDetail() { return HasBackend() ? CurrentBackend().DisplayFailure() : ""; }

const char* GraphErrorMsg(std::int16_t code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not started";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Graphics driver file not found";
    case grInvalidDriver:
      return "Invalid graphics driver";
    case grNoLoadMem:
      return "Not enough memory to load the graphics driver";
    case grInvalidMode:
      return "Invalid graphics mode for the selected driver";
    default:
      return "Unknown graphics error";
  }
}

void GraphDefaults() {
  state.view = {0, 0, GetMaxX(), GetMaxY(), true};
  UpdateClip();
  state.color = 15;  // the brightest colour, white in every mode
  state.fill = {SolidFill, 15};
  state.text = {DefaultFont, HorizDir, 1, LeftText, TopText};
}

void ClearViewPort() {
  if (!BeginDrawing()) return;
  const Rect saved = state.clip;
  state.clip = ViewRect();  // the whole viewport, with or without clipping
  FillArea(state.clip.left, state.clip.top, state.clip.right, state.clip.bottom, DisplayColor(0));
  state.clip = saved;
}

void RestoreCrtMode() {
  if (!state.active) return;
  state.active = false;
  if (HasBackend()) CurrentBackend().CloseDisplay();
}

void CloseGraph() { RestoreCrtMode(); }

// ---- queries ----

std::int16_t GetMaxX() { return static_cast<std::int16_t>(screen.width - 1); }
std::int16_t GetMaxY() { return static_cast<std::int16_t>(screen.height - 1); }

void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp) {
  yasp = 10000;
  if (screen.width <= 0 || screen.height <= 0) {
    xasp = 10000;
    return;
  }
  // a 4:3 monitor: a pixel is (4/W) wide and (3/H) high; rounded to the nearest, halves up
  const long long numerator = 2LL * 10000 * 4 * screen.height;
  const long long denominator = 2LL * 3 * screen.width;
  xasp = static_cast<std::uint16_t>((numerator + denominator / 2) / denominator);
}

// ---- state ----

void SetViewPort(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip) {
  state.view = {x1, y1, x2, y2, clip};
  UpdateClip();
}

void SetColor(std::int16_t color) { state.color = static_cast<std::int16_t>(color & 15); }
std::int16_t GetColor() { return state.color; }

void SetFillStyle(std::int16_t pattern, std::int16_t color) {
  state.fill = {pattern, static_cast<std::int16_t>(color & 15)};
}

void SetTextStyle(std::int16_t font, std::int16_t direction, std::int16_t size) {
  state.text.font = font;
  state.text.direction = direction == VertDir ? VertDir : HorizDir;
  state.text.size = static_cast<std::int16_t>(std::clamp<int>(size, 1, 10));
}

void SetTextJustify(std::int16_t horizontal, std::int16_t vertical) {
  // values outside the three of each are ignored, the justification in force stays
  if (horizontal >= LeftText && horizontal <= RightText) state.text.horizontal = horizontal;
  if (vertical >= BottomText && vertical <= TopText) state.text.vertical = vertical;
}

// ---- drawing ----

void PutPixel(std::int16_t x, std::int16_t y, std::int16_t color) {
  if (!BeginDrawing()) return;
  Plot(AbsX(x), AbsY(y), DisplayColor(color));
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!BeginDrawing()) return;
  DrawLine(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), LineColor());
}

void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!BeginDrawing()) return;
  const std::uint8_t c = LineColor();
  const int l = AbsX(x1), t = AbsY(y1), r = AbsX(x2), b = AbsY(y2);
  DrawLine(l, t, r, t, c);
  DrawLine(r, t, r, b, c);
  DrawLine(r, b, l, b, c);
  DrawLine(l, b, l, t, c);
}

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!BeginDrawing()) return;
  FillArea(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), FillColor());
}

void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
           bool top) {
  if (!BeginDrawing()) return;
  const int l = AbsX(x1), t = AbsY(y1), r = AbsX(x2), b = AbsY(y2);
  const std::uint8_t c = LineColor();
  FillArea(l, t, r, b, FillColor());
  DrawLine(l, t, r, t, c);
  DrawLine(r, t, r, b, c);
  DrawLine(r, b, l, b, c);
  DrawLine(l, b, l, t, c);
  if (depth <= 0) return;
  const int d = depth;
  DrawLine(r, b, r + d, b - d, c);
  DrawLine(r + d, b - d, r + d, t - d, c);
  if (top) {
    DrawLine(l, t, l + d, t - d, c);
    DrawLine(l + d, t - d, r + d, t - d, c);
    DrawLine(r, t, r + d, t - d, c);
  }
}

void DrawPoly(int count, const PointType* points) {
  if (count < 1 || points == nullptr || !BeginDrawing()) return;
  const std::uint8_t c = LineColor();
  if (count == 1) {
    Plot(AbsX(points[0].x), AbsY(points[0].y), c);
    return;
  }
  for (int i = 1; i < count; ++i) {
    DrawLine(AbsX(points[i - 1].x), AbsY(points[i - 1].y), AbsX(points[i].x), AbsY(points[i].y), c);
  }
}

// Even-odd scanline fill with pixel centres on the integer coordinates: on row y an edge
// counts when y lies in [its upper end, its lower end), and the pixels from the ceiling of one
// crossing to the floor of the next are filled. The outline drawn afterwards covers the
// boundary, so a polygon of no area still shows as its outline.
void FillPoly(int count, const PointType* points) {
  if (count < 1 || points == nullptr || !BeginDrawing()) return;
  count = std::min(count, kMaxPolyPoints);
  const std::uint8_t fillColor = FillColor();
  int minY = AbsY(points[0].y), maxY = minY;
  for (int i = 1; i < count; ++i) {
    minY = std::min(minY, AbsY(points[i].y));
    maxY = std::max(maxY, AbsY(points[i].y));
  }
  int minX = AbsX(points[0].x), maxX = minX;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, AbsX(points[i].x));
    maxX = std::max(maxX, AbsX(points[i].x));
  }
  ForgetText(std::max(minX, state.clip.left), std::max(minY, state.clip.top),
             std::min(maxX, state.clip.right), std::min(maxY, state.clip.bottom));
  minY = std::max(minY, state.clip.top);
  maxY = std::min(maxY, state.clip.bottom);
  double crossings[kMaxPolyPoints];
  for (int y = minY; y <= maxY; ++y) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
      const PointType& a = points[i];
      const PointType& b = points[(i + 1) % count];
      int ax = AbsX(a.x), ay = AbsY(a.y), bx = AbsX(b.x), by = AbsY(b.y);
      if (ay == by) continue;
      if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
      }
      if (y < ay || y >= by) continue;
      // exact enough: a quotient of integers below 2^17 is never rounded onto an integer
      const double x = ax + static_cast<double>(y - ay) * (bx - ax) / (by - ay);
      int j = n++;
      while (j > 0 && crossings[j - 1] > x) {
        crossings[j] = crossings[j - 1];
        --j;
      }
      crossings[j] = x;
    }
    for (int k = 0; k + 1 < n; k += 2) {
      const int from = static_cast<int>(std::ceil(crossings[k]));
      const int to = static_cast<int>(std::floor(crossings[k + 1]));
      if (from <= to) FillRect(from, y, to, y, fillColor);
    }
  }
  const std::uint8_t c = LineColor();
  for (int i = 0; i < count; ++i) {
    const PointType& a = points[i];
    const PointType& b = points[(i + 1) % count];
    DrawLine(AbsX(a.x), AbsY(a.y), AbsX(b.x), AbsY(b.y), c);
  }
}

void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius) {
  if (!BeginDrawing()) return;
  const int cx = AbsX(x), cy = AbsY(y);
  const int a = std::abs(static_cast<int>(xRadius));
  const int b = std::abs(static_cast<int>(yRadius));
  const std::uint8_t c = LineColor();
  if (a == 0 || b == 0) {  // no area: the line (or point) along the other radius
    DrawLine(cx - a, cy - b, cx + a, cy + b, c);
    return;
  }
  const std::uint8_t fillColor = FillColor();
  ForgetText(std::max(cx - a, state.clip.left), std::max(cy - b, state.clip.top),
             std::min(cx + a, state.clip.right), std::min(cy + b, state.clip.bottom));
  // fill: one span per row, out to the widest boundary point of that row
  long long rowY = b;
  long long rowX = 0;
  auto span = [&](long long dx, long long dy) {
    const int left = cx - static_cast<int>(dx), right = cx + static_cast<int>(dx);
    FillRect(left, cy - static_cast<int>(dy), right, cy - static_cast<int>(dy), fillColor);
    if (dy != 0)
      FillRect(left, cy + static_cast<int>(dy), right, cy + static_cast<int>(dy), fillColor);
  };
  WalkEllipse(a, b, [&](long long dx, long long dy) {
    if (dy != rowY) {
      span(rowX, rowY);
      rowY = dy;
    }
    rowX = dx;
  });
  span(rowX, rowY);
  WalkEllipse(a, b, [&](long long dx, long long dy) {
    const int px = static_cast<int>(dx), py = static_cast<int>(dy);
    Plot(cx + px, cy + py, c);
    Plot(cx - px, cy + py, c);
    Plot(cx + px, cy - py, c);
    Plot(cx - px, cy - py, c);
  });
}

namespace {

// For each glyph row, the eight pixels it sets as bytes of 0xFF, leftmost first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> BuildRowMasks() {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned gx = 0; gx < 8; ++gx) masks[bits][gx] = (bits & (0x80u >> gx)) != 0 ? 0xFF : 0;
  }
  return masks;
}
constexpr std::array<std::array<std::uint8_t, 8>, 256> kRowMasks = BuildRowMasks();

// One character of size 1 written straight into the framebuffer: what a plotted point costs.
// The same pixels as DrawText gives it: only the glyph's set pixels, each clipped. Where the
// whole glyph lies inside the clip rectangle, each of its rows is one masked 8-byte write.
void DrawCharacter(int left, int top, unsigned char code) {
  const Rect& r = state.clip;
  const std::uint8_t c = LineColor();
  const std::array<std::uint8_t, 8>& glyph = GlyphRows(code);
  std::uint8_t* pixels = screen.pixels.data();
  const std::size_t width = static_cast<std::size_t>(screen.width);
  if (left >= r.left && left + 7 <= r.right && top >= r.top && top + 7 <= r.bottom) {
    const std::uint64_t color = 0x0101010101010101ull * c;
    const std::size_t corner =
        static_cast<std::size_t>(top) * width + static_cast<std::size_t>(left);
    std::uint8_t* const origin = pixels + corner;
    // inside the clip rectangle, so on the screen: remembered with the code and the ink alone
    // (size 1 is 0 in the top bits)
    textMap[corner] = static_cast<std::uint16_t>(code | (c & 15) << 8);
    const auto merge = [color](std::uint8_t* row, std::uint8_t bits) {
      std::uint64_t mask, now;
      std::memcpy(&mask, kRowMasks[bits].data(), 8);
      std::memcpy(&now, row, 8);
      now = (now & ~mask) | (color & mask);
      std::memcpy(row, &now, 8);
    };
    if constexpr (std::endian::native == std::endian::little) {
      // The eight rows as one word, row 0 in the low byte: only the rows with ink are visited
      // (two for the plotted ".").
      std::uint64_t ink;
      std::memcpy(&ink, glyph.data(), 8);
      while (ink != 0) {
        const int shift = std::countr_zero(ink) & ~7;
        merge(origin + static_cast<std::size_t>(shift / 8) * width,
              static_cast<std::uint8_t>(ink >> shift));
        ink &= ~(0xFFull << shift);
      }
    } else {
      std::uint8_t* row = origin;
      for (std::uint8_t bits : glyph) {
        if (bits != 0) merge(row, bits);
        row += width;
      }
    }
    return;
  }
  RememberCharacter(left, top, code, c);
  for (int gy = 0; gy < 8; ++gy) {
    const unsigned bits = glyph[static_cast<std::size_t>(gy)];
    const int y = top + gy;
    if (bits == 0 || y < r.top || y > r.bottom) continue;
    std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width;
    for (int gx = 0; gx < 8; ++gx) {
      const int x = left + gx;
      if ((bits & (0x80u >> gx)) != 0 && x >= r.left && x <= r.right) row[x] = c;
    }
  }
}

// Where the justification puts the top-left corner of a text's box.
void PlaceText(std::int16_t x, std::int16_t y, std::size_t length, int& left, int& top) {
  const int s = state.text.size;
  const int along = 8 * s * static_cast<int>(length);
  const int thickness = 8 * s;
  const bool vertical = state.text.direction == VertDir;
  const int boxWidth = vertical ? thickness : along;
  const int boxHeight = vertical ? along : thickness;
  left = AbsX(x);
  top = AbsY(y);
  if (state.text.horizontal == CenterText) left -= boxWidth / 2;
  if (state.text.horizontal == RightText) left -= boxWidth;
  if (state.text.vertical == VCenterText) top -= boxHeight / 2;
  if (state.text.vertical == BottomText) top -= boxHeight;
}

}  // namespace

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  if (text.empty() || !BeginDrawing()) return;
  int left, top;
  PlaceText(x, y, text.size(), left, top);
  if (text.size() == 1 && state.text.size == 1 && state.text.direction == HorizDir) {
    DrawCharacter(left, top, static_cast<unsigned char>(text[0]));
  } else {
    DrawText(left, top, text);
  }
}

void OutTextXYGlyphByGlyph(std::int16_t x, std::int16_t y, std::string_view text) {
  if (text.empty() || !BeginDrawing()) return;
  int left, top;
  PlaceText(x, y, text.size(), left, top);
  DrawText(left, top, text);
}

std::int16_t TextWidth(std::string_view text) {
  const long long width = 8LL * state.text.size * static_cast<long long>(text.size());
  return static_cast<std::int16_t>(std::min<long long>(width, 32767));
}

std::int16_t TextHeight(std::string_view) { return static_cast<std::int16_t>(8 * state.text.size); }

// ---- for backends, tests and the replay tool ----

ViewPortSettings GetViewSettings() { return state.view; }
TextSettings GetTextSettings() { return state.text; }
FillSettings GetFillSettings() { return state.fill; }

const Framebuffer& Screen() { return screen; }
bool GraphicsActive() { return state.active; }
int ColorCount() { return state.colors; }

std::uint8_t DisplayColor(int color) {
  const int c = color & 15;
  switch (state.colors) {
    case 2:
      return (c <= 6 || c == 8) ? 0 : 15;
    case 4:
      if (c == 0 || c == 8) return 0;
      if (c <= 6) return 1;
      if (c == 7) return 7;
      return 15;
    default:
      return static_cast<std::uint8_t>(c);
  }
}

std::uint64_t DrawGeneration() { return generation; }

void SetInstalledAdapter(Adapter adapter) { state.installed = adapter; }
Adapter InstalledAdapter() { return DetectedAdapter(); }

bool AdapterByName(std::string_view name, Adapter& adapter) {
  struct Named {
    const char* name;
    Adapter adapter;
  };
  static constexpr Named kNamed[] = {{"vga", Adapter::kVGA},     {"ega", Adapter::kEGA},
                                     {"ega64", Adapter::kEGA64}, {"cga", Adapter::kCGA},
                                     {"mcga", Adapter::kMCGA},   {"herc", Adapter::kHercules}};
  for (const Named& n : kNamed) {
    if (name.size() == std::strlen(n.name) &&
        std::equal(name.begin(), name.end(), n.name, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      adapter = n.adapter;
      return true;
    }
  }
  return false;
}

std::string_view GraphDriverPath() { return state.path.view(); }

std::vector<TextRun> ScreenTextRuns(int left, int top, int right, int bottom) {
  std::vector<TextRun> runs;
  if (textMap.size() != screen.pixels.size()) return runs;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, screen.width - 1);
  bottom = std::min(bottom, screen.height - 1);
  const int width = screen.width;
  // The colour behind a character: the first pixel of its cell that its glyph leaves unset.
  auto paperAt = [&](int left, int top, unsigned char code, int size) -> std::uint8_t {
    for (int gy = 0; gy < 8; ++gy) {
      const std::uint8_t bits = GlyphRow(code, gy);
      for (int gx = 0; gx < 8; ++gx) {
        if ((bits & (0x80u >> gx)) != 0) continue;
        const int x = left + gx * size, y = top + gy * size;
        if (x < width && y < screen.height) return screen.at(x, y);
      }
    }
    return screen.at(left, top);
  };
  for (int y = top; y <= bottom; ++y) {
    const std::uint16_t* row = textMap.data() + static_cast<std::size_t>(y) * width;
    for (int x = left; x <= right; ++x) {
      if (row[x] == 0) continue;
      const auto code = static_cast<unsigned char>(row[x] & 0xFF);
      const auto ink = static_cast<std::uint8_t>((row[x] >> 8) & 15);
      const int size = (row[x] >> 12) + 1;
      const std::uint8_t paper = paperAt(x, y, code, size);
      TextRun* last = runs.empty() ? nullptr : &runs.back();
      if (last != nullptr && last->y == y && last->size == size && last->ink == ink &&
          last->paper == paper && last->x + 8 * size * static_cast<int>(last->text.size()) == x) {
        last->text.push_back(static_cast<char>(code));
      } else {
        runs.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        static_cast<std::int16_t>(size), ink, paper,
                        std::string(1, static_cast<char>(code))});
      }
    }
  }
  return runs;
}

void ResetGraph() {
  state = GraphState{};
  screen = Framebuffer{};
  textMap.clear();
  ++generation;  // the picture changed; the counter never goes back
}

}  // namespace platform
