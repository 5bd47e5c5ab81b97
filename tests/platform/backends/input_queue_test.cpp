// The window's and the page's input as the program meets it: keys and changes of the mouse
// buttons in the order they came, each change seen by a reading of the mouse, a key waiting
// once the changes before it have been read; the key buffer and the queue full.
#include "platform/backends/common/input_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::InputQueue;
using platform::MouseButton;

// What comes in, in order: a key's codes, or a button going down or up at a point.
struct Event {
  enum Kind { kKey, kDown, kUp } kind;
  std::vector<std::uint8_t> codes;
  MouseButton button = MouseButton::kLeft;
  int x = 0, y = 0;
};

Event Key(std::uint8_t code) { return {Event::kKey, {code}}; }
Event ExtendedKey(std::uint8_t scan) { return {Event::kKey, {0, scan}}; }
Event Down(int x = 0, int y = 0) { return {Event::kDown, {}, MouseButton::kLeft, x, y}; }
Event Up(int x = 0, int y = 0) { return {Event::kUp, {}, MouseButton::kLeft, x, y}; }

void Push(InputQueue& queue, const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (e.kind == Event::kKey) {
      ASSERT_TRUE(queue.PushKeys(e.codes.data(), static_cast<int>(e.codes.size())));
    } else {
      ASSERT_TRUE(queue.PushButton(e.button, e.kind == Event::kDown, e.x, e.y));
    }
  }
}

// One polling pass of a program that reads the mouse and then tests for a key, as the form and
// the menu do: the buttons it sees, and the key it reads ("1", or "0 key 97").
std::string Pass(InputQueue& queue) {
  int x = 0, y = 0, buttons = -1;
  queue.ReadMouse(0, 0, x, y, buttons);
  std::string seen = std::to_string(buttons);
  std::uint8_t code = 0;
  if (queue.KeyWaiting() && queue.TakeKey(code)) seen += " key " + std::to_string(code);
  return seen;
}

struct OrderCase {
  const char* what;
  std::vector<Event> events;        // all of them before the first pass
  std::vector<std::string> passes;  // what the passes see, until nothing is left
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class InputOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(InputOrderTest, ThePassesSeeEverythingInTheOrderItCame) {
  const OrderCase& c = GetParam();
  InputQueue queue;
  Push(queue, c.events);
  std::vector<std::string> seen;
  while (!queue.Empty() && seen.size() < 20) seen.push_back(Pass(queue));
  EXPECT_EQ(seen, c.passes);
  EXPECT_EQ(Pass(queue), c.passes.empty() ? "0" : c.passes.back().substr(0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputOrderTest,
    ::testing::Values(OrderCase{"nothing", {}, {}},
                      // A click and then at once a key: the click is seen before the key is read.
                      OrderCase{"click_then_key", {Down(), Up(), Key('9')}, {"1", "0 key 57"}},
                      OrderCase{"key_then_click", {Key('3'), Down(), Up()}, {"0 key 51", "1", "0"}},
                      OrderCase{"key_click_key",
                                {Key('3'), Down(), Up(), Key('9')},
                                {"0 key 51", "1", "0 key 57"}},
                      // Pressed and released within one pass: seen pressed, then released.
                      OrderCase{"quick_click", {Down(), Up()}, {"1", "0"}},
                      OrderCase{"double_click", {Down(), Up(), Down(), Up()}, {"1", "0", "1", "0"}},
                      // Held: pressed until the release comes.
                      OrderCase{"held_over_keys",
                                {Down(), Key('a'), Key('b'), Up()},
                                {"1 key 97", "1 key 98", "0"}},
                      // Both codes of an extended key before the click after it.
                      OrderCase{"extended_key_then_click",
                                {ExtendedKey(72), Down(), Up()},
                                {"0 key 0", "0 key 72", "1", "0"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.what; });

// A program that tests for keys without looking at the mouse still gets its keys: a change in
// their way counts as read at the second test in a row.
TEST(InputQueueTest, KeyTestsWithoutTheMouseTakeTheChangesInTheirWayAsRead) {
  InputQueue queue;
  Push(queue, {Down(), Up(), Key('x')});
  EXPECT_FALSE(queue.KeyWaiting());  // the mouse was read (or nothing was yet) since the last
  EXPECT_FALSE(queue.KeyWaiting());  // the press, as read
  EXPECT_TRUE(queue.KeyWaiting());   // the release, as read
  std::uint8_t code = 0;
  ASSERT_TRUE(queue.TakeKey(code));
  EXPECT_EQ(code, 'x');
  int x = 0, y = 0, buttons = -1;
  queue.ReadMouse(0, 0, x, y, buttons);
  EXPECT_EQ(buttons, 0);
}

// A blocking read of a key does not look at the mouse: the changes before the key are taken as
// read, the buttons held after them stay held.
TEST(InputQueueTest, ABlockingReadTakesTheChangesBeforeTheKeyAsRead) {
  InputQueue queue;
  std::uint8_t code = 0;
  EXPECT_FALSE(queue.TakeKey(code));
  Push(queue, {Down(), Key('k'), Up()});
  ASSERT_TRUE(queue.TakeKey(code));
  EXPECT_EQ(code, 'k');
  EXPECT_FALSE(queue.TakeKey(code));  // the release is no key
  EXPECT_TRUE(queue.Empty());         // and is taken as read too
  Push(queue, {Down()});
  int x = 0, y = 0, buttons = -1;
  queue.ReadMouse(0, 0, x, y, buttons);
  EXPECT_EQ(buttons, 1);
}

// While changes wait, the pointer is where the change read had it, so that a click is seen
// where it was made; once none waits, where the pointer is now.
TEST(InputQueueTest, APointerReadWithAChangeIsWhereTheChangeWasMade) {
  InputQueue queue;
  Push(queue, {Down(10, 20), Up(12, 22)});
  int x = 0, y = 0, buttons = -1;
  queue.ReadMouse(50, 60, x, y, buttons);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  queue.ReadMouse(50, 60, x, y, buttons);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
}

// A click the host makes for the user is read as a hand's click is: pressed, released, then
// asked where it was (that reading takes no change after it, as none would have come so soon),
// the hand's pointer elsewhere; its point stands until a key after it is taken or another change
// is read. Both changes or neither.
TEST(InputQueueTest, AClickMadeForTheUserIsFoundWhereItWasMade) {
  InputQueue queue;
  const std::uint8_t letter = 'z';
  struct Reading {
    int buttons, x, y;
    bool operator==(const Reading&) const = default;
  };
  const auto read = [&queue] {
    Reading r{-1, 0, 0};
    queue.ReadMouse(50, 60, r.x, r.y, r.buttons);  // the hand's pointer is at 50, 60
    return r;
  };
  ASSERT_TRUE(queue.PushClick(30, 40));
  ASSERT_TRUE(queue.PushKeys(&letter, 1));
  EXPECT_EQ(read(), (Reading{1, 30, 40}));
  EXPECT_EQ(read(), (Reading{0, 30, 40}));  // the release
  EXPECT_EQ(read(), (Reading{0, 30, 40}));  // and where it was, asked after it
  EXPECT_EQ(read(), (Reading{0, 30, 40}));
  std::uint8_t code = 0;
  ASSERT_TRUE(queue.KeyWaiting() && queue.TakeKey(code));
  EXPECT_EQ(read(), (Reading{0, 50, 60}));  // after the key: the hand's pointer again

  // Clicks one after the other, made for the user or by the hand: each is found where it was.
  ASSERT_TRUE(queue.PushClick(30, 40));
  ASSERT_TRUE(queue.PushClick(70, 80));
  ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, true, 7, 8));
  ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, false, 7, 8));
  std::vector<Reading> seen;
  for (int i = 0; i < 9; ++i) seen.push_back(read());
  EXPECT_EQ(seen, (std::vector<Reading>{{1, 30, 40},
                                        {0, 30, 40},
                                        {0, 30, 40},
                                        {1, 70, 80},
                                        {0, 70, 80},
                                        {0, 70, 80},
                                        {1, 7, 8},
                                        {0, 50, 60},
                                        {0, 50, 60}}));
  // Not while the button is held, nor without room for both changes.
  ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, true, 0, 0));
  EXPECT_FALSE(queue.PushClick(1, 1));
  ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, false, 0, 0));
  while (!queue.Empty()) read();
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(queue.PushKeys(&letter, 1));
  for (std::size_t i = 255; i + 1 < InputQueue::kInputLimit; i += 2) {
    ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, true, 0, 0));
    ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, false, 0, 0));
  }
  EXPECT_FALSE(queue.PushClick(1, 1));  // room for one entry only
  ASSERT_TRUE(queue.TakeKey(code));
  EXPECT_TRUE(queue.PushClick(1, 1));
}

// Only a change of the buttons held is queued; each button has its bit.
TEST(InputQueueTest, OnlyChangesOfTheButtonsAreQueued) {
  InputQueue queue;
  EXPECT_TRUE(queue.PushButton(MouseButton::kLeft, true, 0, 0));
  EXPECT_FALSE(queue.Changes(MouseButton::kLeft, true));
  EXPECT_FALSE(queue.PushButton(MouseButton::kLeft, true, 0, 0));     // already down
  EXPECT_FALSE(queue.PushButton(MouseButton::kMiddle, false, 0, 0));  // not down
  EXPECT_FALSE(queue.PushButton(MouseButton::kNone, true, 0, 0));
  EXPECT_TRUE(queue.PushButton(MouseButton::kRight, true, 0, 0));
  EXPECT_TRUE(queue.PushButton(MouseButton::kMiddle, true, 0, 0));
  EXPECT_TRUE(queue.PushButton(MouseButton::kLeft, false, 0, 0));
  std::vector<int> seen;
  while (!queue.Empty()) {
    int x = 0, y = 0, buttons = -1;
    queue.ReadMouse(0, 0, x, y, buttons);
    seen.push_back(buttons);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 7, 6}));
}

// A full key buffer drops a key press whole, as the BIOS did: both codes of an extended key
// or neither; a key read makes room again.
TEST(InputQueueTest, AFullKeyBufferDropsAKeyPressWhole) {
  InputQueue queue;
  const std::uint8_t letter = 'a';
  const std::uint8_t extended[2] = {0, 72};
  for (int i = 0; i < InputQueue::kKeyBufferSize - 1; ++i) {
    ASSERT_TRUE(queue.PushKeys(&letter, 1)) << i;
  }
  EXPECT_FALSE(queue.HasRoomForKeys(2));
  EXPECT_FALSE(queue.PushKeys(extended, 2));
  EXPECT_EQ(queue.KeysQueued(), InputQueue::kKeyBufferSize - 1);
  EXPECT_TRUE(queue.PushKeys(&letter, 1));
  EXPECT_FALSE(queue.PushKeys(&letter, 1));
  EXPECT_FALSE(queue.PushKeys(&letter, 0));
  std::uint8_t code = 0;
  ASSERT_TRUE(queue.TakeKey(code));
  EXPECT_FALSE(queue.PushKeys(extended, 2));
  ASSERT_TRUE(queue.TakeKey(code));
  EXPECT_TRUE(queue.PushKeys(extended, 2));
  int keys = 0;
  std::uint8_t last[2] = {1, 1};
  while (queue.TakeKey(code)) {
    last[0] = last[1];
    last[1] = code;
    ++keys;
  }
  EXPECT_EQ(keys, InputQueue::kKeyBufferSize);
  EXPECT_EQ(last[0], 0);  // the extended key came last, whole
  EXPECT_EQ(last[1], 72);
}

// The queue holds so many entries in all, changes and keys: beyond them input is dropped, and
// reading makes room again.
TEST(InputQueueTest, AFullQueueDropsWhatComesUntilSomethingIsRead) {
  InputQueue queue;
  const std::uint8_t letter = 'a';
  for (std::size_t i = 0; i < InputQueue::kInputLimit; ++i) {
    ASSERT_TRUE(queue.PushButton(MouseButton::kLeft, i % 2 == 0, 0, 0)) << i;
  }
  EXPECT_FALSE(queue.PushButton(MouseButton::kLeft, true, 0, 0));
  EXPECT_FALSE(queue.PushKeys(&letter, 1));
  int x = 0, y = 0, buttons = -1;
  queue.ReadMouse(0, 0, x, y, buttons);
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(queue.PushKeys(&letter, 1));
  EXPECT_FALSE(queue.PushKeys(&letter, 1));
  std::uint8_t code = 0;
  ASSERT_TRUE(queue.TakeKey(code));  // every change before it taken as read
  EXPECT_EQ(code, 'a');
  EXPECT_TRUE(queue.Empty());
  queue.ReadMouse(0, 0, x, y, buttons);
  EXPECT_EQ(buttons, 0);  // the last change queued was a release
}

// An Esc typed while the program computes is taken out of the queue wherever it stands
// among the keys and clicks; what is left comes to the program's next reads in its order. A 27
// that is an extended key's scan code (Alt+], 0 then 27) is no Esc.
TEST(InputQueueTest, AnEscIsTakenOutAndTheRestWaitsInItsOrder) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    bool taken;
    std::vector<std::string> passes;  // what the passes see afterwards
  };
  const Case cases[] = {
      {"nothing waiting", {}, false, {}},
      {"Esc alone", {Key(27)}, true, {}},
      {"Esc after two keys", {Key('a'), Key('b'), Key(27)}, true, {"0 key 97", "0 key 98"}},
      {"Esc before a key", {Key(27), Key('q')}, true, {"0 key 113"}},
      {"Esc between a click's press and release",
       {Down(3, 4), Key(27), Up(5, 6)},
       true,
       {"1", "0"}},
      {"two Escs: one taken", {Key(27), Key(27)}, true, {"0 key 27"}},
      {"Alt+] is no Esc", {ExtendedKey(27)}, false, {"0 key 0", "0 key 27"}},
      {"Esc after Alt+]", {ExtendedKey(27), Key(27)}, true, {"0 key 0", "0 key 27"}},
      {"a key and a click, no Esc", {Key('x'), Down(), Up()}, false, {"0 key 120", "1", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputQueue queue;
    Push(queue, c.events);
    EXPECT_EQ(queue.TakeEscape(), c.taken);
    std::vector<std::string> seen;
    for (int i = 0; i < 10 && !queue.Empty(); ++i) seen.push_back(Pass(queue));
    EXPECT_EQ(seen, c.passes);
    EXPECT_TRUE(queue.Empty());
  }
}

}  // namespace
