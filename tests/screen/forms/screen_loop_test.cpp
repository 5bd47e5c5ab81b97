// The screen loop: navigation between items and rows, the keys that end a screen with their
// names, the header after a run, the console colours, and screens with nothing to edit.
#include "screen/forms/screen_loop.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/services.h"
#include "screen/forms/field_editor.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"
#include "support/parameter_lines.h"
#include "support/view.h"

using platform::operator""_ext;

namespace {

using forms::InputScreen;
using forms::RunInputScreen;
using platform::Real;

// A key of a script: ordinary codes as they are, extended keys as -(scan code).
constexpr int kTab = 9, kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr int kUp = -72, kDown = -80, kLeft = -75, kRight = -77, kF11 = -133;

class ScreenLoopTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    plot::OpenGraphics();
  }

  void Parse(std::initializer_list<const char*> lines, int width = 0) {
    int i = 0;
    for (const char* line : lines) {
      std::string text(line);
      if (static_cast<int>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
      forms::ScreenTemplate[++i] = std::string_view(text);
    }
    forms::ParseInputScreen(screen, static_cast<std::int16_t>(i));
  }

  void ParseParameterScreen() {
    forms::DefineInputPort(Real::FromInt(0), Real::Round(0.5_ext), Real::Round(0.1_ext),
                           Real::Round(0.9_ext));
    int i = 0;
    for (const std::string& line : testing_support::ParameterScreenLines()) {
      forms::ScreenTemplate[++i] = std::string_view(line);
    }
    forms::ParseInputScreen(screen, static_cast<std::int16_t>(i));
  }

  void Queue(std::initializer_list<int> keys) {
    for (int key : keys) {
      if (key < 0) {
        backend.QueueExtendedKey(static_cast<std::uint8_t>(-key));
      } else {
        backend.QueueKey(static_cast<std::uint8_t>(key));
      }
    }
  }

  // Runs the screen; false when it was still waiting when the script ran out.
  bool Run() {
    try {
      RunInputScreen(screen);
    } catch (const platform::InputExhausted&) {
      return false;
    }
    return true;
  }

  std::string ExitKey() const { return screen.exitKey().str(); }

  InputScreen screen;
};

TEST_F(ScreenLoopTest, NavigationOnTheParameterScreen) {
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    int item;  // currentItem after the final Enter
  };
  const Case cases[] = {
      {"Enter on the first field", {kEnter}, 1},
      {"Up from field 1 goes to field 8", {kUp, kEnter}, 8},
      {"Tab from field 8 goes to field 1", {kUp, kTab, kEnter}, 1},
      {"Down from field 3 goes to field 4", {kTab, kTab, kDown, kEnter}, 4},
      {"Up from field 3 goes to field 2", {kTab, kTab, kUp, kEnter}, 2},
      {"Down from field 8 goes to field 1", {kUp, kDown, kEnter}, 1},
      {"Left at the first character of field 1 goes to field 8", {kLeft, kEnter}, 8},
      {"Backspace there as well", {kBackspace, kEnter}, 8},
      {"Right past the end of field 1 (two cells)", {kRight, kRight, kEnter}, 2},
      {"eight Tabs come round to field 1",
       {kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kEnter},
       1},
      {"an extended key without a meaning goes back", {kTab, kTab, kF11, kEnter}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParseParameterScreen();
    Queue(c.keys);
    ASSERT_TRUE(Run());
    EXPECT_EQ(ExitKey(), "return");
    EXPECT_EQ(screen.currentItem(), c.item);
  }
}

// RunInputScreen(screen, startItem): the same loop, the cursor starting on that input item.
TEST_F(ScreenLoopTest, StartingOnAnItem) {
  struct Case {
    int start;
    std::initializer_list<int> keys;
    int item;       // currentItem after the final Enter
    int typedInto;  // the field the typed 9 lands in (0: none typed)
  };
  const Case cases[] = {
      {1, {kEnter}, 1, 0},
      {5, {kEnter}, 5, 0},
      {8, {kEnter}, 8, 0},
      {5, {kTab, kEnter}, 6, 0},
      {5, {kUp, kEnter}, 4, 0},    // row 15 to row 10
      {4, {kDown, kEnter}, 5, 0},  // row 10 to row 15
      {8, {kTab, kEnter}, 1, 0},   // wraps as before
      {6, {'9', kEnter}, 6, 6},    // the cursor is on the field's first character
      {3, {'9', kEnter}, 3, 3},
      {0, {kEnter}, 1, 0},  // no input item there: the first
      {-4, {kEnter}, 1, 0},
      {9, {kEnter}, 1, 0},   // entry 9 is a label: on to the next input
                             // item, the first
      {29, {kEnter}, 1, 0},  // the last label
      {30, {kEnter}, 1, 0},  // beyond the items
      {51, {kEnter}, 1, 0},  // beyond the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start));
    ParseParameterScreen();
    Queue(c.keys);
    bool ended = true;
    try {
      RunInputScreen(screen, c.start);
    } catch (const platform::InputExhausted&) {
      ended = false;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(ExitKey(), "return");
    EXPECT_EQ(screen.currentItem(), c.item);
    for (int n = 1; n <= 8; ++n) {
      EXPECT_EQ(screen[n].text.str()[0] == '9', n == c.typedInto) << "field " << n;
    }
  }
}

// The one-argument call is the call from item 1: the same screen, log and record.
TEST_F(ScreenLoopTest, TheOneArgumentCallStartsOnTheFirstItem) {
  ParseParameterScreen();
  Queue({kTab, '7', kEnter});
  ASSERT_TRUE(Run());
  const std::vector<std::uint8_t> pixels = platform::Screen().pixels;
  const InputScreen first = screen;
  const std::vector<std::string> log = backend.Log();

  testing_support::ResetEverything();
  plot::OpenGraphics();
  backend.ClearLog();
  ParseParameterScreen();
  Queue({kTab, '7', kEnter});
  RunInputScreen(screen, 1);
  EXPECT_EQ(platform::Screen().pixels, pixels);
  EXPECT_EQ(backend.Log(), log);
  for (int n = 0; n <= first.itemCount(); ++n) EXPECT_EQ(screen[n].text.str(), first[n].text.str());
  EXPECT_EQ(screen.currentItem(), 2);
}

TEST_F(ScreenLoopTest, TypingPastAFieldGoesOnAndKeepsTheText) {
  ParseParameterScreen();
  backend.QueueText("12");  // fills the two cells of field 1
  backend.QueueText("3");   // the first cell of field 2
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen[1].text.str(), "12");
  EXPECT_EQ(screen[2].text.str(), "3    ");
  EXPECT_EQ(screen.currentItem(), 2);
}

TEST_F(ScreenLoopTest, EscInTheThirdItemKeepsWhatWasTyped) {
  ParseParameterScreen();
  Queue({kTab, kTab});
  backend.QueueText("7");
  Queue({kEsc});
  ASSERT_TRUE(Run());
  EXPECT_EQ(ExitKey(), "escape");
  EXPECT_TRUE(forms::EscapePressed(screen));
  EXPECT_EQ(screen.currentItem(), 3);
  EXPECT_EQ(screen[3].text.str(), "7    ");
}

TEST_F(ScreenLoopTest, ExitKeysAndTheirNames) {
  struct Case {
    int key;
    const char* name;
  };
  const Case cases[] = {
      {kEnter, "return"}, {kEsc, "escape"}, {-59, "F1"},   {-60, "F2"},  {-61, "F3"}, {-62, "F4"},
      {-63, "F5"},        {-64, "F6"},      {-65, "F7"},   {-66, "F8"},  {-67, "F9"}, {-68, "F10"},
      {-73, "PgUp"},      {-81, "PgDn"},    {-71, "Home"}, {-79, "End"},
  };
  ParseParameterScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue({kTab, kRight, c.key});  // from the second character of field 2
    ASSERT_TRUE(Run());
    EXPECT_EQ(ExitKey(), c.name);
    EXPECT_EQ(screen.currentItem(), 2);
    EXPECT_EQ(forms::EscapePressed(screen), c.key == kEsc);
  }
}

TEST_F(ScreenLoopTest, ExitKeyNameOfEveryResultCode) {
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    std::string expected = " ";
    if (c >= '1' && c <= '9') expected = std::string("F") + c;
    if (c == '0') expected = "F10";
    if (c == '<') expected = "PgUp";
    if (c == '>') expected = "PgDn";
    if (c == '/') expected = "Home";
    if (c == '!') expected = "End";
    if (c == '?') expected = "escape";
    if (c == '.') expected = "return";
    EXPECT_EQ(forms::ExitKeyName(c).str(), expected) << code;
  }
}

TEST_F(ScreenLoopTest, RowMovesOnFourItemsInThreeRows) {
  // Row 2 holds item 1, row 3 items 2 and 3, row 4 item 4.
  const std::initializer_list<const char*> lines = {"\"Rows\"", " 1+", " 2+ 3+", " 4+"};
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    int item;
  };
  const Case cases[] = {
      {"Down from item 1 goes to item 2", {kDown, kEnter}, 2},
      {"Up from item 1 goes to item 4", {kUp, kEnter}, 4},
      {"Up from item 4 goes to item 3", {kUp, kUp, kEnter}, 3},
      {"Down from item 2 goes to item 4", {kDown, kDown, kEnter}, 4},
      {"Down from item 3 goes to item 4", {kTab, kTab, kDown, kEnter}, 4},
      {"Up from item 3 goes to item 1", {kTab, kTab, kUp, kEnter}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parse(lines);
    Queue(c.keys);
    ASSERT_TRUE(Run());
    EXPECT_EQ(screen.currentItem(), c.item);
  }
}

TEST_F(ScreenLoopTest, UpAndDownStayPutWhenAllInputItemsShareARow) {
  Parse({"\"One row\"", " 1+ 2+ 3+ \"end\""});
  Queue({kDown, kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen.currentItem(), 1);
  Queue({kTab, kUp, kUp, kDown, kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen.currentItem(), 2);
}

TEST_F(ScreenLoopTest, ClickingASwitchThenEnterLeavesTheSwitchCurrent) {
  Parse({" 1+ 2+", " #F"});  // the switch is item 3, in the cell at column 2 of row 2
  backend.QueueClick((2 - 1) * 8 + 4, 2 + 20 + 10);
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen[3].text.str(), "T");
  EXPECT_EQ(ExitKey(), "return");
  EXPECT_EQ(screen.currentItem(), 3);
}

TEST_F(ScreenLoopTest, AClickInsideTheParameterScreensPortEditsThatCharacter) {
  ParseParameterScreen();
  ASSERT_EQ(forms::InputPort.x1, 0);
  ASSERT_EQ(forms::InputPort.y1, 48);
  // The fourth character of field 2 (row 8, columns 27 to 31).
  backend.QueueClick((30 - 1) * 8 + 4, 48 + 2 + 7 * 20 + 10);
  backend.QueueText("9");
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen[2].text.str(), "1  9 ");
  EXPECT_EQ(screen.currentItem(), 2);
}

// A click at an item's click point goes to the item's first character, from wherever the
// cursor is, on the parameter screen (its port below the top bar) and on a screen of switches
// and fields on one row: typing there overwrites that character alone; a switch toggles.
TEST_F(ScreenLoopTest, AClickAtAnItemsClickPointGoesToItsFirstCharacter) {
  ParseParameterScreen();
  const InputScreen fresh = screen;
  for (std::int16_t item = 1; item <= 8; ++item) {
    SCOPED_TRACE(item);
    screen = fresh;
    std::int16_t x = -1, y = -1;
    ASSERT_TRUE(forms::ItemClickPoint(screen, item, x, y));
    Queue({kTab, kTab, kTab});  // the cursor elsewhere first: on item 4
    backend.QueueClick(x, y);
    backend.QueueText("Z");
    Queue({kEnter});
    ASSERT_TRUE(Run());
    EXPECT_EQ(screen.currentItem(), item);
    for (int other = 1; other <= 8; ++other) {
      std::string wanted = fresh[other].text.str();
      if (other == item) wanted[0] = 'Z';
      EXPECT_EQ(screen[other].text.str(), wanted) << "item " << other;
    }
  }

  for (std::int16_t item = 1; item <= 4; ++item) {
    SCOPED_TRACE(testing::Message() << "one row, item " << item);
    Parse({"\"a\" 12+ #F \"b\" #T 3+++"});
    std::int16_t x = -1, y = -1;
    ASSERT_TRUE(forms::ItemClickPoint(screen, item, x, y));
    backend.QueueClick(x, y);
    Queue({kEnter});
    ASSERT_TRUE(Run());
    EXPECT_EQ(screen.currentItem(), item);
    EXPECT_EQ(screen[2].text.str(), item == 2 ? "T" : "F");
    EXPECT_EQ(screen[3].text.str(), item == 3 ? "F" : "T");
  }
  // Labels, empty items and entries beyond the record have no click point.
  Parse({"\"a\" 1+ #", "\"b\""});
  for (const std::int16_t entry : {0, 2, 3, 4, 5, 51, -1}) {
    std::int16_t x = -1, y = -1;
    EXPECT_FALSE(forms::ItemClickPoint(screen, entry, x, y)) << entry;
    EXPECT_EQ(x, -1);
  }
}

// The run observer hears of the screen while the user may edit it, and of the end however the
// run ends; a screen with nothing to edit is not told.
std::vector<const InputScreen*> toldScreens;
void NoteScreen(InputScreen* running) { toldScreens.push_back(running); }

TEST_F(ScreenLoopTest, TheRunObserverHearsOfTheScreenBeingEdited) {
  toldScreens.clear();
  forms::SetRunObserver(&NoteScreen);
  ParseParameterScreen();
  backend.QueueText("7");
  backend.QueueAction([&] {
    ASSERT_EQ(toldScreens, std::vector<const InputScreen*>{&screen});
    EXPECT_EQ(screen[1].text.str(), "7 ");  // the texts as the user edits them
  });
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(toldScreens, (std::vector<const InputScreen*>{&screen, nullptr}));

  toldScreens.clear();
  backend.QueueText("8");
  ASSERT_FALSE(Run());  // the script runs out in the middle: told of the end too
  EXPECT_EQ(toldScreens, (std::vector<const InputScreen*>{&screen, nullptr}));

  toldScreens.clear();
  Parse({"\"Only\" \"labels\""});
  ASSERT_TRUE(Run());
  EXPECT_TRUE(toldScreens.empty());

  forms::ResetScreenLoop();
  ParseParameterScreen();
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_TRUE(toldScreens.empty());
}

TEST_F(ScreenLoopTest, ASecondRunStartsAtTheFirstItemAndKeepsTheOldHeaderUntilItEnds) {
  ParseParameterScreen();
  EXPECT_EQ(ExitKey(), " ");
  Queue({kTab, kTab, -59});
  ASSERT_TRUE(Run());
  ASSERT_EQ(ExitKey(), "F1");
  ASSERT_EQ(screen.currentItem(), 3);

  backend.QueueAction([&] {
    EXPECT_EQ(ExitKey(), "F1");
    EXPECT_EQ(screen.currentItem(), 3);
  });
  backend.QueueText("4");
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen[1].text.str(), "4 ");
  EXPECT_EQ(screen[3].text.str(), "5    ");  // the values of the first run are still there
  EXPECT_EQ(ExitKey(), "return");
  EXPECT_EQ(screen.currentItem(), 1);
}

TEST_F(ScreenLoopTest, ConsoleColoursBeforeEachScreen) {
  ParseParameterScreen();
  backend.QueueAction([&] {
    // Black text (BackColor 0) on light grey (TextColor 15, low three bits 7).
    EXPECT_EQ(backend.ConsoleTextColor(), 0);
    EXPECT_EQ(backend.ConsoleBackgroundColor(), 7);
  });
  Queue({kEnter});
  ASSERT_TRUE(Run());
  backend.QueueAction([&] {
    // From the second run on the palette's BackColor 1: blue.
    EXPECT_EQ(backend.ConsoleTextColor(), 1);
    EXPECT_EQ(backend.ConsoleBackgroundColor(), 7);
  });
  Queue({kEnter});
  ASSERT_TRUE(Run());
}

TEST_F(ScreenLoopTest, TheScreenStaysDrawnInItsPort) {
  ParseParameterScreen();
  Queue({kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(testing_support::CurrentView(), (testing_support::View{0, 48, 320, 431, true}));
  EXPECT_EQ(platform::Screen().at(300, 420), 1);  // the port's blue
}

TEST_F(ScreenLoopTest, NothingToEditReturnsAtOnce) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> lines;
  };
  const Case cases[] = {
      {"labels only", {"\"Only\" \"labels\"", "\"here\""}},
      {"input items with empty texts only", {"\"Empty switches\" #", "  # \"x\""}},
      {"no item at all", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parse(c.lines);
    screen[0].itemType = 7;  // stale header values
    screen[0].text = "F3";
    ASSERT_TRUE(Run());  // nothing is queued: it must not wait
    EXPECT_EQ(ExitKey(), " ");
    EXPECT_EQ(screen.currentItem(), 0);
    EXPECT_EQ(platform::Screen().at(300, 300), 1);  // drawn: the whole-screen port in blue
  }
}

TEST_F(ScreenLoopTest, AnEmptyItemIsPassedOver) {
  Parse({" # 1+"});  // item 1 is an empty switch
  backend.QueueText("5");
  Queue({kLeft, kLeft, kEnter});  // back to the start of item 2, then "back" past item 1
  ASSERT_TRUE(Run());
  EXPECT_EQ(screen[2].text.str(), "5 ");
  // Going back lands on the empty switch, which hands on to item 2 at once.
  EXPECT_EQ(screen.currentItem(), 2);
}

TEST_F(ScreenLoopTest, MovesTerminateOnScreensWithoutInputItems) {
  Parse({"\"a\" \"b\"", "\"c\""});
  forms::detail::ItemCursor cursor{0, screen.itemCount()};
  forms::detail::NextItem(screen, cursor);
  EXPECT_EQ(cursor.current, 0);
  forms::detail::PreviousItem(screen, cursor);
  EXPECT_EQ(cursor.current, 0);
  forms::detail::ItemCursor empty{0, 0};
  forms::detail::NextItem(screen, empty);
  EXPECT_EQ(empty.current, 0);
}

TEST_F(ScreenLoopTest, RowMovesSkipLabelsAndWrap) {
  // Labels on the rows in between never stop a move.
  Parse({" 1+ \"l\" 2+", "\"only a label\"", "\"x\" 3+"});
  forms::detail::ItemCursor cursor{1, screen.itemCount()};
  forms::detail::NextRow(screen, cursor);
  EXPECT_EQ(cursor.current, 3);
  forms::detail::NextRow(screen, cursor);
  EXPECT_EQ(cursor.current, 1);
  forms::detail::PreviousRow(screen, cursor);
  EXPECT_EQ(cursor.current, 3);
  forms::detail::PreviousRow(screen, cursor);
  EXPECT_EQ(cursor.current, 2);
}

}  // namespace
