// DESCRIPTION: RunInputScreen with its moves between items, the exit-key names and the
// console colours set before each screen.
#include "screen/forms/screen_loop.h"

#include "platform/services.h"
#include "screen/forms/field_editor.h"
#include "screen/forms/input_port.h"
#include "screen/ui/settings.h"

namespace forms {

namespace detail {

namespace {

enum class Direction { kForward, kBackward };

void StepItem(const InputScreen& screen, ItemCursor& cursor, Direction direction) {
  // Every entry is looked at once at most, so a screen of labels only cannot trap the move.
  for (int step = 0; step < cursor.count; ++step) {
    if (direction == Direction::kForward) {
      cursor.current = static_cast<std::int16_t>(cursor.current + 1);
      if (cursor.current > cursor.count) cursor.current = 1;
    } else {
      cursor.current = static_cast<std::int16_t>(cursor.current - 1);
      if (cursor.current < 1) cursor.current = cursor.count;
    }
    if (screen[cursor.current].itemType != Label) return;
  }
  cursor.current = 0;
}

void StepRow(const InputScreen& screen, ItemCursor& cursor, Direction direction) {
  const std::int16_t start = cursor.current;
  const std::int16_t row = screen[start].row;
  for (int step = 0; step < cursor.count; ++step) {
    StepItem(screen, cursor, direction);
    if (cursor.current == 0 || screen[cursor.current].row != row) return;
  }
  // Every input item lies on this row: there is no other row to go to.
  cursor.current = start;
}

}  // namespace

void NextItem(const InputScreen& screen, ItemCursor& cursor) {
  StepItem(screen, cursor, Direction::kForward);
}
void PreviousItem(const InputScreen& screen, ItemCursor& cursor) {
  StepItem(screen, cursor, Direction::kBackward);
}
void NextRow(const InputScreen& screen, ItemCursor& cursor) {
  StepRow(screen, cursor, Direction::kForward);
}
void PreviousRow(const InputScreen& screen, ItemCursor& cursor) {
  StepRow(screen, cursor, Direction::kBackward);
}

}  // namespace detail

void SetTextColors() {
  // The pairing is crossed on purpose: the screen's label-box colour becomes the console's text.
  platform::SetConsoleColors(ui::Display.BackColor, ui::Display.TextColor);
}

platform::Text80 ExitKeyName(char result) {
  if (result >= '1' && result <= '9') {
    const char name[2] = {'F', result};
    return platform::Text80(std::string_view(name, 2));
  }
  switch (result) {
    case '0':
      return "F10";
    case kResultPgUp:
      return "PgUp";
    case kResultPgDn:
      return "PgDn";
    case kResultHome:
      return "Home";
    case kResultEnd:
      return "End";
    case kResultEscape:
      return "escape";
    case kResultEnter:
      return "return";
    default:
      return " ";
  }
}

namespace {

RunObserver runObserver = nullptr;

// Whether some input item has a character to edit; without one the editor would return at
// once for every item and the loop would never wait.
bool HasEditableItem(const InputScreen& screen, std::int16_t count) {
  for (int i = 1; i <= count; ++i) {
    if (screen[i].itemType != Label && !screen[i].text.empty()) return true;
  }
  return false;
}

}  // namespace

void SetRunObserver(RunObserver observer) { runObserver = observer; }

void ResetScreenLoop() { runObserver = nullptr; }

void RunInputScreen(InputScreen& screen) { RunInputScreen(screen, 1); }

void RunInputScreen(InputScreen& screen, int startItem) {
  detail::ItemCursor cursor;
  const std::int16_t itemCount = screen.itemCount();
  cursor.count = itemCount < 0 ? 0 : (itemCount > kMaxItems ? std::int16_t{kMaxItems} : itemCount);
  SetTextColors();
  DrawInputScreen(screen);
  // The move to the next input item from the entry before the start: entry 1 from 0, as the
  // screen starts without one.
  if (startItem >= 1 && startItem <= cursor.count) {
    cursor.current = static_cast<std::int16_t>(startItem - 1);
  }
  detail::NextItem(screen, cursor);
  if (cursor.current == 0 || !HasEditableItem(screen, cursor.count)) {
    screen[0].text = " ";
    screen[0].itemType = 0;
    return;
  }
  // Told of the end however the run ends (a key, or the program ended in the middle of it).
  struct Told {
    explicit Told(InputScreen& running) {
      if (runObserver != nullptr) runObserver(&running);
    }
    ~Told() {
      if (runObserver != nullptr) runObserver(nullptr);
    }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;
  } told(screen);
  char result;
  do {
    result = kResultNext;
    EditField(screen, cursor.current, result);
    switch (result) {
      case kResultBack:
        detail::PreviousItem(screen, cursor);
        break;
      case kResultUp:
        detail::PreviousRow(screen, cursor);
        break;
      case kResultDown:
        detail::NextRow(screen, cursor);
        break;
      case kResultStay:
        break;
      default:
        detail::NextItem(screen, cursor);
        break;
    }
  } while (static_cast<unsigned char>(result) > kLastExitCode);
  screen[0].text = ExitKeyName(result);
  // Takes back the move made for the final code: current is the item the key was pressed on.
  detail::PreviousItem(screen, cursor);
  screen[0].itemType = cursor.current;
}

}  // namespace forms
