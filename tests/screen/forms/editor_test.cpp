// The field editor: typing, editing keys, extended keys, switches, clicks and the blinking
// cursor cell, driven through the headless backend's key and mouse scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/services.h"
#include "screen/forms/field_editor.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "screen/ui/settings.h"
#include "support/fixture.h"

namespace {

using forms::EditField;
using forms::InputScreen;

// Row 1: label "A" at 2, numeric "1    " at 5, numeric "12345" at 11, text "   " at 17,
// switch "T" at 21, switch "F" at 24. Row 2: an empty switch at 3, numeric "7" at 5.
// Entries: 1 "1    ", 2 "12345", 3 "   ", 4 "T", 5 "F", 6 "" (switch), 7 "7", 8 label "A".
const char* const kLines[] = {
    "\"A\" 1++++ 12345 @@@ #T #F",
    "  # 7",
};

class EditorTest : public testing_support::HeadlessTest {
 protected:
  void Start(bool mouse = true) {
    backend.SetMousePresent(mouse);
    plot::OpenGraphics();  // the InputPort is the whole screen
    for (int i = 0; i < 2; ++i) forms::ScreenTemplate[i + 1] = kLines[i];
    forms::ParseInputScreen(screen, 2);
    forms::DrawInputScreen(screen);
  }

  // Edits item `item` with the script queued so far. Returns false when the editor was still
  // waiting when the script ran out.
  bool Edit(std::int16_t item) {
    current = item;
    result = 'n';
    try {
      EditField(screen, current, result);
    } catch (const platform::InputExhausted&) {
      return false;
    }
    return true;
  }

  std::string Text(int entry) const { return screen[entry].text.str(); }

  // Mouse position on the middle of a cell (the InputPort's corner is (0, 0)).
  static int CellX(int column) { return (column - 1) * 8 + 4; }
  static int CellY(int row) { return 2 + (row - 1) * 20 + 10; }

  // Colour of the cell's box, one pixel left of where its character is written.
  static int BoxColor(int column, int row) {
    std::int16_t x = 0, y = 0;
    forms::CellToPixel(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), x, y);
    return platform::Screen().at(forms::InputPort.x1 + x - 1, forms::InputPort.y1 + y);
  }

  InputScreen screen;
  std::int16_t current = 0;
  char result = 'n';
};

TEST_F(EditorTest, TypingOverwritesAndMovesRight) {
  Start();
  backend.QueueText("25");
  EXPECT_FALSE(Edit(1));
  EXPECT_EQ(Text(1), "25   ");
  // The cursor stands on the third character.
  backend.QueueText("x");
  backend.QueueKey(9);
  EXPECT_TRUE(Edit(1));  // a new call starts at the first character again
  EXPECT_EQ(Text(1), "x5   ");
}

TEST_F(EditorTest, FiveTypedCharactersFillTheFieldAndEndTheCall) {
  Start();
  backend.QueueText("25x");
  ASSERT_FALSE(Edit(1));
  backend.QueueText("abcde");
  ASSERT_TRUE(Edit(1));
  EXPECT_EQ(Text(1), "abcde");
  EXPECT_EQ(result, 'n');
  EXPECT_EQ(current, 1);
}

TEST_F(EditorTest, BackspaceDelInsKeepTheWidth) {
  Start();
  std::vector<std::string> seen;
  auto note = [&] { backend.QueueAction([&] { seen.push_back(Text(2)); }); };
  backend.QueueExtendedKey(77);  // Right
  backend.QueueExtendedKey(77);  // cursor at 3
  backend.QueueKey(8);           // Backspace: cursor 2
  note();
  backend.QueueExtendedKey(83);  // Del at 2
  note();
  backend.QueueExtendedKey(75);  // Left: cursor 1
  backend.QueueExtendedKey(82);  // Ins at 1
  note();
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(2));
  EXPECT_EQ(seen, (std::vector<std::string>{"1345 ", "145  ", " 145 "}));
  EXPECT_EQ(result, 'n');  // set again by the editing keys
}

TEST_F(EditorTest, CursorAfterBackspaceIsOnTheCharacterBefore) {
  Start();
  backend.QueueExtendedKey(77);
  backend.QueueExtendedKey(77);
  backend.QueueKey(8);
  backend.QueueText("9");  // overwrites at 2
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(2));
  EXPECT_EQ(Text(2), "1945 ");
}

TEST_F(EditorTest, KeysThatReturnACode) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // an entry of -n stands for the extended key with scan code n
    char expected;
  };
  const std::vector<Case> cases = {
      {"Backspace at the first character", {8}, 'B'},
      {"Left at the first character", {-75}, 'B'},
      {"Right then Left twice", {-77, -75, -75}, 'B'},
      {"Tab", {9}, 'n'},
      {"Enter", {13}, '.'},
      {"Esc", {27}, '?'},
      {"Up", {-72}, 'U'},
      {"Down", {-80}, 'D'},
      {"F1", {-59}, '1'},
      {"F5", {-63}, '5'},
      {"F9", {-67}, '9'},
      {"F10", {-68}, '0'},
      {"PgUp", {-73}, '<'},
      {"PgDn", {-81}, '>'},
      {"Home", {-71}, '/'},
      {"End", {-79}, '!'},
      {"F11", {-133}, 'B'},
      {"F12", {-134}, 'B'},
      {"Alt-X", {-45}, 'B'},
      {"Ctrl-Left", {-115}, 'B'},
      {"second code 0", {-0x100}, 'B'},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int code : c.codes) {
      if (code < 0) {
        backend.QueueExtendedKey(static_cast<std::uint8_t>(-code & 0xff));
      } else {
        backend.QueueKey(static_cast<std::uint8_t>(code));
      }
    }
    ASSERT_TRUE(Edit(2));
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(Text(2), "12345");  // none of these keys changes the text
    EXPECT_EQ(current, 2);
  }
}

TEST_F(EditorTest, TildeAndControlCodesAreIgnored) {
  Start();
  for (int code : {126, 127, 200, 255, 1, 7, 10, 12, 26, 31})
    backend.QueueKey(static_cast<std::uint8_t>(code));
  backend.QueueText("9");  // the cursor is still on the first character
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(2));
  EXPECT_EQ(Text(2), "92345");
  EXPECT_EQ(result, 'n');
}

TEST_F(EditorTest, PrintableKeysToggleASwitch) {
  Start();
  backend.QueueText("x");
  ASSERT_TRUE(Edit(4));
  EXPECT_EQ(Text(4), "F");
  EXPECT_EQ(result, 'n');
  backend.QueueText(" ");
  ASSERT_TRUE(Edit(5));
  EXPECT_EQ(Text(5), "T");
  EXPECT_EQ(result, 'n');
}

TEST_F(EditorTest, SwitchWithEmptyTextIsPassedOver) {
  Start();
  ASSERT_TRUE(Edit(6));  // returns without waiting: nothing is queued
  EXPECT_EQ(Text(6), "");
  EXPECT_EQ(result, 'n');
}

TEST_F(EditorTest, DelOrInsOnASwitchMakeItASpaceThenAKeyTurnsItOn) {
  Start();
  for (int scan : {83, 82}) {
    SCOPED_TRACE(scan);
    screen[4].text = "T";
    backend.QueueExtendedKey(static_cast<std::uint8_t>(scan));
    backend.QueueAction([&] { EXPECT_EQ(Text(4), " "); });
    backend.QueueText("q");
    ASSERT_TRUE(Edit(4));
    EXPECT_EQ(Text(4), "T");
  }
}

TEST_F(EditorTest, DelOnASwitchShowsAOneCellBoxThenAMarkedOffSwitchThatAClickTurnsOn) {
  Start();
  // The switch "T" at column 21: disc centred on (164, 14), dot of radius 4; its cell box
  // spans columns 162 to 170 and rows 1 to 20. The probes: inside the dot below the "X"
  // mark's glyph; on the mark and inside the outer disc but outside the dot; inside the box
  // but outside the disc; right of the box.
  const std::vector<std::pair<int, int>> probes = {{164, 15}, {168, 8}, {162, 2}, {171, 2}};
  auto colors = [&] {
    std::vector<int> seen;
    for (const auto& [x, y] : probes) seen.push_back(platform::Screen().at(x, y));
    return seen;
  };
  EXPECT_EQ(colors(), (std::vector<int>{15, 0, 1, 1}));  // on
  std::vector<int> afterDel;
  backend.QueueExtendedKey(83);
  backend.QueueAction([&] { afterDel = colors(); });
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(4));
  EXPECT_EQ(afterDel, (std::vector<int>{0, 0, 0, 1}));  // a one-cell field box at once
  EXPECT_EQ(Text(4), " ");
  EXPECT_EQ(colors(), (std::vector<int>{0, 15, 0, 1}));  // an off switch marked with "X"

  backend.QueueClick(CellX(21), CellY(1));
  ASSERT_TRUE(Edit(4));
  EXPECT_EQ(result, 'S');
  EXPECT_EQ(Text(4), "T");
  EXPECT_EQ(colors(), (std::vector<int>{15, 0, 0, 1}));
}

TEST_F(EditorTest, ClickOnASwitchTogglesItAndStays) {
  Start();
  backend.QueueClick(CellX(24), CellY(1));
  ASSERT_TRUE(Edit(1));
  EXPECT_EQ(result, 'S');
  EXPECT_EQ(current, 5);
  EXPECT_EQ(Text(5), "T");
  EXPECT_EQ(Text(1), "1    ");
}

TEST_F(EditorTest, ClickOnTheFourthCharacterOfAnotherField) {
  Start();
  backend.QueueClick(CellX(14), CellY(1));
  backend.QueueText("x");
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(1));
  EXPECT_EQ(current, 2);
  EXPECT_EQ(Text(2), "123x5");
  EXPECT_EQ(Text(1), "1    ");
  EXPECT_EQ(result, 'n');
}

TEST_F(EditorTest, ClickOnALabelOrBetweenItemsDoesNothing) {
  Start();
  backend.QueueClick(CellX(2), CellY(1));   // the label
  backend.QueueClick(CellX(10), CellY(1));  // between two fields
  backend.QueueClick(CellX(3), CellY(2));   // the empty switch
  backend.QueueClick(CellX(40), CellY(5));  // empty space
  backend.QueueText("9");                   // still on the first character
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(1));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Text(1), "9    ");
}

TEST_F(EditorTest, MouseToItemMapsPixelsToCells) {
  Start();
  struct Case {
    int x, y;
    bool hit;
    std::int16_t item, position;
  };
  // Cell column = x div 8 + 1, row = (y - 2) div 20 + 1.
  const Case cases[] = {
      {32, 2, true, 1, 1},    // column 5, row 1, the cell's first pixel row
      {39, 21, true, 1, 1},   // the last pixel of that cell
      {72, 12, false, 0, 0},  // column 10, between fields 1 (5 to 9) and 2 (11 to 15)
      {71, 12, true, 1, 5},   // column 9
      {80, 12, true, 2, 1},   // column 11
      {40, 22, false, 0, 0},  // column 6, row 2: past the one-character field at 5
      {32, 22, true, 7, 1},   // column 5, row 2
      {16, 22, false, 0, 0},  // column 3, row 2: the empty switch
      {8, 12, false, 0, 0},   // column 2: the label
      {32, 1, true, 1, 1},    // above the first row by one pixel: div truncates to row 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    backend.SetMouseNow(c.x, c.y, 0);
    std::int16_t item = 0, position = 0;
    EXPECT_EQ(forms::detail::MouseToItem(screen, item, position), c.hit);
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(position, c.position);
  }
}

TEST_F(EditorTest, MouseToItemLastMatchWins) {
  Start();
  // Two items claiming the same cells: the later entry is taken.
  screen[3].row = 1;
  screen[3].column = 11;
  backend.SetMouseNow(CellX(12), CellY(1), 0);
  std::int16_t item = 0, position = 0;
  ASSERT_TRUE(forms::detail::MouseToItem(screen, item, position));
  EXPECT_EQ(item, 3);
  EXPECT_EQ(position, 2);
}

TEST_F(EditorTest, WithoutAMouseClicksAreNotSeenAndThePointerStaysHidden) {
  Start(/*mouse=*/false);
  ASSERT_FALSE(ui::Display.MouseActive);
  backend.QueueClick(CellX(24), CellY(1));
  backend.QueueAction([&] { EXPECT_FALSE(backend.MouseCursorVisible()); });
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(1));
  EXPECT_EQ(result, 'n');
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Text(5), "F");
  EXPECT_FALSE(backend.MouseCursorVisible());
}

TEST_F(EditorTest, ThePointerIsShownOnlyWhileWaiting) {
  Start();
  backend.QueueAction([&] { EXPECT_TRUE(backend.MouseCursorVisible()); });
  backend.QueueKey(9);
  ASSERT_TRUE(Edit(1));
  EXPECT_FALSE(backend.MouseCursorVisible());
}

TEST_F(EditorTest, AKeyAndAReleaseInOnePassGiveTheClickFirst) {
  Start();
  backend.SetMouseNow(CellX(24), CellY(1), 1);  // the button is down as the wait begins
  backend.QueueIdle(1);
  backend.QueueAction([&] {
    backend.PushKeyNow(9);
    backend.SetMouseNow(CellX(24), CellY(1), 0);
  });
  ASSERT_TRUE(Edit(1));
  EXPECT_EQ(result, 'S');  // the click on the switch
  EXPECT_EQ(current, 5);
  EXPECT_EQ(Text(5), "T");
  EXPECT_TRUE(platform::KeyPressed());  // the Tab is still waiting
  EXPECT_EQ(platform::ReadKey(), 9);
}

TEST_F(EditorTest, WaitForEventReportsTheKeyWithoutReadingIt) {
  Start();
  backend.QueueKey('k');
  std::int16_t event = 0;
  forms::detail::WaitForEvent(5, 1, forms::NumericField, "1", event);
  EXPECT_EQ(event, forms::kEventKey);
  EXPECT_EQ(platform::ReadKey(), 'k');
}

TEST_F(EditorTest, TheCursorCellBlinksStartingWithTheCursorStyle) {
  struct Case {
    const char* what;
    std::int16_t item;
    bool right;  // move the cursor to the second character first
    int x, y;    // a pixel of the cursor cell
    int normal, cursor;
    bool mouse;
  };
  // Field boxes are black (0) with the cursor cell white (15); a switch under the cursor is
  // filled in SwitchHighlightColor (7) instead of black. The switch "T" at column 21 is centred
  // on (164, 14): (170, 14) lies inside its outer disc and outside its dot.
  const Case cases[] = {
      {"blank cell of a numeric field", 1, true, 0, 0, 0, 15, true},
      {"switch", 4, false, 170, 14, 0, 7, true},
      {"numeric field without a mouse", 1, true, 0, 0, 0, 15, false},
  };
  const int delay = ui::Display.BlinkDelay;  // 1000 on VGA
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.mouse);
    std::int16_t x = 0, y = 0;
    forms::CellToPixel(6, 1, x, y);
    if (c.right) c.x = x - 1, c.y = y;  // one pixel left of the character: box only
    std::vector<int> colors;
    std::vector<long long> polls;
    auto note = [&] {
      backend.QueueAction([&] {
        colors.push_back(platform::Screen().at(c.x, c.y));
        polls.push_back(backend.Polls());
      });
    };
    // The cell toggles at the end of passes delay + 1, 2 delay + 2, ...; a note taken in pass n
    // sees the cell as pass n - 1 left it.
    if (c.right) backend.QueueExtendedKey(77);
    note();  // pass 1
    backend.QueueIdle(delay - 1);
    note();  // pass delay + 1: not yet
    note();  // pass delay + 2: the cursor style
    backend.QueueIdle(delay - 1);
    note();  // pass 2 delay + 2: still the cursor style
    note();  // pass 2 delay + 3: back to normal
    backend.QueueKey(9);
    ASSERT_TRUE(Edit(c.item));
    EXPECT_EQ(colors, (std::vector<int>{c.normal, c.normal, c.cursor, c.cursor, c.normal}));
    ASSERT_EQ(polls.size(), 5u);
    EXPECT_EQ(polls[1] - polls[0], delay);
    EXPECT_EQ(polls[2] - polls[0], delay + 1);
    EXPECT_EQ(polls[3] - polls[0], 2 * delay + 1);
    EXPECT_EQ(polls[4] - polls[0], 2 * delay + 2);
    EXPECT_EQ(platform::Screen().at(c.x, c.y), c.normal);  // left in the normal style
  }
}

}  // namespace
