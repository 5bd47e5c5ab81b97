// The top bar: messages, boxes, buttons, the date stamp and the banner, pixel by pixel; the
// beep, waiting for a key, the fatal-error exit and the number-to-text conversion.
#include "screen/ui/topbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/graph.h"
#include "platform/real.h"
#include "platform/services.h"
#include "screen/ui/settings.h"
#include "support/canvas.h"
#include "support/fixture.h"
#include "support/view.h"

using platform::operator""_ext;

namespace {

using platform::Real;
using testing_support::Canvas;
using testing_support::Difference;
using ui::Display;

using TopBarTest = testing_support::PaintedScreenTest;

TEST_F(TopBarTest, AMessageLightsTheBarToOneColumnShortOfTheEdge) {
  Canvas expected = Canvas::OfScreen();
  ui::ShowMessage("Press <ENTER> to plot, <ESC> to quit");
  expected.Fill(0, 0, 638, 20, 1);    // ButtonColor
  expected.Frame(0, 0, 638, 20, 15);  // ButtonTextColor
  expected.Text(11, 8, "Press <ENTER> to plot, <ESC> to quit", 15);
  EXPECT_EQ(Difference(expected, 0, 0, 638, 479), "same");
  // The last column is touched only by the bar's depth edge.
  for (int y = 0; y <= 479; ++y) {
    if (y != 19) {
      EXPECT_EQ(platform::Screen().at(639, y), kPaint) << "row " << y;
    }
  }
  EXPECT_EQ(platform::GetColor(), Display.TextColor);
  EXPECT_EQ(testing_support::CurrentView(), (testing_support::View{0, 0, 639, 479, false}));
  const platform::TextSettings text = platform::GetTextSettings();
  EXPECT_EQ(text.horizontal, platform::LeftText);
  EXPECT_EQ(text.vertical, platform::TopText);
  EXPECT_EQ(text.direction, platform::HorizDir);
}

TEST_F(TopBarTest, AnEmptyMessageBlanksTheBarToTheLastColumn) {
  Canvas expected = Canvas::OfScreen();
  ui::ShowMessage("");
  expected.Fill(0, 0, 639, 20, 0);  // BarClearColor
  EXPECT_EQ(Difference(expected), "same");
  EXPECT_EQ(platform::GetColor(), Display.TextColor);
}

TEST_F(TopBarTest, WithRowHeightNineTheBarSpansRowsZeroToFourteen) {
  Display.RowHeight = 9;
  Canvas expected = Canvas::OfScreen();
  ui::ShowMessage("");
  expected.Fill(0, 0, 639, 14, 0);
  EXPECT_EQ(Difference(expected), "same");

  Paint();
  expected = Canvas::OfScreen();
  ui::ShowMessage("Hi");
  expected.Fill(0, 0, 638, 14, 1);
  expected.Frame(0, 0, 638, 14, 15);
  expected.Text(11, 4, "Hi", 15);  // cell (2, 1) with RowHeight 9
  EXPECT_EQ(Difference(expected, 0, 0, 638, 479), "same");
}

TEST_F(TopBarTest, AMessageShowsOnlyItsFirstEightyCharacters) {
  // 720 pixels wide, and cells 1 pixel wide: the message begins at column 1 and the date
  // stamp's box at 654, so an 81st character would still stand clear of the stamp.
  backend.SetAdapter(platform::Adapter::kHercules);
  ASSERT_TRUE(testing_support::StartGraphics());
  ASSERT_EQ(platform::GetMaxX(), 719);
  Display.CharWidth = 1;
  ASSERT_EQ(ui::MessageCapacity(), 80) << "room for 81 and more, held to the 80 a message keeps";
  const std::string text = std::string(79, 'A') + "BC";
  ui::ShowMessage(std::string_view(text));
  Canvas expected = Canvas::OfScreen();
  expected.Fill(1, 1, 717, 19, platform::DisplayColor(Display.ButtonColor));
  expected.Text(1, 8, std::string(79, 'A') + "B", platform::DisplayColor(15));
  EXPECT_EQ(Difference(expected, 1, 1, 717, 19), "same");
}

// A long message stops before the date stamp on every adapter: its last character drawn ends
// left of the stamp's box, so nothing runs under the stamp when the menu draws it, and nothing
// shows again right of it.
TEST_F(TopBarTest, AMessageStopsAtTheDateStamp) {
  const struct {
    platform::Adapter adapter;
    int capacity;  // characters from column 11 to the stamp's left edge, GetMaxX - 100
  } cases[] = {
      {platform::Adapter::kVGA, 66},   {platform::Adapter::kEGA, 66},
      {platform::Adapter::kEGA64, 66}, {platform::Adapter::kCGA, 66},
      {platform::Adapter::kMCGA, 66},  {platform::Adapter::kHercules, 76},
  };
  for (const auto& c : cases) {
    backend.SetAdapter(c.adapter);
    ASSERT_TRUE(testing_support::StartGraphics());
    SCOPED_TRACE(platform::GetMaxX());
    EXPECT_EQ(ui::MessageCapacity(), c.capacity);
    const int stampLeft = platform::GetMaxX() - 100;
    EXPECT_LE(11 + 8 * c.capacity, stampLeft) << "the last character ends before the stamp";
    EXPECT_GT(11 + 8 * (c.capacity + 1), stampLeft) << "one more would reach it";
    const std::string text(80, 'W');
    ui::ShowMessage(std::string_view(text));
    const int y = static_cast<int>(std::lround(0.4 * Display.RowHeight));
    Canvas expected = Canvas::OfScreen();
    expected.Fill(1, 1, platform::GetMaxX() - 2, Display.RowHeight / 2 + 9,
                  platform::DisplayColor(Display.ButtonColor));
    expected.Text(11, y, std::string(static_cast<std::size_t>(c.capacity), 'W'),
                  platform::DisplayColor(Display.TextColor));
    EXPECT_EQ(Difference(expected, 1, 1, platform::GetMaxX() - 2, Display.RowHeight / 2 + 9),
              "same");
  }
}

struct ButtonCase {
  std::int16_t selected;
  int face, ink;
};

class Buttons : public TopBarTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, OnlyOneSelectsAndTheCaptionIsCutToTenAndCentred) {
  Display.ButtonColor = 2;  // distinct from the border
  Display.ButtonTextColor = 14;
  Canvas expected = Canvas::OfScreen();
  ui::DrawButton(200, 100, GetParam().selected, "ABCDEFGHIJKL");
  expected.Fill(160, 92, 240, 108, GetParam().face);
  expected.Frame(160, 92, 240, 108, 14);
  // 80 pixels wide, 8 high, centred; its ink (from A's first column to J's seventh) would
  // start on the left border, so it stands one pixel further right, filling the inside.
  expected.Text(161, 96, "ABCDEFGHIJ", GetParam().ink);
  EXPECT_EQ(Difference(expected, 150, 92, 240, 115), "same");
  EXPECT_EQ(platform::GetColor(), GetParam().ink);
  const platform::TextSettings text = platform::GetTextSettings();
  EXPECT_EQ(text.horizontal, platform::LeftText);
  EXPECT_EQ(text.vertical, platform::TopText);
}

INSTANTIATE_TEST_SUITE_P(Selection, Buttons,
                         ::testing::Values(ButtonCase{1, 14, 2}, ButtonCase{0, 2, 14},
                                           ButtonCase{2, 2, 14}, ButtonCase{-1, 2, 14}));

// A caption is centred on its button; one whose ink would lie on the border is moved inside
// by as little as makes it clear. The captions of both programs' menus and the date stamp.
TEST_F(TopBarTest, ButtonCaptionsStayInsideTheirBorders) {
  const struct {
    const char* caption;
    int shift;  // pixels right of the centred place
  } cases[] = {{"New Data", 0},  {"QUIT", 0},       {"12/21/26", 0},
               {"Time plot", 0}, {"Phase plot", 1}, {"M", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Paint();
    Display.ButtonColor = 2;  // selected: a face of 14 with its border, the caption in 2
    Display.ButtonTextColor = 14;
    Canvas expected = Canvas::OfScreen();
    ui::DrawButton(200, 100, 1, c.caption);
    const int width = 8 * static_cast<int>(std::string_view(c.caption).size());
    expected.Fill(160, 92, 240, 108, 14);
    expected.Text(200 - width / 2 + c.shift, 96, c.caption, 2);
    EXPECT_EQ(Difference(expected, 150, 92, 240, 115), "same");
    // The borders are the frame's alone: no pixel of the caption on them.
    for (int y = 92; y <= 108; ++y) {
      EXPECT_EQ(platform::Screen().at(160, y), 14) << "left border, row " << y;
      EXPECT_EQ(platform::Screen().at(240, y), 14) << "right border, row " << y;
    }
  }
}

TEST_F(TopBarTest, ABoxIsAThreeDimensionalBarAndLeavesTheButtonTextColour) {
  Canvas expected = Canvas::OfScreen();
  ui::DrawBox(100, 100, 140, 120, 12, 3);
  expected.Fill(100, 100, 140, 120, 3);
  expected.Frame(100, 100, 140, 120, 12);
  for (int d = 1; d <= 3; ++d) {
    expected.Set(140 + d, 120 - d, 12);  // edge of the right face
    expected.Set(100 + d, 100 - d, 12);  // edge of the top face
    expected.Set(140 + d, 100 - d, 12);  // edge between the two faces
  }
  for (int x = 103; x <= 143; ++x) expected.Set(x, 97, 12);
  for (int y = 97; y <= 117; ++y) expected.Set(143, y, 12);
  EXPECT_EQ(Difference(expected), "same");
  EXPECT_EQ(platform::GetColor(), Display.ButtonTextColor);
}

TEST_F(TopBarTest, TheDateStampIsAnUnselectedButtonAtTheRightOfTheBar) {
  backend.SetToday({2026, 12, 21});
  Canvas expected = Canvas::OfScreen();
  ui::FullScreenPort();
  ui::DrawDateStamp();
  expected.Fill(539, 4, 619, 20, 1);
  expected.Frame(539, 4, 619, 20, 15);
  expected.Text(579 - 32, 8, "12/21/26", 15);
  EXPECT_EQ(Difference(expected, 530, 4, 619, 40), "same");
}

TEST_F(TopBarTest, WithRowHeightNineTheDateStampRisesAboveTheScreen) {
  // Centred on row 6, the box reaches from row -2 to row 14: its top two rows and its depth
  // faces lie above the screen.
  Display.RowHeight = 9;
  backend.SetToday({2026, 12, 21});
  Canvas expected = Canvas::OfScreen();
  ui::FullScreenPort();
  ui::DrawDateStamp();
  expected.Fill(539, -2, 619, 14, 1);
  expected.Frame(539, -2, 619, 14, 15);
  for (int d = 1; d <= 3; ++d) expected.Set(619 + d, 14 - d, 15);  // edge of the right face
  for (int y = 0; y <= 11; ++y) expected.Set(622, y, 15);
  expected.Text(579 - 32, 2, "12/21/26", 15);
  EXPECT_EQ(Difference(expected, 530, 0, 630, 40), "same");
}

struct DateCase {
  platform::Date date;
  const char* text;
};

class Dates : public testing_support::HeadlessTest,
              public ::testing::WithParamInterface<DateCase> {};

TEST_P(Dates, AreMonthDayAndTwoDigitYear) {
  backend.SetToday(GetParam().date);
  EXPECT_EQ(ui::DateText().str(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Calendar, Dates,
                         ::testing::Values(DateCase{{2026, 12, 21}, "12/21/26"},
                                           DateCase{{1999, 1, 5}, "1/5/99"},
                                           DateCase{{1999, 9, 9}, "9/9/99"},
                                           DateCase{{2000, 10, 10}, "10/10/00"},
                                           DateCase{{2105, 3, 31}, "3/31/05"}));

// Every banner begins with the product name; the program names itself after it, and the
// line is cut to 80 characters like every message.
TEST_F(TopBarTest, TheBannerIsTheProductNameAndTheProgramsOwnText) {
  EXPECT_EQ(ui::BannerText().str(), "Z.O.R.V.I.K. ver 6.01  press any key");
  ui::SetBanner("Driven Oscillator - press any key");
  EXPECT_EQ(ui::BannerText().str(), "Z.O.R.V.I.K. ver 6.01  Driven Oscillator - press any key");
  ui::SetBanner(platform::Text80(std::string(78, 'w')));
  EXPECT_EQ(ui::BannerText().str(), "Z.O.R.V.I.K. ver 6.01  " + std::string(57, 'w'));
  ui::ResetBanner();
  EXPECT_EQ(ui::BannerText().str(), "Z.O.R.V.I.K. ver 6.01  press any key");
}

TEST_F(TopBarTest, TheBannerShowsUntilAKeyAndThenTheBarIsBlank) {
  ui::SetBanner("Driven Oscillator - press any key");
  ui::ShowMessage(ui::BannerText());
  const Canvas shown = Canvas::OfScreen();
  Paint();
  std::string whileWaiting = "not polled";
  backend.QueueAction([&] { whileWaiting = Difference(shown, 0, 0, 639, 20); });
  backend.QueueKey('x');
  ui::ShowBanner();
  EXPECT_EQ(whileWaiting, "same");
  Canvas blank = Canvas::OfScreen();
  blank.Fill(0, 0, 639, 20, 0);
  EXPECT_EQ(Difference(blank), "same");
  EXPECT_TRUE(backend.QueueEmpty());  // the one key was read
}

TEST_F(TopBarTest, WaitKeyTakesOnlyTheFirstCodeOfAnExtendedKey) {
  backend.QueueExtendedKey(81);  // PgDn
  ui::WaitKey();
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 81);
}

TEST_F(TopBarTest, BeepIsATwoHundredMillisecondToneAt220Hertz) {
  backend.ClearLog();
  ui::Beep();
  EXPECT_EQ(backend.Log(), (std::vector<std::string>{"tone on 220", "delay 200", "tone off"}));
}

TEST_F(TopBarTest, AFatalErrorShowsItsTextWaitsForAKeyAndEndsInGraphicsMode) {
  const std::string text = "Error in definition of Viewport " + std::string(60, '!');
  backend.QueueKey(' ');
  const std::optional<int> status =
      testing_support::RunUntilEnd([&] { ui::FatalError(std::string_view(text)); });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  ASSERT_FALSE(backend.Log().empty());
  EXPECT_EQ(backend.Log().back(), "exit 0");
  EXPECT_TRUE(platform::GraphicsActive());
  EXPECT_TRUE(backend.QueueEmpty());  // the key was read

  const Canvas after = Canvas::OfScreen();
  Paint();
  ui::ShowMessage(std::string_view(text).substr(0, 80));
  EXPECT_EQ(Difference(after), "same");
}

struct NumberCase {
  platform::Extended value;
  std::int16_t width, decimals;
  const char* text;
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, AreWrittenRoundedAndRightAligned) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(ui::RealToText(Real::Round(c.value), c.width, c.decimals).str(), c.text)
      << "value " << static_cast<double>(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, Numbers,
    ::testing::Values(NumberCase{5, 2, 0, " 5"}, NumberCase{25, 2, 0, "25"},
                      NumberCase{123, 2, 0, "123"}, NumberCase{2.5_ext, 2, 0, " 3"},
                      NumberCase{-3, 2, 0, "-3"}, NumberCase{-2.5_ext, 2, 0, "-3"},
                      NumberCase{0, 2, 0, " 0"}, NumberCase{0.4_ext, 0, 0, "0"},
                      NumberCase{99.5_ext, 0, 0, "100"}, NumberCase{0.125_ext, 0, 2, "0.13"},
                      NumberCase{0.15_ext, 6, 2, "  0.15"},
                      NumberCase{3.14159_ext, 8, 3, "   3.142"},
                      NumberCase{-0.999996_ext, 0, 5, "-1.00000"}, NumberCase{7, -4, 0, "7"},
                      NumberCase{1.0_ext / 3, 0, 11, "0.33333333333"},
                      NumberCase{1.0_ext / 3, 0, 15, "0.33333333333"},  // more than 11: 11
                      NumberCase{1099511627775.0_ext, 0, 0, "1099511627775"}));

INSTANTIATE_TEST_SUITE_P(
    Scientific, Numbers,
    ::testing::Values(NumberCase{12.3456789_ext, 0, -1, " 1.2345678900E+01"},
                      NumberCase{-0.005_ext, 0, -1, "-5.0000000000E-03"},
                      NumberCase{0, 0, -1, " 0.0000000000E+00"},
                      NumberCase{9.99999999999_ext, 0, -2, " 1.0000000000E+01"},
                      NumberCase{1.0e-30_ext, 20, -1, "    1.0000000000E-30"}));

TEST(RealToText, WidthPadsToAtMostEightyCharactersAndLongNumbersAreNotCut) {
  EXPECT_EQ(ui::RealToText(Real::FromInt(1), 200, 0).str(), std::string(79, ' ') + "1");
  const std::string largest = ui::RealToText(platform::RealMax(), 0, 11).str();
  EXPECT_EQ(largest.size(), 39u + 1 + 11);
  EXPECT_EQ(largest.substr(0, 11), "17014118346");
  EXPECT_EQ(largest.substr(39), ".00000000000");
  EXPECT_EQ(ui::RealToText(platform::RealMax(), 0, -1).str(), " 1.7014118346E+38");
  EXPECT_EQ(ui::RealToText(platform::RealMinPositive(), 0, -1).str(), " 2.9387358771E-39");
}

}  // namespace
