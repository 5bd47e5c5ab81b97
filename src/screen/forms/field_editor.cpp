// DESCRIPTION: EditField, WaitForEvent and MouseToItem: editing one input item by keyboard
// and mouse, with the cursor cell blinking by counted polling passes.
#include "screen/forms/field_editor.h"

#include "platform/keycodes.h"
#include "platform/services.h"
#include "screen/forms/input_port.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"

namespace forms {

namespace {

using namespace platform::keys;

constexpr std::uint8_t kFirstPrintable = 32;
constexpr std::uint8_t kLastPrintable = 125;  // the tilde and above are ignored

// Passes of the idle loop that stands in for the mouse-driver query when there is no mouse.
constexpr int kIdleCount = 40;

// Removes the character at position p (1-based) and appends a space: the width stays.
void DeleteAt(Text80& text, int p) {
  const int n = static_cast<int>(text.size());
  for (int i = p - 1; i < n - 1; ++i)
    text[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i + 1)];
  text[static_cast<std::size_t>(n - 1)] = ' ';
}

// Drops the last character and inserts a space at position p (1-based): the width stays.
void InsertAt(Text80& text, int p) {
  const int n = static_cast<int>(text.size());
  for (int i = n - 1; i > p - 1; --i)
    text[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i - 1)];
  text[static_cast<std::size_t>(p - 1)] = ' ';
}

platform::ShortText<1> OneCharacter(char c) {
  return platform::ShortText<1>(std::string_view(&c, 1));
}

}  // namespace

namespace detail {

void WaitForEvent(std::int16_t column, std::int16_t row, std::int16_t style,
                  const platform::ShortText<1>& ch, std::int16_t& event) {
  const ui::DisplaySettings& display = ui::Display;
  const Text80 cell(ch);
  event = kEventNone;
  bool blink = false;
  bool pressed = false;
  int count = 0;
  std::int16_t x = 0, y = 0, buttons = 0;
  if (display.MouseActive) ui::MouseShow();
  while (event == kEventNone) {
    ++count;
    if (platform::KeyPressed()) event = kEventKey;
    if (display.MouseActive) {
      ui::MouseState(x, y, buttons);
      if (buttons != 0) pressed = true;
      // A release seen in the same pass as a key wins; the key stays waiting.
      if (pressed && buttons == 0) {
        event = kEventRelease;
        pressed = false;
      }
    } else {
      // Stands in for the time of the mouse-driver query; it only costs time.
      volatile int idle = 0;
      while (idle < kIdleCount) idle = idle + 1;
    }
    if (event == kEventNone && count > display.BlinkDelay) {
      if (display.MouseActive) ui::MouseHide();
      DrawItem(column, row, blink ? style : static_cast<std::int16_t>(style + 3), cell);
      blink = !blink;
      if (display.MouseActive) ui::MouseShow();
      count = 0;
    }
  }
  if (display.MouseActive) ui::MouseHide();
  DrawItem(column, row, style, cell);
}

bool MouseToItem(const InputScreen& screen, std::int16_t& currentItem, std::int16_t& position) {
  const ui::DisplaySettings& display = ui::Display;
  std::int16_t x = 0, y = 0, buttons = 0;
  ui::MouseState(x, y, buttons);
  // C++ division truncates toward zero, as div does: a position less than one cell left of
  // or above the port still maps to column or row 1.
  const int cellColumn = (x - InputPort.x1) / display.CharWidth + 1;
  const int cellRow = (y - InputPort.y1 - 2) / display.RowHeight + 1;
  bool hit = false;
  const int count = screen.itemCount() < kMaxItems ? screen.itemCount() : kMaxItems;
  for (int i = 1; i <= count; ++i) {
    const ScreenItem& item = screen[i];
    if (item.itemType != Label && item.row == cellRow && item.column <= cellColumn &&
        cellColumn < item.column + static_cast<int>(item.text.size())) {
      // No break: the last matching entry wins.
      hit = true;
      currentItem = static_cast<std::int16_t>(i);
      position = static_cast<std::int16_t>(cellColumn - item.column + 1);
    }
  }
  return hit;
}

}  // namespace detail

void EditField(InputScreen& screen, std::int16_t& currentItem, char& result) {
  std::int16_t p = 1;
  for (;;) {
    if (currentItem < 1 || currentItem > kMaxItems) return;
    ScreenItem& item = screen[currentItem];
    if (static_cast<int>(item.text.size()) < p) return;
    const std::int16_t c = static_cast<std::int16_t>(item.column + p - 1);
    std::int16_t event = kEventNone;
    detail::WaitForEvent(c, item.row, item.itemType,
                         OneCharacter(item.text[static_cast<std::size_t>(p - 1)]), event);

    if (event == kEventRelease) {
      if (detail::MouseToItem(screen, currentItem, p) && screen[currentItem].itemType == Switch) {
        ScreenItem& clicked = screen[currentItem];
        p = static_cast<std::int16_t>(p + 1);
        result = kResultStay;
        clicked.text = clicked.text.view() == "T" ? "F" : "T";
        DrawItem(clicked.column, clicked.row, Switch, clicked.text);
      }
      continue;
    }
    if (event != kEventKey) continue;

    std::uint8_t key = platform::ReadKey();
    if (key >= kFirstPrintable && key <= kLastPrintable) {
      // Any printable key toggles a switch.
      if (item.itemType == Switch) key = item.text.view() == "T" ? 'F' : 'T';
      const char typed = static_cast<char>(key);
      DrawItem(c, item.row, item.itemType, Text80(std::string_view(&typed, 1)));
      item.text[static_cast<std::size_t>(p - 1)] = typed;
      p = static_cast<std::int16_t>(p + 1);
      continue;
    }
    switch (key) {
      case kTab:
        return;
      case kEnter:
        result = kResultEnter;
        return;
      case kBackspace:
        p = static_cast<std::int16_t>(p - 1);
        if (p <= 0) {
          result = kResultBack;
          return;
        }
        DeleteAt(item.text, p);
        DrawItem(item.column, item.row, TextField, item.text);
        result = kResultNext;
        continue;
      case kEsc:
        result = kResultEscape;
        return;
      case kExtended:
        break;
      default:
        continue;  // control codes, the tilde and above: ignored
    }

    const std::uint8_t scan = platform::ReadKey();
    if (scan >= kF1 && scan <= kF10) {
      result = scan == kF10 ? '0' : static_cast<char>('1' + (scan - kF1));
      return;
    }
    switch (scan) {
      case kUp:
        result = kResultUp;
        return;
      case kDown:
        result = kResultDown;
        return;
      case kRight:
        p = static_cast<std::int16_t>(p + 1);
        continue;
      case kLeft:
        p = static_cast<std::int16_t>(p - 1);
        if (p < 1) {
          result = kResultBack;
          return;
        }
        continue;
      case kIns:
        InsertAt(item.text, p);
        DrawItem(item.column, item.row, TextField, item.text);
        result = kResultNext;
        continue;
      case kDel:
        DeleteAt(item.text, p);
        DrawItem(item.column, item.row, TextField, item.text);
        result = kResultNext;
        continue;
      case kPgUp:
        result = kResultPgUp;
        return;
      case kPgDn:
        result = kResultPgDn;
        return;
      case kHome:
        result = kResultHome;
        return;
      case kEnd:
        result = kResultEnd;
        return;
      default:
        result = kResultBack;  // an extended key without a meaning acts like Left at the start
        return;
    }
  }
}

}  // namespace forms
