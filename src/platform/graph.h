// Our graphics library: a software raster over an in-memory framebuffer of colour numbers,
// with the operations and conventions of the BGI-style library the program was written for.
//
// Conventions:
// - Coordinates are 16-bit signed pixels relative to the top-left corner of the current
//   viewport, y growing downward. With clipping on nothing is drawn outside the viewport;
//   with clipping off drawing may leave it but never the screen.
// - Colours are numbers 0..15 of the standard 16-colour palette. In modes with fewer colours
//   each number is mapped, when a pixel is written, to one the mode shows (DisplayColor).
// - Texts are drawn with our own 8x8 bitmap font (font 0); size 1 is 8x8 pixels per
//   character, size n scales each pixel to n x n.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Driver numbers (what DetectGraph reports and InitGraph takes).
enum GraphDriverNumber : std::int16_t {
  kDetect = 0,
  kCGA = 1,    // mode 4: 640x200, two colours
  kMCGA = 2,   // 640x480, two colours
  kEGA = 3,    // 640x350, 16 colours
  kEGA64 = 4,  // 640x350, four colours (64 KB of video memory)
  kHercMono = 7,  // 720x348, two colours
  kVGA = 9,    // mode 2: 640x480, 16 colours
};

// GraphResult codes.
enum GraphResultCode : std::int16_t {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grInvalidMode = -10,
};

// What the machine has, as detection finds it. Chosen by the backend (and by tests).
enum class Adapter { kVGA, kEGA, kEGA64, kCGA, kMCGA, kHercules, kNone };

struct PointType {
  std::int16_t x;
  std::int16_t y;
};

enum TextHorizontal : std::int16_t { LeftText = 0, CenterText = 1, RightText = 2 };
enum TextVertical : std::int16_t { BottomText = 0, VCenterText = 1, TopText = 2 };
enum TextDirection : std::int16_t { HorizDir = 0, VertDir = 1 };
constexpr std::int16_t SolidFill = 1;
constexpr std::int16_t DefaultFont = 0;

// The screen as it stands: one colour number per pixel, row by row.
struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height colour numbers
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// ---- start-up and shut-down ----
void DetectGraph(std::int16_t& driver, std::int16_t& mode);
// Starts graphics on driver/mode (driver 0 detects first). path is the directory of driver
// files; ours need none, so it is only recorded. Sets GraphResult.
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path);
std::int16_t GraphResult();  // the code of the last start-up; reading it resets it to grOk
const char* GraphErrorMsg(std::int16_t code);
void GraphDefaults();   // whole-screen viewport, clipping on, colour 15, solid fill 15, text 0/0/1, left/top
void ClearViewPort();   // blanks the current viewport to colour 0
void RestoreCrtMode();  // back to text mode; the framebuffer keeps its last picture
void CloseGraph();

// ---- queries ----
std::int16_t GetMaxX();
std::int16_t GetMaxY();
void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp);

// ---- state ----
void SetViewPort(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip);
void SetColor(std::int16_t color);
std::int16_t GetColor();
void SetFillStyle(std::int16_t pattern, std::int16_t color);
void SetTextStyle(std::int16_t font, std::int16_t direction, std::int16_t size);
void SetTextJustify(std::int16_t horizontal, std::int16_t vertical);

// ---- drawing ----
void PutPixel(std::int16_t x, std::int16_t y, std::int16_t color);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);  // filled, no outline
// Front filled and outlined; with top, the top face and the right side face lie depth pixels
// above and to the right, all lines in the current colour.
void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
           bool top);
void DrawPoly(int count, const PointType* points);  // open polyline through the points
void FillPoly(int count, const PointType* points);  // filled in the fill colour, outlined in the current colour
void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius);
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);
std::int16_t TextWidth(std::string_view text);
std::int16_t TextHeight(std::string_view text);

// ---- for backends, tests and the replay tool ----
struct ViewPortSettings {
  std::int16_t x1, y1, x2, y2;
  bool clip;
};
struct TextSettings {
  std::int16_t font, direction, size, horizontal, vertical;
};
struct FillSettings {
  std::int16_t pattern, color;
};
ViewPortSettings GetViewSettings();
TextSettings GetTextSettings();
FillSettings GetFillSettings();

const Framebuffer& Screen();
bool GraphicsActive();             // between a successful InitGraph and RestoreCrtMode/CloseGraph
int ColorCount();                  // colours the current mode shows: 16, 4 or 2
std::uint8_t DisplayColor(int color);  // the colour number a pixel of colour `color` shows in this mode
std::uint64_t DrawGeneration();    // grows whenever a pixel may have changed (for throttled presenting)

// The adapter that DetectGraph finds; set by the backend at start (default VGA).
void SetInstalledAdapter(Adapter adapter);
Adapter InstalledAdapter();

// Back to the state at program start: no graphics, adapter VGA, all settings default.
void ResetGraph();

}  // namespace platform
