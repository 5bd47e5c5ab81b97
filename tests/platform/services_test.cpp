// The machine services besides graphics, as the program sees them through the headless
// machine: key codes, speaker and delay, date, environment, text console, program end and the
// mouse driver's functions.
#include "platform/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

using namespace platform;

class ServicesTest : public testing_support::HeadlessTest {};

TEST_F(ServicesTest, AnExtendedKeyReadsAsZeroThenItsScanCodeWhichAlsoCountsAsWaiting) {
  // One queued extended key answers two reads, 0 and then 72. The key test between them must see
  // the half that is left.
  backend.QueueExtendedKey(72);  // Up
  backend.QueueKey(13);
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed()) << "the scan code is still waiting";
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 13);  // the read waits for the next key
}

TEST_F(ServicesTest, TheKeyTestDoesNotWaitAndTakesNothing) {
  // Each idle step answers one key test with "nothing waiting", so two tests fail before the 'a'
  // shows up.
  backend.QueueIdle(2);
  backend.QueueKey('a');
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed()) << "testing does not consume the key";
  EXPECT_EQ(ReadKey(), 'a');
}

TEST_F(ServicesTest, SpeakerAndDelayAreLoggedInOrder) {
  Sound(220);
  EXPECT_EQ(backend.ToneHertz(), 220);
  Delay(200);
  NoSound();
  EXPECT_EQ(backend.ToneHertz(), 0);
  // The log is compared whole, so an extra entry or a swapped order fails as well.
  EXPECT_EQ(backend.Log(), (std::vector<std::string>{"tone on 220", "delay 200", "tone off"}));
}

// A machine that keeps what it was shown: the pixel at (10, 10) of every picture handed over.
class ShowingBackend : public HeadlessBackend {
 public:
  void Present(const Framebuffer& screen) override { shown.push_back(screen.at(10, 10)); }
  std::vector<int> shown;
};

// Every wait of the program shows the machine the picture drawn before it, once: a key test, a
// key read, a look at the mouse and a delay alike, so that a program that draws and waits (an
// animation) has each picture on view for the time it waits, in the window and in the page.
TEST_F(ServicesTest, EveryWaitShowsThePictureDrawnBeforeItOnce) {
  struct Case {
    const char* wait;
    void (*run)(ShowingBackend&);
  };
  const Case cases[] = {
      {"a key test",
       [](ShowingBackend& b) {
         b.QueueIdle(1);
         KeyPressed();
       }},
      {"a key read",
       [](ShowingBackend& b) {
         b.QueueKey('a');
         ReadKey();
       }},
      {"a look at the mouse",
       [](ShowingBackend&) {
         MouseRegisters r;
         r.ax = 3;
         MouseInterrupt(r);
       }},
      {"a delay", [](ShowingBackend&) { Delay(40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    testing_support::ResetEverything();
    ShowingBackend machine;
    SetBackend(&machine);
    std::int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    MouseRegisters reset;
    MouseInterrupt(reset);  // a driver for the look at the mouse
    c.run(machine);
    const std::size_t before = machine.shown.size();
    PutPixel(10, 10, 14);
    c.run(machine);
    ASSERT_EQ(machine.shown.size(), before + 1) << "the new picture is shown";
    EXPECT_EQ(machine.shown.back(), 14);
    c.run(machine);
    EXPECT_EQ(machine.shown.size(), before + 1) << "an unchanged picture is not shown again";
    PutPixel(10, 10, 12);
    c.run(machine);
    ASSERT_EQ(machine.shown.size(), before + 2);
    EXPECT_EQ(machine.shown.back(), 12);
    SetBackend(&backend);
  }
}

TEST_F(ServicesTest, TheDateComesFromTheClock) {
  // Three different numbers, so exchanged fields would show. The year is the full one, not an
  // offset from 1900.
  backend.SetToday({1991, 3, 7});
  const Date d = GetDate();
  EXPECT_EQ(d.year, 1991);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 7);
}

TEST_F(ServicesTest, TheEnvironmentNameIsMatchedInUpperCase) {
  // The variable is stored in upper case, and the name asked for is what gets converted: "bgi" and
  // "Bgi" both find "BGI".
  backend.SetEnv("BGI", "C:\\TP\\BGI");
  EXPECT_EQ(GetEnv("BGI"), "C:\\TP\\BGI");
  EXPECT_EQ(GetEnv("bgi"), "C:\\TP\\BGI");
  EXPECT_EQ(GetEnv("Bgi"), "C:\\TP\\BGI");
  EXPECT_EQ(GetEnv("PATH"), "") << "a variable that is not set reads as empty";
}

TEST_F(ServicesTest, TheConsoleBackgroundKeepsItsThreeLowBits) {
  struct Case {
    int text, background, wantText, wantBackground;
  };
  // The background is taken modulo 8: 15 gives 7, 9 gives 1 and 8 gives 0. The text colour keeps
  // its fourth bit, so 14 and 15 stay.
  const Case cases[] = {{0, 15, 0, 7}, {1, 15, 1, 7}, {14, 9, 14, 1}, {7, 0, 7, 0}, {15, 8, 15, 0}};
  for (const Case& c : cases) {
    SetConsoleColors(c.text, c.background);
    EXPECT_EQ(backend.ConsoleTextColor(), c.wantText) << c.text << " on " << c.background;
    EXPECT_EQ(backend.ConsoleBackgroundColor(), c.wantBackground)
        << c.text << " on " << c.background;
  }
}

TEST_F(ServicesTest, AConsoleLineIsWrittenAsItStands) {
  ConsoleGotoXY(0, 0);  // outside the screen: ignored
  ConsoleWriteLine("Graphics Error: Graphics hardware not detected");
  EXPECT_EQ(backend.Log(),
            (std::vector<std::string>{"console Graphics Error: Graphics hardware not detected"}));
}

TEST_F(ServicesTest, ProgramEndCarriesItsStatus) {
  // RunUntilEnd returns the status of the Halt inside it, which lets the test go on and end the
  // program a second time with 3.
  EXPECT_EQ(testing_support::RunUntilEnd([] { Halt(0); }), 0);
  EXPECT_EQ(backend.ExitStatus(), 0);
  EXPECT_EQ(backend.Log().back(), "exit 0");
  EXPECT_EQ(testing_support::RunUntilEnd([] { Halt(3); }), 3);
}

// The function number goes in through ax, and the answers come back in the same registers, which
// the call changes in place.
MouseRegisters Call(std::uint16_t function) {
  MouseRegisters r;
  r.ax = function;
  MouseInterrupt(r);
  return r;
}

TEST_F(ServicesTest, WithoutAMouseDriverEveryRegisterKeepsItsValue) {
  backend.SetMousePresent(false);
  // ax goes in as 0 and stays 0, so the untouched register is itself the "no driver" answer.
  EXPECT_EQ(Call(0).ax, 0) << "reset reports no driver";
  MouseRegisters r;
  r.ax = 3;
  r.bx = 11;
  r.cx = 22;
  r.dx = 33;
  // A mouse state unlike the values in the registers: if function 3 answered without a driver, bx,
  // cx and dx would become 1, 100 and 50.
  backend.SetMouseNow(100, 50, 1);
  MouseInterrupt(r);
  EXPECT_EQ(r.ax, 3);
  EXPECT_EQ(r.bx, 11);
  EXPECT_EQ(r.cx, 22);
  EXPECT_EQ(r.dx, 33);
}

// The steps follow a counter that shows the cursor at 0 and stops there. A reset makes it -1 and a
// show 0; two hides make it -2, so one show (-1) still leaves it hidden and the next reaches 0.
// The extra show stays at 0, so a single hide is enough again.
TEST_F(ServicesTest, TheMouseCursorIsHiddenAfterAResetAndHideAndShowNest) {
  EXPECT_NE(Call(0).ax, 0) << "reset reports a driver";
  EXPECT_FALSE(backend.MouseCursorVisible());
  Call(1);
  EXPECT_TRUE(backend.MouseCursorVisible());
  Call(2);
  Call(2);
  Call(1);
  EXPECT_FALSE(backend.MouseCursorVisible()) << "two hides need two shows";
  Call(1);
  EXPECT_TRUE(backend.MouseCursorVisible());
  Call(1);  // a show too many does not count ahead
  Call(2);
  EXPECT_FALSE(backend.MouseCursorVisible());
  Call(1);
  Call(0);
  EXPECT_FALSE(backend.MouseCursorVisible()) << "a reset hides the cursor again";
}

TEST_F(ServicesTest, TheMouseStateGivesButtonsColumnAndRow) {
  Call(0);
  struct Case {
    int x, y, buttons;
  };
  // The cases take both corners of a 640 by 480 screen and each of the three button bits, 1, 2 and
  // 4, by itself.
  for (const Case& c : {Case{0, 0, 0}, Case{639, 479, 1}, Case{320, 17, 2}, Case{5, 6, 4}}) {
    backend.SetMouseNow(c.x, c.y, c.buttons);
    const MouseRegisters r = Call(3);
    EXPECT_EQ(r.bx, c.buttons);
    EXPECT_EQ(r.cx, c.x);
    EXPECT_EQ(r.dx, c.y);
  }
}

// A key queued with a repeat count, and a text queued at once, are one step each in memory but
// meet the program exactly as the same keys queued one by one: the same codes on the same polls.
TEST(HeadlessQueue, ARepeatedKeyAndATextArriveAsTheSameKeysOneByOne) {
  using platform::HeadlessBackend;
  // Plays one fixed pattern of calls on a queue, a key test and then two reads, and notes each
  // answer. Two queues that give equal lists cannot be told apart by this pattern.
  const auto observe = [](HeadlessBackend& backend) {
    std::vector<int> seen;  // -1: nothing waiting at a key test
    try {
      for (int i = 0; i < 64; ++i) {
        if (i % 3 == 0) {
          seen.push_back(backend.KeyWaiting() ? 1 : -1);
        } else {
          seen.push_back(backend.ReadKey());
        }
      }
    } catch (const platform::InputExhausted&) {
      // Marks where the input ran out; 1000 is no code queued here. The queues hold 15 codes (3,
      // then 4 times 2, then 4), and two steps in three read one, so 64 steps are plenty to get
      // there.
      seen.push_back(1000);
    }
    // The poll count is compared too, so a repeated key must cost as many polls as the single
    // ones.
    seen.push_back(static_cast<int>(backend.Polls()));
    return seen;
  };
  HeadlessBackend counted, single;
  counted.QueueKey('a', 3);
  counted.QueueIdle(2);
  counted.QueueExtendedKey(72, 4);
  counted.QueueText("1E-3");
  counted.QueueKey(13, 0);  // no key at all
  for (int i = 0; i < 3; ++i) single.QueueKey('a');
  single.QueueIdle(2);
  for (int i = 0; i < 4; ++i) single.QueueExtendedKey(72);
  for (char c : std::string("1E-3")) single.QueueKey(static_cast<std::uint8_t>(c));
  // Observing uses up the queue, so the result is kept for the counts below.
  const std::vector<int> expected = observe(single);
  EXPECT_EQ(observe(counted), expected);
  // Equal lists could both be wrong in the same way, so the keys are also counted: three 'a', and
  // four 72, one for each extended key after its 0.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), 'a'), 3);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), 72), 4);
}

}  // namespace
