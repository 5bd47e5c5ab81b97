// DESCRIPTION: CheckTemplate: the template scanned by the parser's rules, and each item that
// will not come out as it reads reported with its line and column.
#include "screen/forms/template_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/graph.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"

namespace forms {

using platform::Real;
using platform::Text80;

namespace {

using platform::Nearest;
using platform::operator""_ext;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A numeric field as written reads as a number: its text with the + placeholders taken out
// (they become blanks, which the reading removes) is a number, or nothing at all.
bool NumberShape(std::string_view written) {
  std::string digits;
  for (char c : written) {
    if (c != '+' && c != ' ') digits.push_back(c);
  }
  Real value;
  return digits.empty() || TextToReal(digits, value);
}

// The pixels of the InputPort that show, from its top-left corner, and the cell boxes in them.
struct PortArea {
  int width = 0, height = 0;  // the last pixel column and row that show

  // The right and bottom pixel of the box of an item of `cells` cells at (column, row).
  void BoxEnd(int column, int row, int cells, int& right, int& bottom) const {
    std::int16_t px = 0, py = 0;
    CellToPixel(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), px, py);
    const int charWidth = ui::Display.CharWidth, rowHeight = ui::Display.RowHeight;
    const int x = px - Nearest(Real::FromInt(charWidth) * Real::Round(0.1_ext));
    const int y = py - Nearest(Real::FromInt(rowHeight) * Real::Round(0.5_ext)) + 2;
    right = x + cells * charWidth;
    bottom = y + rowHeight;
  }

  // The left and top pixel of that box (its outline starts one row below y).
  void BoxStart(int column, int row, int& left, int& top) const {
    std::int16_t px = 0, py = 0;
    CellToPixel(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), px, py);
    left = px - Nearest(Real::FromInt(ui::Display.CharWidth) * Real::Round(0.1_ext));
    top = py - Nearest(Real::FromInt(ui::Display.RowHeight) * Real::Round(0.5_ext)) + 3;
  }

  // The pixels a switch's disc at (column, row) reaches: left, right and bottom.
  static void DiscExtent(int column, int row, int& left, int& right, int& bottom) {
    std::uint16_t xasp = 0, yasp = 0;
    platform::GetAspectRatio(xasp, yasp);
    const Real charWidth = Real::FromInt(ui::Display.CharWidth);
    const Real rowHeight = Real::FromInt(ui::Display.RowHeight);
    const int x = Nearest((Real::FromInt(column) - Real::Round(0.5_ext)) * charWidth);
    const int y = Nearest((Real::FromInt(row) - Real::Round(0.3_ext)) * rowHeight);
    const int k = Nearest(Real::FromInt(yasp) / Real::FromInt(xasp));
    const int ry = platform::Whole(rowHeight * Real::Round(0.8_ext) / Real::FromInt(2));
    left = x - ry * k;
    right = x + ry * k;
    bottom = y + ry;
  }

  // The last row and column whose boxes show whole.
  int RowsShown() const {
    int rows = 0;
    for (int row = 1; row <= kMaxTemplateLines; ++row) {
      int right = 0, bottom = 0;
      BoxEnd(1, row, 1, right, bottom);
      if (bottom <= height) rows = row;
    }
    return rows;
  }
  int ColumnsShown() const {
    int columns = 0;
    for (int column = 1; column <= static_cast<int>(Text80::kCapacity); ++column) {
      int right = 0, bottom = 0;
      BoxEnd(column, 1, 1, right, bottom);
      if (right <= width) columns = column;
    }
    return columns;
  }
};

// Every item's line, position, cells and kind, for the switches' discs.
struct Placed {
  int line, opening, start, cells, kind;
};

// One item as the checks of its text see it.
struct ItemAt {
  const detail::ScannedItem& item;
  int onLine;  // items before it on its line
  int number;  // its number in the form, from 1
};

// The checks of an item's own text, in the order their reports come: each gives the problem
// in one line, or nothing.
using ItemCheck = std::string (*)(const ItemAt&);

std::string BeyondTheRecord(const ItemAt& at) {
  if (at.number != kMaxItems + 1) return {};
  return "item 51: a form holds 50 items, so this one and every item after it are dropped";
}

std::string UnclosedLabel(const ItemAt& at) {
  if (at.item.kind != Label || at.item.closed) return {};
  return "a label without its closing quotation mark: it runs to the end of the line";
}

std::string NeitherOnNorOff(const ItemAt& at) {
  const std::string_view text = at.item.text.view();
  const char value = text.size() >= 2 ? text[1] : ' ';
  if (at.item.kind != Switch || value == 'T' || value == 't' || value == 'F' || value == 'f') {
    return {};
  }
  return "switch " + Quoted(text) + " is neither on nor off: write #T or #F";
}

std::string NotANumber(const ItemAt& at) {
  const std::string_view text = at.item.text.view();
  if (at.item.kind != NumericField || NumberShape(text)) return {};
  return Quoted(text) +
         " is one numeric field whose text is not a number: a field runs to the next space, a "
         "label is written in quotation marks";
}

// A word after another item on its line, with no @ of a text field: a label meant.
std::string WordOutsideQuotes(const ItemAt& at) {
  const std::string_view text = at.item.text.view();
  if (at.item.kind != TextField || at.onLine == 0 || text.find('@') != std::string_view::npos) {
    return {};
  }
  return Quoted(text) +
         " outside quotation marks is a text field, not a label: write it in quotation marks";
}

constexpr ItemCheck kItemChecks[] = {BeyondTheRecord, UnclosedLabel, NeitherOnNorOff, NotANumber,
                                     WordOutsideQuotes};

// The check of one template: its lines item by item, then the switches' discs and the lines
// beyond the template, the problems gathered by line and column.
class TemplateChecker {
 public:
  explicit TemplateChecker(int lineCount) : lineCount_(lineCount) {
    port_.width = std::abs(InputPort.x2 - InputPort.x1);
    port_.height = std::abs(InputPort.y2 - InputPort.y1);
    rowsShown_ = port_.RowsShown();
    columnsShown_ = port_.ColumnsShown();
    screenSize_ =
        std::to_string(platform::GetMaxX() + 1) + "x" + std::to_string(platform::GetMaxY() + 1);
  }

  std::vector<TemplateProblem> Run() {
    const int lines = std::clamp(lineCount_, 0, kMaxTemplateLines);
    for (int line = 1; line <= lines; ++line) CheckLine(line);
    CheckSwitchDiscs();
    CheckLineCount();
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const TemplateProblem& a, const TemplateProblem& b) {
                       return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return std::move(problems_);
  }

 private:
  void Report(int line, int column, std::string text) {
    problems_.push_back({line, column, std::move(text)});
  }

  void CheckLine(int line) {
    int onLine = 0;
    bool belowReported = false;  // a line below the InputPort is reported once
    detail::ScanLine(ScreenTemplate[line], [&](const detail::ScannedItem& item) {
      const ItemAt at{item, onLine++, ++items_};
      for (const ItemCheck check : kItemChecks) {
        if (std::string text = check(at); !text.empty())
          Report(line, item.opening, std::move(text));
      }
      const int cells =
          item.kind == Switch ? 1 : std::max<int>(1, static_cast<int>(item.text.size()));
      placed_.push_back({line, item.opening, item.start, cells, item.kind});
      CheckPlace(placed_.back(), belowReported);
    });
  }

  // The item's box against the InputPort: below it, or past its right edge.
  void CheckPlace(const Placed& at, bool& belowReported) {
    int right = 0, bottom = 0;
    port_.BoxEnd(at.start, at.line, at.cells, right, bottom);
    if (bottom > port_.height) {
      if (!belowReported) {
        Report(at.line, at.opening,
               "this line lies below the InputPort, which shows rows 1 to " +
                   std::to_string(rowsShown_) + " on this " + screenSize_ +
                   " screen: its items are not seen, yet they are edited and read");
      }
      belowReported = true;
    } else if (right > port_.width) {
      Report(at.line, at.opening,
             "past the right edge of the InputPort, which shows columns 1 to " +
                 std::to_string(columnsShown_) + " on this " + screenSize_ +
                 " screen: the item is not seen whole");
    }
  }

  // A switch's disc is taller than its row on some adapters: an item on the next line below
  // it covers the disc's lowest pixels when the form is drawn, and a redraw of the switch then
  // shows them again.
  void CheckSwitchDiscs() {
    for (const Placed& up : placed_) {
      if (up.kind != Switch) continue;
      if (const Placed* down = ItemUnderDisc(up)) {
        Report(up.line, up.opening,
               "the switch's disc reaches into line " + std::to_string(down->line) +
                   ", where the item at column " + std::to_string(down->opening) +
                   " covers its lowest pixels: leave the cells below a switch empty");
      }
    }
  }

  // The first item on the line below the switch whose box the switch's disc reaches, if any.
  const Placed* ItemUnderDisc(const Placed& up) const {
    int discLeft = 0, discRight = 0, discBottom = 0;
    PortArea::DiscExtent(up.start, up.line, discLeft, discRight, discBottom);
    for (const Placed& down : placed_) {
      if (down.line != up.line + 1) continue;
      int left = 0, top = 0, right = 0, bottom = 0;
      port_.BoxStart(down.start, down.line, left, top);
      port_.BoxEnd(down.start, down.line, down.cells, right, bottom);
      if (discBottom >= top && discLeft <= right && discRight >= left) return &down;
    }
    return nullptr;
  }

  void CheckLineCount() {
    if (lineCount_ <= kMaxTemplateLines) return;
    Report(kMaxTemplateLines + 1, 1,
           "lines 26 to " + std::to_string(lineCount_) + " are not read: a template has 25 lines");
  }

  int lineCount_;
  PortArea port_;
  int rowsShown_ = 0, columnsShown_ = 0;
  std::string screenSize_;  // "640x480"
  int items_ = 0;           // the items scanned so far
  std::vector<Placed> placed_;
  std::vector<TemplateProblem> problems_;
};

}  // namespace

std::vector<TemplateProblem> CheckTemplate(int lineCount) {
  return TemplateChecker(lineCount).Run();
}

namespace {

void WarnOfProblems(std::int16_t lineCount) {
  for (const TemplateProblem& problem : CheckTemplate(lineCount)) {
    ui::WarnOfSlip("template line " + std::to_string(problem.line) + ", column " +
                   std::to_string(problem.column) + ": " + problem.text);
  }
}

}  // namespace

void WarnOfTemplateProblems(bool on) { SetParseObserver(on ? &WarnOfProblems : nullptr); }

}  // namespace forms
