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
//   character, size n scales each pixel to n x n. Every font number draws with it.
//
// Drivers and modes (InitGraph):
//   driver  mode  pixels   colours   | driver  mode  pixels   colours
//   1 CGA   0-3   320x200  4         | 4 EGA64 0     640x200  16
//   1 CGA   4     640x200  2         | 4 EGA64 1     640x350  4
//   2 MCGA  0-3   320x200  4         | 7 Herc  0     720x348  2
//   2 MCGA  4     640x200  2         | 9 VGA   0     640x200  16
//   2 MCGA  5     640x480  2         | 9 VGA   1     640x350  16
//   3 EGA   0     640x200  16        | 9 VGA   2     640x480  16
//   3 EGA   1     640x350  16        |
// Detection gives the adapter's best mode: VGA 9/2, EGA 3/1, EGA64 4/1, CGA 1/4, MCGA 2/5,
// Hercules 7/0. An adapter shows its own driver and the older ones it is compatible with:
// VGA shows VGA, EGA, EGA64, MCGA and CGA; EGA shows EGA, EGA64 and CGA; EGA64 shows EGA64
// and CGA; MCGA shows MCGA and CGA; CGA and Hercules only their own. A driver the adapter
// cannot show fails with grNotDetected, an unknown driver number with grInvalidDriver, a mode
// the driver lacks with grInvalidMode; on failure the driver argument is set to the code.
//
// Colours in the smaller modes: two colours by brightness, 0-6 and 8 black (0), 7 and 9-15
// white (15); four colours 0 and 8 -> 0, 1-6 -> 1, 7 -> 7, 9-15 -> 15.
//
// Text placement: the justification places the text's bounding box. Horizontal text is
// 8*size*len wide and 8*size high: LeftText puts its left edge at x, CenterText its left edge
// at x - width/2, RightText at x - width; TopText its top at y, VCenterText at y - height/2,
// BottomText at y - height. Vertical text (direction 1) is the same text turned 90 degrees
// counter-clockwise, read from bottom to top: its box is 8*size wide and 8*size*len high, the
// horizontal justification places that box along x and the vertical one along y by the same
// rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Driver numbers (what DetectGraph reports and InitGraph takes).
enum GraphDriverNumber : std::int16_t {
  kDetect = 0,
  kCGA = 1,       // mode 4: 640x200, two colours
  kMCGA = 2,      // 640x480, two colours
  kEGA = 3,       // 640x350, 16 colours
  kEGA64 = 4,     // 640x350, four colours (64 KB of video memory)
  kHercMono = 7,  // 720x348, two colours
  kVGA = 9,       // mode 2: 640x480, 16 colours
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

// The adapters a user can choose for the window by name (SCATTER2D_ADAPTER, --adapter).
inline constexpr const char* kAdapterNames = "vga, ega, ega64, cga, mcga, herc";
// The same adapters as people name them, in the same order (the page's links).
inline constexpr const char* kAdapterLabels = "VGA, EGA, EGA 64K, CGA, MCGA, Hercules";
// The adapter of one of those names, in any case; false for any other text.
bool AdapterByName(std::string_view name, Adapter& adapter);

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
// Why the last graphics start found no display, in the system's words (the window's, say);
// empty when the machine has nothing to add to the message of the code.
std::string GraphErrorDetail();
// whole-screen viewport, clipping on, colour 15, solid fill 15, text 0/0/1, left/top
void GraphDefaults();
void ClearViewPort();   // blanks the current viewport to colour 0
void RestoreCrtMode();  // back to text mode; the framebuffer keeps its last picture
void CloseGraph();

// ---- queries ----
std::int16_t GetMaxX();
std::int16_t GetMaxY();
void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp);

// ---- state ----
// Drawing is relative to (x1, y1); with clip the rectangle between the two corners (in either
// order) bounds it, always the screen. ClearViewPort blanks that rectangle whatever the flag.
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
// Front filled and outlined; with depth > 0 the right side face (x2,y2)-(x2+d,y2-d)-(x2+d,y1-d)
// and, with top, the top face (x1,y1)-(x1+d,y1-d)-(x2+d,y1-d) with the edge (x2,y1)-(x2+d,y1-d)
// between the two faces; all lines in the current colour.
void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
           bool top);
void DrawPoly(int count, const PointType* points);  // open polyline through the points
// filled in the fill colour, outlined in the current colour (closed back to the first point)
void FillPoly(int count, const PointType* points);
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
bool GraphicsActive();  // between a successful InitGraph and RestoreCrtMode/CloseGraph
int ColorCount();       // colours the current mode shows: 16, 4 or 2
// the colour number a pixel of colour `color` shows in this mode
std::uint8_t DisplayColor(int color);
// grows whenever a pixel may have changed (for throttled presenting); never goes back
std::uint64_t DrawGeneration();

// The adapter that DetectGraph finds: the installed backend's DetectAdapter(); without a
// backend, the one set here (default VGA).
void SetInstalledAdapter(Adapter adapter);
Adapter InstalledAdapter();

// OutTextXY drawn glyph pixel by glyph pixel in the general way, without the shortcut that
// OutTextXY takes for one character of size 1: the same pixels, for tests and benchmarks.
void OutTextXYGlyphByGlyph(std::int16_t x, std::int16_t y, std::string_view text);

// One row of a glyph of font 0: bit 7 is the leftmost pixel, row 0 the top; blank codes give 0.
std::uint8_t GlyphRow(unsigned char code, int row);
// The eight rows of a glyph of font 0 at once, top first.
const std::array<std::uint8_t, 8>& GlyphRows(unsigned char code);

// ---- the text on the screen, for the page's text form of it (and tests) ----
// Every character OutTextXY draws horizontally is remembered where its cell's top-left corner
// stands, with its colour and size, until a fill (Bar, Bar3D's front, FillPoly, FillEllipse,
// ClearViewPort, a new mode) covers the middle of its cell or another character is drawn at the
// same corner. Pixels never change for it. Characters drawn vertically are not remembered.
struct TextRun {
  std::int16_t x, y;   // the top-left corner of the first character, in screen pixels
  std::int16_t size;   // the text size (characters 8*size apart)
  std::uint8_t ink;    // the colour the characters were drawn in (as the mode shows it)
  std::uint8_t paper;  // the colour of the screen behind the first character now
  std::string text;    // the characters, side by side in one colour on one paper
};
// The remembered characters as runs: top to bottom, left to right; a run ends where the next
// character is not 8*size further right, or has another ink, size or paper. Only characters
// whose corner lies in the rectangle (screen pixels, inclusive; the whole screen by default).
std::vector<TextRun> ScreenTextRuns(int left = 0, int top = 0, int right = 32767,
                                    int bottom = 32767);

// The directory of driver files that the last InitGraph was handed (ours need none).
std::string_view GraphDriverPath();

// Back to the state at program start: no graphics, adapter VGA, all settings default.
void ResetGraph();

}  // namespace platform
