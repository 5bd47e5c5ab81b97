// DESCRIPTION: the InputPort, the mapping from text cells to pixels and the drawing of
// input-screen items in their eight styles.
#include "screen/forms/input_port.h"

#include <algorithm>

#include "platform/graph.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"

namespace forms {

using platform::Real;
using platform::Text80;
using platform::operator""_ext;

InputPortRect InputPort;

namespace {

using platform::Nearest;
using platform::Whole;
using ui::Display;

Real Int(int n) { return Real::FromInt(n); }

}  // namespace

void DefineInputPort(Real xLow, Real xHigh, Real yLow, Real yHigh) {
  // Only an empty rectangle is refused; reversed or out-of-range fractions are kept as given.
  if (xLow == xHigh || yLow == yHigh) ui::FatalError("Error in definition of InputPort");
  const Real maxX = Int(platform::GetMaxX());
  const Real maxY = Int(platform::GetMaxY());
  const Real one = Int(1);
  // x is measured from the left edge, y from the bottom edge of the screen.
  InputPort.x1 = Nearest(maxX * xLow);
  InputPort.x2 = Nearest(maxX * xHigh);
  InputPort.y2 = Nearest(maxY * (one - yLow));
  InputPort.y1 = Nearest(maxY * (one - yHigh));
}

void ClearInputPort() {
  const InputPortRect port = InputPort;
  platform::SetViewPort(port.x1, port.y1, port.x2, port.y2, true);
  platform::SetFillStyle(platform::SolidFill, Display.ScreenBackColor);
  const auto width = static_cast<std::int16_t>(port.x2 - port.x1);
  const auto height = static_cast<std::int16_t>(port.y2 - port.y1);
  platform::Bar(0, 0, width, height);
  platform::Rectangle(0, 0, width, height);  // in the colour left current: TextColor
}

void CellToPixel(std::int16_t column, std::int16_t row, std::int16_t& x, std::int16_t& y) {
  const Real offset = Real::Round(0.6_ext);
  x = Nearest((Int(column) - offset) * Int(Display.CharWidth));
  y = Nearest((Int(row) - offset) * Int(Display.RowHeight));
}

void DrawCellText(std::int16_t column, std::int16_t row, const Text80& text) {
  std::int16_t x = 0, y = 0;
  CellToPixel(column, row, x, y);
  platform::OutTextXY(x, y, text.view());
}

void DrawFieldBox(std::int16_t column, std::int16_t row, std::int16_t width, std::int16_t color) {
  std::int16_t px = 0, py = 0;
  CellToPixel(column, row, px, py);
  const int x = px - Nearest(Int(Display.CharWidth) * Real::Round(0.1_ext));
  const int y = py - Nearest(Int(Display.RowHeight) * Real::Round(0.5_ext)) + 2;
  const int right = x + width * Display.CharWidth;
  const int bottom = y + Display.RowHeight;
  auto point = [](int px, int py) {
    return platform::PointType{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
  };
  const platform::PointType outline[5] = {point(x, y + 1), point(x, bottom), point(right, bottom),
                                          point(right, y + 1), point(x, y + 1)};
  platform::SetColor(color);
  platform::SetFillStyle(platform::SolidFill, color);
  platform::DrawPoly(5, outline);
  platform::FillPoly(5, outline);
}

void DrawSwitch(std::int16_t column, std::int16_t row, bool on) {
  std::uint16_t xasp = 0, yasp = 0;
  platform::GetAspectRatio(xasp, yasp);
  platform::SetColor(Display.TextColor);  // the rim of both discs
  const std::int16_t x = Nearest((Int(column) - Real::Round(0.5_ext)) * Int(Display.CharWidth));
  const std::int16_t y = Nearest((Int(row) - Real::Round(0.3_ext)) * Int(Display.RowHeight));
  // Pixels much taller than wide widen the disc by a whole factor.
  const int k = Nearest(Int(yasp) / Int(xasp));
  const int ry = Whole(Int(Display.RowHeight) * Real::Round(0.8_ext) / Int(2));
  platform::SetFillStyle(platform::SolidFill, Display.FieldBackColor);
  ui::MouseHide();
  platform::FillEllipse(x, y, static_cast<std::int16_t>(ry * k), static_cast<std::int16_t>(ry));
  ui::MouseShow();
  if (on) {
    const int ry2 = Whole(Int(Display.RowHeight) * Real::Round(0.4_ext) / Int(2));
    platform::SetFillStyle(platform::SolidFill, Display.TextColor);
    ui::MouseHide();
    platform::FillEllipse(x, y, static_cast<std::int16_t>(ry2 * k), static_cast<std::int16_t>(ry2));
    ui::MouseShow();
  }
}

namespace {

// The text on a box of its width: the box in one colour, the text in another.
void DrawBoxedText(std::int16_t column, std::int16_t row, const Text80& text, std::int16_t box,
                   std::int16_t ink) {
  DrawFieldBox(column, row, static_cast<std::int16_t>(text.size()), box);
  platform::SetColor(ink);
  DrawCellText(column, row, text);
}

}  // namespace

void DrawItem(std::int16_t column, std::int16_t row, std::int16_t style, const Text80& text) {
  switch (style) {
    case Label:
      DrawBoxedText(column, row, text, Display.BackColor, Display.TextColor);
      break;
    case TextField:
    case NumericField:
      DrawBoxedText(column, row, text, Display.FieldBackColor, Display.FieldTextColor);
      break;
    case Switch:
      DrawSwitch(column, row, text.view() == "T");
      if (!(text.view() == "T") && !(text.view() == "F")) {
        platform::SetColor(Display.TextColor);
        DrawCellText(column, row, "X");
      }
      break;
    case TextFieldCursor:
    case NumericFieldCursor:
      DrawBoxedText(column, row, text, Display.FieldTextColor, Display.FieldBackColor);  // swapped
      break;
    case SwitchCursor: {
      const std::int16_t fieldBack = Display.FieldBackColor;
      Display.FieldBackColor = Display.SwitchHighlightColor;
      DrawSwitch(column, row, text.view() == "T");
      Display.FieldBackColor = fieldBack;
      break;
    }
    case PlainText:
      platform::SetColor(Display.TextColor);
      DrawCellText(column, row, text);
      break;
    default:
      break;  // no such style: nothing drawn
  }
  platform::SetColor(Display.TextColor);
}

void DrawInputScreen(InputScreen screen) {
  ClearInputPort();
  // The text style a message leaves behind, set here so that the cells come out the same
  // whatever was drawn last.
  platform::SetTextStyle(Display.TextFont, platform::HorizDir, Display.TextSize);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  Display.TextColor = Display.ScreenTextColor;
  Display.BackColor = Display.ScreenBackColor;
  Display.FieldTextColor = Display.ScreenFieldTextColor;
  Display.FieldBackColor = Display.ScreenFieldBackColor;
  // A count outside the record's room never reads past it.
  const int count = std::clamp<int>(screen.itemCount(), 0, kMaxItems);
  for (int i = 1; i <= count; ++i) {
    const ScreenItem& item = screen[i];
    DrawItem(item.column, item.row, item.itemType, item.text);
  }
}

void ResetInputPort() { InputPort = InputPortRect{}; }

}  // namespace forms
