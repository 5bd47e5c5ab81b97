// DESCRIPTION: AddLegendItem and DrawLegend, with the corner that covers the fewest marks.
#include "screen/plot/legend.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graph.h"
#include "platform/real.h"
#include "screen/plot/viewport.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"

namespace plot {

namespace {

// The box of a legend, in viewport pixels.
struct Box {
  // Both ends belong to the box: a box 66 pixels wide with left 12 has right 77.
  int left, top, right, bottom;
};

// The legend's size: a row an item, 2 pixels apart; in each, a sample two characters wide, half
// a character, the name; 3 pixels inside the frame.
constexpr int kPad = 3;

// The size is held to 1 to 10 before it is multiplied, so 0 gives a cell of 8 pixels and 2 gives
// 16.
int Cell() { return 8 * std::clamp<int>(ui::Display.TextSize, 1, 10); }

// The longest name sets the width for every row. Two items, the longer name 5 characters, cell 8:
// width 6 + 16 + 4 + 40 = 66, height 6 + 2 * 10 - 2 = 24.
void Size(const Legend& legend, int& width, int& height) {
  std::size_t longest = 0;
  for (int i = 0; i < legend.itemCount; ++i) {
    longest = std::max(longest, legend.items[static_cast<std::size_t>(i)].name.size());
  }
  const int cell = Cell();
  width = 2 * kPad + 2 * cell + cell / 2 + static_cast<int>(longest) * cell;
  // The last row has no gap below it, hence the 2 taken off.
  height = 2 * kPad + legend.itemCount * (cell + 2) - 2;
}

// The pixels of the box's place on the screen that differ from the viewport's fill.
int MarksUnder(const ViewportEntry& v, const Box& box) {
  // The count reads the pixels already on the screen, so it must run before DrawLegend fills its
  // box.
  const platform::Framebuffer& screen = platform::Screen();
  const std::uint8_t back = platform::DisplayColor(ui::Display.ViewportBackColor);
  int marks = 0;
  for (int y = v.y1 + box.top; y <= v.y1 + box.bottom; ++y) {
    for (int x = v.x1 + box.left; x <= v.x1 + box.right; ++x) {
      // A pixel outside the screen is skipped and counts as no mark.
      if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) continue;
      if (screen.at(x, y) != back) ++marks;
    }
  }
  return marks;
}

}  // namespace

void AddLegendItem(Legend& legend, const char* name, std::int16_t color, char symbol) {
  // A negative count is refused too, since it would index before the array.
  if (legend.itemCount < 0 || legend.itemCount >= kMaxLegendItems) {
    (ui::SlipText("AddLegendItem")
     << "item " << legend.itemCount + 1 << "; a legend holds 1 to " << kMaxLegendItems)
        .Stop();
  }
  if (name == nullptr) (ui::SlipText("AddLegendItem") << "the name is null").Stop();
  const std::size_t length = std::strlen(name);
  LegendItem& item = legend.items[static_cast<std::size_t>(legend.itemCount)];
  item.name = name;
  item.color = color;
  item.symbol = symbol;
  ++legend.itemCount;
  // Tested after the name is stored, so that the warning can quote what was kept of it.
  if (length > LegendName::kCapacity) {
    (ui::SlipText("AddLegendItem")
     << "name '" << name << "' has " << length
     << " characters; a legend's name holds 24: it reads '" << item.name.view() << "'")
        .Warn();
  }
}

std::int16_t DrawLegend(const Legend& legend, std::int16_t corner) {
  if (corner < kLegendFewestMarks || corner > kLegendBottomRight) {
    (ui::SlipText("DrawLegend") << "corner " << corner
                                << "; 0 (the fewest marks) or 1 to 4 (top left, top right, "
                                   "bottom left, bottom right)")
        .Stop();
  }
  // The count is a public field that a program can set itself; clamping keeps the loops within the
  // array.
  const int count = std::clamp<int>(legend.itemCount, 0, kMaxLegendItems);
  if (count == 0) return 0;
  // The clamped count goes into a copy because Size reads it from the legend, and the caller's is
  // const.
  Legend shown = legend;
  shown.itemCount = static_cast<std::int16_t>(count);
  const ViewportEntry& v = CurrentViewportEntry();
  // These are differences of inclusive edges, so viewport pixels run from 0 to w and from 0 to h.
  const int w = v.x2 - v.x1, h = v.y2 - v.y1;
  int width = 0, height = 0;
  Size(shown, width, height);
  // Clear of the tic marks, 2 % of the other extent long, along the edges.
  const int marginX = platform::Nearest(platform::Real::FromInt(w) * platform::Real::FromInt(2) /
                                        platform::Real::FromInt(100)) +
                      2;
  const int marginY = platform::Nearest(platform::Real::FromInt(h) * platform::Real::FromInt(2) /
                                        platform::Real::FromInt(100)) +
                      2;
  if (width + 2 * marginX > w || height + 2 * marginY > h) {
    (ui::SlipText("DrawLegend") << "the legend is " << width << " by " << height
                                << " pixels; viewport " << ui::Display.CurrentViewport << " is "
                                << w << " by " << h << ": not drawn")
        .Warn();
    return 0;
  }
  // The + 1 leaves the same margin on the right as on the left. With w 500, marginX 12 and width
  // 66, a right corner gives x = 423 and a right edge of 488, which is 500 - 12.
  const auto boxAt = [&](int c) {
    const bool left = c == kLegendTopLeft || c == kLegendBottomLeft;
    const bool top = c == kLegendTopLeft || c == kLegendTopRight;
    const int x = left ? marginX : w - marginX - width + 1;
    const int y = top ? marginY : h - marginY - height + 1;
    return Box{x, y, x + width - 1, y + height - 1};
  };
  std::int16_t chosen = corner;
  if (corner == kLegendFewestMarks) {
    // -1 means no corner has been counted yet; the strict comparison below lets the earlier corner
    // win a tie.
    int fewest = -1;
    for (const std::int16_t c :
         {kLegendTopRight, kLegendTopLeft, kLegendBottomRight, kLegendBottomLeft}) {
      const int marks = MarksUnder(v, boxAt(c));
      if (fewest < 0 || marks < fewest) {
        fewest = marks;
        chosen = c;
      }
    }
  }
  const Box box = boxAt(chosen);
  // Kept because the items change the drawing colour; the frame is drawn in it before the loop.
  const std::int16_t frame = platform::GetColor();
  // From here on coordinates count from the viewport's corner, as the box's do, whereas MarksUnder
  // adds v.x1 and v.y1 itself.
  platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
  platform::SetFillStyle(platform::SolidFill, ui::Display.ViewportBackColor);
  const auto px = [](int value) { return static_cast<std::int16_t>(value); };
  platform::Bar(px(box.left), px(box.top), px(box.right), px(box.bottom));
  platform::Rectangle(px(box.left), px(box.top), px(box.right), px(box.bottom));
  platform::SetTextStyle(ui::Display.TextFont, platform::HorizDir, ui::Display.TextSize);
  const int cell = Cell();
  for (int i = 0; i < count; ++i) {
    const LegendItem& item = shown.items[static_cast<std::size_t>(i)];
    // With cell 8 the rows start 3, 13 and 23 pixels below the top of the box.
    const int rowTop = box.top + kPad + i * (cell + 2);
    const int middle = rowTop + cell / 2;
    platform::SetColor(item.color);
    // The symbol is centred in the two-cell sample that the line would fill from end to end, so
    // names start at the same column either way.
    if (item.symbol != 0) {
      platform::SetTextJustify(platform::CenterText, platform::VCenterText);
      platform::OutTextXY(px(box.left + kPad + cell), px(middle),
                          std::string_view(&item.symbol, 1));
    } else {
      platform::Line(px(box.left + kPad), px(middle), px(box.left + kPad + 2 * cell - 1),
                     px(middle));
    }
    // Set again for each item, because a symbol leaves the text centred.
    platform::SetTextJustify(platform::LeftText, platform::TopText);
    platform::OutTextXY(px(box.left + kPad + 2 * cell + cell / 2), px(rowTop), item.name.view());
  }
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  // Only the colour is put back to the caller's; viewport, fill and text style stay as set here.
  platform::SetColor(frame);
  return chosen;
}

}  // namespace plot
