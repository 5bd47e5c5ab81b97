// DESCRIPTION: the menu bar of the top bar: RunMenu with its key table, first-letter choice and
// release-based clicks, and DrawMenuBar.
#include "screen/ui/menu.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/keycodes.h"
#include "platform/services.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace ui {

namespace {

using namespace platform::keys;

constexpr int kNoLetter = -1;  // the first letter of an empty caption: matches no key

// The menu of the RunMenu in progress, for DrawMenuBar.
MenuBar* runningMenu = nullptr;

// The buttons of the menu RunMenu runs or ran last, for the room of a message beside it.
std::int16_t currentMenuItems = 0;

// Items actually in the record: itemCount within 0..10.
std::int16_t UsableItems(const MenuBar& menu) {
  return static_cast<std::int16_t>(std::clamp<int>(menu.itemCount, 0, kMaxMenuItems));
}

std::int16_t ButtonCentreX(int item) { return static_cast<std::int16_t>(90 * item - 50); }
std::int16_t ButtonCentreY() { return static_cast<std::int16_t>(Display.RowHeight / 2 + 2); }

int UpperCase(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Makes a menu the running one for the length of a RunMenu, however that ends.
class RunningMenu {
 public:
  explicit RunningMenu(MenuBar& menu) : outer_(runningMenu) { runningMenu = &menu; }
  ~RunningMenu() { runningMenu = outer_; }
  RunningMenu(const RunningMenu&) = delete;
  RunningMenu& operator=(const RunningMenu&) = delete;

 private:
  MenuBar* outer_;
};

// What one poll of the wait found.
enum class MenuEvent { kNone, kKey, kClick };

}  // namespace

void DrawMenuBar() {
  if (runningMenu == nullptr) return;
  const MenuBar& menu = *runningMenu;
  FullScreenPort();
  if (Display.MouseActive) MouseHide();
  DrawDateStamp();
  const std::int16_t count = UsableItems(menu);
  for (int i = 1; i <= count; ++i) {
    DrawButton(ButtonCentreX(i), ButtonCentreY(), i == menu.chosen ? 1 : 0, menu.captions[i]);
  }
  if (Display.MouseActive) MouseShow();
}

namespace {

// The blanks that bring a message's first character clear of `items` buttons: past the right
// edge of the last button's box and its depth face, 3 pixels wide.
int IndentFor(int items) {
  if (items <= 0) return 0;
  const int rightEdge = ButtonCentreX(items) + 5 * Display.CharWidth + 3;
  const int left = MessageLeft();
  if (rightEdge < left) return 0;
  return (rightEdge - left) / MessageCharWidth() + 1;
}

int RoomFor(int items) { return std::max(0, MessageCapacity() - IndentFor(items)); }

}  // namespace

int MessageIndent() { return IndentFor(currentMenuItems); }
int MessageRoom() { return RoomFor(currentMenuItems); }
int MessageIndent(const MenuBar& menu) { return IndentFor(UsableItems(menu)); }
int MessageRoom(const MenuBar& menu) { return RoomFor(UsableItems(menu)); }

namespace {

// The first letter of each caption, in capitals as keys are matched; kNoLetter for an empty one.
using FirstLetters = std::array<int, kMaxMenuItems>;

FirstLetters FirstLettersOf(const MenuBar& menu) {
  FirstLetters letters{};
  for (int i = 1; i <= UsableItems(menu); ++i) {
    const platform::Text10& caption = menu.captions[i];
    letters[static_cast<std::size_t>(i - 1)] =
        caption.empty() ? kNoLetter : static_cast<std::uint8_t>(caption[0]);
  }
  return letters;
}

// Polls until a key is waiting (not read) or a button seen down is released, at (x, y). A
// release wins over a key of the same poll, which waits on.
MenuEvent WaitForMenuEvent(bool& buttonHeld, std::int16_t& x, std::int16_t& y) {
  MenuEvent event = MenuEvent::kNone;
  while (event == MenuEvent::kNone) {
    if (platform::KeyPressed()) event = MenuEvent::kKey;
    if (Display.MouseActive) {
      std::int16_t buttons = 0;
      MouseState(x, y, buttons);
      if (buttons != 0) {
        buttonHeld = true;
      } else if (buttonHeld) {
        event = MenuEvent::kClick;
        buttonHeld = false;
      }
    }
  }
  return event;
}

// The item of the first `count` whose button is under (x, y); 0 for none. The zones may overlap
// when 5 CharWidth exceeds 45: the last matching item wins.
int ItemAt(int count, int x, int y) {
  if (y >= Display.RowHeight / 2 + 12) return 0;
  const int halfWidth = 5 * Display.CharWidth;
  int hit = 0;
  for (int i = 1; i <= count; ++i) {
    if (ButtonCentreX(i) - halfWidth < x && x < ButtonCentreX(i) + halfWidth) hit = i;
  }
  return hit;
}

// The item whose caption begins with the key, in either case; 0 for none.
int ItemOfLetter(const FirstLetters& letters, int count, int key) {
  const int upper = UpperCase(key);
  for (int i = 1; i <= count; ++i) {
    if (letters[static_cast<std::size_t>(i - 1)] == upper) return i;
  }
  return 0;
}

// The key waiting, read and acted on: true when it chose an item. Only Left and Up move the
// selection back; F1 shows the banner.
bool TakeMenuKey(MenuBar& menu, const FirstLetters& letters, int count) {
  const int key = platform::ReadKey();
  if (key == kExtended) {
    const std::uint8_t scan = platform::ReadKey();
    if (scan == kLeft || scan == kUp) {
      --menu.chosen;
    } else if (scan == kF1) {
      // kept: the banner's WaitKey takes only the 0 of an extended key, so its scan code
      // stays waiting and is read here as an ordinary character (PgDn, 81, is a Q).
      ShowBanner();
    } else {
      ++menu.chosen;
    }
    return false;
  }
  if (key == kEnter) return true;
  if (key == kSpace) {
    ++menu.chosen;  // kept: the original read Space as character 0, which begins no caption
    return false;
  }
  if (const int match = ItemOfLetter(letters, count, key); match != 0) {
    menu.chosen = static_cast<std::int16_t>(match);
    DrawMenuBar();
    return true;
  }
  if (key <= 12) ++menu.chosen;  // Backspace, Tab and the other control codes below Enter move on
  return false;
}

}  // namespace

int CaptionRoom() {
  const int size = std::clamp<int>(Display.MenuTextSize, 1, 10);
  return std::clamp(10 * Display.CharWidth / (8 * size), 0,
                    static_cast<int>(platform::Text10::kCapacity));
}

void CheckCaptionRoom(const char* routine, int item, std::string_view caption) {
  const int room = CaptionRoom();
  const int length = static_cast<int>(caption.size());
  if (length <= room) return;
  SlipText text(routine);
  text << "caption " << item << " '" << caption << "' has " << length << " characters; ";
  constexpr std::size_t kHeld = platform::Text10::kCapacity;
  if (caption.size() > kHeld) {
    text << "a caption holds 10: it reads '" << caption.substr(0, kHeld) << "'"
         << (room < 10 ? ", and runs over its button" : "");
  } else {
    text << "its button shows " << room << " in the menu's font size: it runs over the button's "
         << "edges";
  }
  text.Warn();
}

void RunMenu(MenuBar& menu) {
  if (menu.itemCount < 0 || menu.itemCount > kMaxMenuItems) {
    (SlipText("RunMenu") << "itemCount " << menu.itemCount << "; a menu holds 0 to 10 items")
        .Stop();
  }
  RunningMenu running(menu);
  currentMenuItems = UsableItems(menu);
  bool buttonHeld = false;  // a mouse button was seen down; its release is the click
  if (Display.MouseActive) MouseShow();
  platform::SetTextStyle(Display.MenuFont, platform::HorizDir, Display.MenuTextSize);

  const std::int16_t count = UsableItems(menu);
  const FirstLetters letters = FirstLettersOf(menu);
  bool finished = false;
  while (!finished) {
    if (menu.chosen > count) menu.chosen = 1;
    if (menu.chosen < 1) menu.chosen = count;
    DrawMenuBar();
    std::int16_t mouseX = 0, mouseY = 0;
    if (WaitForMenuEvent(buttonHeld, mouseX, mouseY) == MenuEvent::kKey) {
      finished = TakeMenuKey(menu, letters, count);
    } else if (const int item = ItemAt(count, mouseX, mouseY); item != 0) {
      menu.chosen = static_cast<std::int16_t>(item);
      DrawMenuBar();
      finished = true;
    }
  }

  if (Display.MouseActive) MouseHide();
  platform::SetFillStyle(platform::SolidFill, Display.BarClearColor);
  platform::SetColor(Display.BarClearColor);
  platform::Bar3D(0, 0, platform::GetMaxX(), TopBarBottom(), 3, true);
  platform::SetColor(Display.ButtonTextColor);
}

void ResetMenu() {
  runningMenu = nullptr;
  currentMenuItems = 0;
}

}  // namespace ui
