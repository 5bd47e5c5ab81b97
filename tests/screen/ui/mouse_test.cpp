// The optional mouse: the reset decides whether the other routines do anything; hiding and
// showing nest.
#include "screen/ui/mouse.h"

#include <gtest/gtest.h>

#include "platform/services.h"
#include "screen/ui/settings.h"
#include "support/fixture.h"

namespace {

using ui::Display;

class MouseTest : public testing_support::HeadlessTest {};

TEST_F(MouseTest, WithoutADriverEveryRoutineDoesNothing) {
  backend.SetMousePresent(false);
  Display.MouseActive = true;  // the reset decides, whatever was there before
  EXPECT_FALSE(ui::MouseReset());
  EXPECT_FALSE(Display.MouseActive);

  backend.SetMouseNow(100, 50, 1);
  std::int16_t x = -7, y = -8, buttons = -9;
  ui::MouseState(x, y, buttons);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -8);
  EXPECT_EQ(buttons, -9);

  ui::MouseShow();
  EXPECT_FALSE(backend.MouseCursorVisible());
}

TEST_F(MouseTest, WithADriverTheStateIsReadAndAReleaseGivesNoButtons) {
  ASSERT_TRUE(ui::MouseReset());
  EXPECT_TRUE(Display.MouseActive);

  backend.SetMouseNow(123, 45, 1);
  std::int16_t x = 0, y = 0, buttons = 0;
  ui::MouseState(x, y, buttons);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  EXPECT_NE(buttons, 0);

  backend.SetMouseNow(124, 46, 0);
  ui::MouseState(x, y, buttons);
  EXPECT_EQ(x, 124);
  EXPECT_EQ(y, 46);
  EXPECT_EQ(buttons, 0);
}

TEST_F(MouseTest, HideAndShowNestAfterTheResetHidesTheCursor) {
  ASSERT_TRUE(ui::MouseReset());
  EXPECT_FALSE(backend.MouseCursorVisible());
  ui::MouseShow();
  EXPECT_TRUE(backend.MouseCursorVisible());
  ui::MouseHide();
  ui::MouseHide();
  ui::MouseShow();
  EXPECT_FALSE(backend.MouseCursorVisible());  // two hides, one show
  ui::MouseShow();
  EXPECT_TRUE(backend.MouseCursorVisible());
}

TEST_F(MouseTest, ADriverThatWasNeverResetIsLeftAlone) {
  // A driver is there, but only the reset makes the mouse active.
  ui::MouseShow();
  EXPECT_FALSE(backend.MouseCursorVisible());
  backend.SetMouseNow(10, 10, 1);
  std::int16_t x = 1, y = 2, buttons = 3;
  ui::MouseState(x, y, buttons);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(buttons, 3);
}

}  // namespace
