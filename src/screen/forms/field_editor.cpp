// DESCRIPTION: EditField, WaitForEvent and MouseToItem: editing one input item by keyboard
// and mouse, with the cursor cell blinking by counted polling passes.
#include "screen/forms/field_editor.h"

#include "platform/keycodes.h"
#include "platform/services.h"
#include "screen/forms/input_port.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"

namespace forms {

using platform::Text80;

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

bool ItemClickPoint(const InputScreen& screen, std::int16_t item, std::int16_t& x,
                    std::int16_t& y) {
  const int count = screen.itemCount() < kMaxItems ? screen.itemCount() : kMaxItems;
  if (item < 1 || item > count || screen[item].itemType == Label || screen[item].text.empty())
    return false;
  // MouseToItem's cell, from its column and row back to the pixel in its middle.
  const ui::DisplaySettings& display = ui::Display;
  x = static_cast<std::int16_t>(InputPort.x1 + (screen[item].column - 1) * display.CharWidth +
                                display.CharWidth / 2);
  y = static_cast<std::int16_t>(InputPort.y1 + 2 + (screen[item].row - 1) * display.RowHeight +
                                display.RowHeight / 2);
  return true;
}

namespace {

// What a key leaves to the editor: go on editing the field, or return with the result.
enum class Edit { kGoOn, kDone };

// The field being edited: its item, the cursor's position in it (1-based) and the result code.
struct Field {
  ScreenItem& item;
  std::int16_t& p;
  char& result;

  Edit End(char code) {
    result = code;
    return Edit::kDone;
  }
  // One character left; from the first, back to the previous item.
  Edit Left() {
    p = static_cast<std::int16_t>(p - 1);
    return p < 1 ? End(kResultBack) : Edit::kGoOn;
  }
  Edit Right() {
    p = static_cast<std::int16_t>(p + 1);
    return Edit::kGoOn;
  }
  // The text was pulled or pushed from the cursor on: drawn again whole as a text field.
  Edit Changed() {
    DrawItem(item.column, item.row, TextField, item.text);
    result = kResultNext;
    return Edit::kGoOn;
  }
  // A printable key overwrites the character under the cursor; any of them toggles a switch.
  Edit Type(std::uint8_t key) {
    if (item.itemType == Switch) key = item.text.view() == "T" ? 'F' : 'T';
    const char typed = static_cast<char>(key);
    DrawItem(static_cast<std::int16_t>(item.column + p - 1), item.row, item.itemType,
             Text80(std::string_view(&typed, 1)));
    item.text[static_cast<std::size_t>(p - 1)] = typed;
    return Right();
  }
};

struct KeyAction {
  std::uint8_t code;
  Edit (*act)(Field&);
};

// The control keys that do something; the others, the tilde and above are ignored.
constexpr KeyAction kControlKeys[] = {
    {kTab, [](Field&) { return Edit::kDone; }},
    {kEnter, [](Field& f) { return f.End(kResultEnter); }},
    {kBackspace,
     [](Field& f) {
       if (f.Left() == Edit::kDone) return Edit::kDone;
       DeleteAt(f.item.text, f.p);
       return f.Changed();
     }},
    {kEsc, [](Field& f) { return f.End(kResultEscape); }},
};

// The extended keys by scan code (F1 to F10 apart); any other ends as Left does at the start.
constexpr KeyAction kExtendedKeys[] = {
    {kUp, [](Field& f) { return f.End(kResultUp); }},
    {kDown, [](Field& f) { return f.End(kResultDown); }},
    {kRight, [](Field& f) { return f.Right(); }},
    {kLeft, [](Field& f) { return f.Left(); }},
    {kIns,
     [](Field& f) {
       InsertAt(f.item.text, f.p);
       return f.Changed();
     }},
    {kDel,
     [](Field& f) {
       DeleteAt(f.item.text, f.p);
       return f.Changed();
     }},
    {kPgUp, [](Field& f) { return f.End(kResultPgUp); }},
    {kPgDn, [](Field& f) { return f.End(kResultPgDn); }},
    {kHome, [](Field& f) { return f.End(kResultHome); }},
    {kEnd, [](Field& f) { return f.End(kResultEnd); }},
};

template <std::size_t N>
const KeyAction* Find(const KeyAction (&actions)[N], std::uint8_t code) {
  for (const KeyAction& action : actions) {
    if (action.code == code) return &action;
  }
  return nullptr;
}

// The key waiting, read and acted on.
Edit TakeKey(Field& field) {
  const std::uint8_t key = platform::ReadKey();
  if (key >= kFirstPrintable && key <= kLastPrintable) return field.Type(key);
  if (key != kExtended) {
    const KeyAction* action = Find(kControlKeys, key);
    return action != nullptr ? action->act(field) : Edit::kGoOn;
  }
  const std::uint8_t scan = platform::ReadKey();
  if (scan >= kF1 && scan <= kF10)
    return field.End(scan == kF10 ? '0' : static_cast<char>('1' + (scan - kF1)));
  const KeyAction* action = Find(kExtendedKeys, scan);
  return action != nullptr ? action->act(field) : field.End(kResultBack);
}

// A click released over a switch toggles it, which stays current with the cursor past it; a
// click on another item's character makes that item current there.
void TakeClick(InputScreen& screen, std::int16_t& currentItem, std::int16_t& p, char& result) {
  if (!detail::MouseToItem(screen, currentItem, p) || screen[currentItem].itemType != Switch)
    return;
  ScreenItem& clicked = screen[currentItem];
  p = static_cast<std::int16_t>(p + 1);
  result = kResultStay;
  clicked.text = clicked.text.view() == "T" ? "F" : "T";
  DrawItem(clicked.column, clicked.row, Switch, clicked.text);
}

}  // namespace

void EditField(InputScreen& screen, std::int16_t& currentItem, char& result) {
  std::int16_t p = 1;
  for (;;) {
    if (currentItem < 1 || currentItem > kMaxItems) return;
    ScreenItem& item = screen[currentItem];
    if (static_cast<int>(item.text.size()) < p) return;
    std::int16_t event = kEventNone;
    detail::WaitForEvent(static_cast<std::int16_t>(item.column + p - 1), item.row, item.itemType,
                         OneCharacter(item.text[static_cast<std::size_t>(p - 1)]), event);
    if (event == kEventRelease) {
      TakeClick(screen, currentItem, p, result);
    } else if (event == kEventKey) {
      Field field{item, p, result};
      if (TakeKey(field) == Edit::kDone) return;
    }
  }
}

}  // namespace forms
