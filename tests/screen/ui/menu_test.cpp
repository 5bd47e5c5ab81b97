// The menu bar as the student meets it: keys, first letters, clicks released on the buttons,
// the banner, and the blank top bar it leaves behind.
#include "screen/ui/menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graph.h"
#include "screen/plot/graphics.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"

namespace {

using platform::HeadlessBackend;

// Plain keys arrive as one code, an extended key as 0 followed by its scan code. A scan code can
// equal a letter: 81 is PgDn here and also 'Q', which one case below depends on.
constexpr std::uint8_t kEnter = 13, kEsc = 27, kTab = 9, kBackspace = 8, kSpace = 32;
constexpr std::uint8_t kRight = 77, kLeft = 75, kUp = 72, kDown = 80, kF1 = 59, kF2 = 60,
                       kPgDn = 81;

// The main program's menu: "New Data" and "QUIT".
ui::MenuBar MainMenu(std::int16_t chosen) {
  // Captions are numbered from 1. The starting item is passed on unchecked, so cases can begin
  // with values outside 1 to 2.
  ui::MenuBar menu;
  menu.itemCount = 2;
  menu.captions[1] = "New Data";
  menu.captions[2] = "QUIT";
  menu.chosen = chosen;
  return menu;
}

// The item whose button shows selected (its face in ButtonTextColor), 0 when none does.
int ItemShownSelected(int itemCount) {
  int shown = 0;
  for (int i = 1; i <= itemCount; ++i) {
    // The probe lies two pixels inside the left border and below the caption, so it reads the face
    // alone. With 8-pixel characters and rows of 20, item 1 is read at (2, 18) and item 2 at (92,
    // 18).
    const int faceX = 90 * i - 50 - 5 * ui::Display.CharWidth + 2;
    const int faceY = ui::Display.RowHeight / 2 + 2 + 6;
    if (platform::Screen().at(faceX, faceY) == ui::Display.ButtonTextColor) shown = i;
  }
  return shown;
}

// Scans the full width, so a leftover of a button, the date stamp or a message's border is found
// as well. The bottom row is included.
bool TopBarBlank() {
  const platform::Framebuffer& screen = platform::Screen();
  for (int y = 0; y <= ui::TopBarBottom(); ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.at(x, y) != ui::Display.BarClearColor) return false;
    }
  }
  return true;
}

class MenuTest : public testing_support::HeadlessTest {
 protected:
  // Left to each test to call, because some must change the backend before graphics open.
  void StartGraphics() { plot::OpenGraphics(); }

  // Runs the menu to its end; a script that leaves it waiting fails the test.
  ui::MenuBar Run(ui::MenuBar menu) {
    // RunMenu records the choice in its argument. Here that is a copy, which is returned to the
    // test.
    ui::RunMenu(menu);
    EXPECT_TRUE(backend.QueueEmpty()) << "the menu ended before the script did";
    return menu;
  }
};

struct MenuCase {
  const char* what;
  std::int16_t startChosen;
  // A function rather than a list of events, because the backend it fills belongs to the fixture
  // and exists only once the test runs.
  std::function<void(HeadlessBackend&)> script;
  std::int16_t expectedChosen;
};

class MenuCases : public MenuTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuCases, EndsOnTheExpectedItem) {
  const MenuCase& c = GetParam();
  StartGraphics();
  // The whole script is queued before the menu starts, since RunMenu does not return until an item
  // is chosen.
  c.script(backend);
  ui::MenuBar menu = Run(MainMenu(c.startChosen));
  EXPECT_EQ(menu.chosen, c.expectedChosen) << c.what;
  EXPECT_EQ(menu.itemCount, 2);
  EXPECT_EQ(menu.captions[1].view(), "New Data");
  EXPECT_EQ(menu.captions[2].view(), "QUIT");
}

// The lambda keeps its own copy of the codes, as the parameter is gone by the time the script
// runs. Ext(kRight) is 333, so it is queued as extended key 77, while 13 is queued as plain Enter.
std::function<void(HeadlessBackend&)> Keys(std::vector<int> codes) {
  // Codes above 255 stand for extended keys: 256 + scan code.
  return [codes](HeadlessBackend& b) {
    for (int code : codes) {
      if (code > 255) {
        b.QueueExtendedKey(static_cast<std::uint8_t>(code - 256));
      } else {
        b.QueueKey(static_cast<std::uint8_t>(code));
      }
    }
  };
}
constexpr int Ext(std::uint8_t scan) { return 256 + scan; }

// For clicks that should choose nothing: Enter then ends the menu on the item it started with. If
// the click did choose, Enter would stay queued and Run would report it.
std::function<void(HeadlessBackend&)> ClickThenEnter(int x, int y) {
  return [x, y](HeadlessBackend& b) {
    b.QueueClick(x, y);
    b.QueueKey(kEnter);
  };
}
// No Enter follows, so the click itself has to end the menu.
std::function<void(HeadlessBackend&)> Click(int x, int y) {
  return [x, y](HeadlessBackend& b) { b.QueueClick(x, y); };
}

// Letter cases have no Enter because the letter ends the menu. In the last two cases the key that
// dismisses the banner leaves its scan code behind: 81 reads as Q and chooses QUIT, while 77 reads
// as M, which begins neither caption.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuCases,
    ::testing::Values(
        MenuCase{"Right selects item 2", 1, Keys({Ext(kRight), kEnter}), 2},
        MenuCase{"Right twice wraps to item 1", 1, Keys({Ext(kRight), Ext(kRight), kEnter}), 1},
        MenuCase{"Left from item 1 wraps to item 2", 1, Keys({Ext(kLeft), kEnter}), 2},
        MenuCase{"Up moves back", 2, Keys({Ext(kUp), kEnter}), 1},
        MenuCase{"Down and other extended keys move on", 1, Keys({Ext(kDown), kEnter}), 2},
        MenuCase{"F2 moves on", 1, Keys({Ext(kF2), kEnter}), 2},
        MenuCase{"q chooses QUIT at once", 1, Keys({'q'}), 2},
        MenuCase{"Q chooses QUIT at once", 1, Keys({'Q'}), 2},
        MenuCase{"n chooses New Data", 2, Keys({'n'}), 1},
        MenuCase{"N chooses New Data", 2, Keys({'N'}), 1},
        MenuCase{"Enter chooses the item shown", 2, Keys({kEnter}), 2},
        MenuCase{"Esc changes nothing", 1, Keys({kEsc, kEnter}), 1},
        MenuCase{"a letter that begins no caption changes nothing", 1, Keys({'x', kEnter}), 1},
        MenuCase{"Space moves on", 1, Keys({kSpace, kEnter}), 2},
        MenuCase{"Tab moves on", 1, Keys({kTab, kEnter}), 2},
        MenuCase{"Backspace moves on", 2, Keys({kBackspace, kEnter}), 1},
        MenuCase{"chosen 0 starts on the last item", 0, Keys({kEnter}), 2},
        MenuCase{"chosen 5 starts on the first item", 5, Keys({kEnter}), 1},
        // kept: the banner's WaitKey takes only the 0 of PgDn; its scan code 81 reads as Q.
        MenuCase{"PgDn dismissing the banner chooses QUIT", 1, Keys({Ext(kF1), Ext(kPgDn)}), 2},
        MenuCase{"an arrow dismissing the banner only redraws", 1,
                 Keys({Ext(kF1), Ext(kRight), kEnter}), 1}));

// With 8-pixel characters the zones reach 40 pixels either side of centres 40 and 130, edges
// excluded: 1 to 79 and 91 to 169. Thus x = 85 falls in neither.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuCases,
    ::testing::Values(
        MenuCase{"a click at (40, 10) chooses item 1", 2, Click(40, 10), 1},
        MenuCase{"the left zone edge (0, 10) is outside", 2, ClickThenEnter(0, 10), 2},
        MenuCase{"the right zone edge (80, 10) is outside", 1, ClickThenEnter(80, 10), 1},
        MenuCase{"row 21 is the band's last", 1, Click(130, 21), 2},
        MenuCase{"row 22 is below the band", 1, ClickThenEnter(130, 22), 1},
        MenuCase{"between the buttons nothing happens", 1, ClickThenEnter(85, 10), 1},
        MenuCase{"the release position decides", 1,
                 [](HeadlessBackend& b) {
                   b.QueueMove(40, 10);
                   b.QueuePress();
                   b.QueueMove(130, 10);
                   b.QueueRelease();
                 },
                 2},
        MenuCase{"any button counts", 1,
                 [](HeadlessBackend& b) {
                   // The inner capture of b stays valid after the script returns, because b refers
                   // to the fixture's backend. The idle polls let the menu see the button down
                   // before it is released.
                   b.QueueAction([&b] { b.SetMouseNow(130, 10, 4); });
                   b.QueueIdle(2);
                   b.QueueRelease();
                 },
                 2}));

TEST_F(MenuTest, PressingAButtonDoesNothingUntilItIsReleased) {
  StartGraphics();
  backend.QueueMove(130, 10);
  backend.QueuePress();
  backend.QueueIdle(50);
  // Runs while the menu is still waiting, after the idle polls and before the release.
  backend.QueueAction([] { EXPECT_EQ(ItemShownSelected(2), 1) << "still item 1 while held"; });
  backend.QueueRelease();
  EXPECT_EQ(Run(MainMenu(1)).chosen, 2);
}

TEST_F(MenuTest, ShowsTheChosenItemSelectedAndTheDateStamp) {
  StartGraphics();
  // The screen has to be examined from a queued action, because the menu blanks the bar before it
  // returns.
  backend.QueueAction([] {
    EXPECT_EQ(ItemShownSelected(2), 2);
    // The date stamp's button face at the right end of the bar.
    EXPECT_EQ(platform::Screen().at(platform::GetMaxX() - 60 - 38, 18), ui::Display.ButtonColor);
  });
  backend.QueueKey(kEnter);
  Run(MainMenu(2));
}

TEST_F(MenuTest, F1ShowsTheBannerThenRedrawsTheSameSelection) {
  StartGraphics();
  const int midBar = 300;  // between the buttons and the date stamp
  // Moving to item 2 first shows that the redraw keeps the current selection, not the one the menu
  // started with.
  backend.QueueExtendedKey(kRight);
  backend.QueueExtendedKey(kF1);
  backend.QueueAction([&] {
    EXPECT_EQ(platform::Screen().at(midBar, 18), ui::Display.ButtonColor) << "banner bar lit";
  });
  // A plain key is a single code, so nothing is left over for the menu to read.
  backend.QueueKey('x');  // dismisses the banner
  backend.QueueAction([&] {
    EXPECT_EQ(platform::Screen().at(midBar, 18), ui::Display.BarClearColor) << "banner gone";
    EXPECT_EQ(ItemShownSelected(2), 2);
  });
  backend.QueueKey(kEnter);
  EXPECT_EQ(Run(MainMenu(1)).chosen, 2);
}

TEST_F(MenuTest, LeavesTheTopBarBlankAndTheCursorHidden) {
  StartGraphics();
  // Lights the bar beforehand, so that a blank bar at the end must be the menu's doing.
  ui::ShowMessage("a message under the menu");
  backend.QueueAction([&] { EXPECT_TRUE(backend.MouseCursorVisible()) << "shown while waiting"; });
  backend.QueueKey('q');
  Run(MainMenu(1));
  EXPECT_TRUE(TopBarBlank());
  EXPECT_FALSE(backend.MouseCursorVisible());
  EXPECT_EQ(platform::GetColor(), ui::Display.ButtonTextColor);
}

TEST_F(MenuTest, WithoutAMouseOnlyTheKeyboardWorks) {
  // Must come before graphics open, since that is when MouseActive is settled.
  backend.SetMousePresent(false);
  StartGraphics();
  ASSERT_FALSE(ui::Display.MouseActive);
  // A working mouse would choose item 2 here; the expected 1 shows the click was ignored.
  backend.QueueClick(130, 10);
  backend.QueueAction([&] { EXPECT_FALSE(backend.MouseCursorVisible()); });
  backend.QueueKey(kEnter);
  EXPECT_EQ(Run(MainMenu(1)).chosen, 1);
  EXPECT_TRUE(TopBarBlank());
}

TEST_F(MenuTest, AClickWinsOverAKeyOfTheSamePollAndTheKeyWaits) {
  StartGraphics();
  backend.QueueMove(130, 10);
  backend.QueuePress();
  // Key and release are set in one action so that the menu meets both in the same poll. Taking the
  // key first would give item 1.
  backend.QueueAction([&] {
    backend.PushKeyNow('n');
    backend.SetMouseNow(130, 10, 0);
  });
  ui::MenuBar menu = MainMenu(1);
  // Called directly rather than through Run, whose check is for scripts that are used up, while
  // here a key must remain.
  ui::RunMenu(menu);
  EXPECT_EQ(menu.chosen, 2);
  EXPECT_TRUE(platform::KeyPressed()) << "the key is left for the next reader";
  EXPECT_EQ(platform::ReadKey(), 'n');
}

TEST_F(MenuTest, TheFirstOfTwoCaptionsWithTheSameLetterIsTaken) {
  StartGraphics();
  ui::MenuBar menu;
  menu.itemCount = 3;
  menu.captions[1] = "Plot";
  menu.captions[2] = "print";  // a lower-case first letter is never matched
  menu.captions[3] = "Print";
  // Starting on item 2 shows that the search begins at the first caption: one going on from the
  // current item would reach "Print" and give 3.
  menu.chosen = 2;
  backend.QueueKey('p');
  EXPECT_EQ(Run(menu).chosen, 1);
}

TEST_F(MenuTest, OverlappingZonesLetTheLastItemWin) {
  StartGraphics();
  ui::Display.CharWidth = 10;  // zones 50 wide on either side of centres 90 apart
  backend.QueueClick(85, 10);  // inside item 1 (-10..90) and item 2 (80..180)
  // Starting on item 1 tells the outcomes apart, as stopping at the first zone that matches would
  // give 1.
  EXPECT_EQ(Run(MainMenu(1)).chosen, 2);
}

}  // namespace
