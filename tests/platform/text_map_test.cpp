// The graphics library's character map (what the page's text form of the screen reads): the
// characters OutTextXY draws, where they stand, in which colours, and what a fill forgets.
// (That it changes no pixel the golden pictures show.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph.h"
#include "support/fixture.h"

namespace {

using namespace platform;

class TextMapTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    testing_support::HeadlessTest::SetUp();
    std::int16_t driver = kDetect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
  }

  // The runs as "x,y size ink/paper 'text'", for readable failures.
  static std::vector<std::string> Runs() {
    std::vector<std::string> out;
    for (const TextRun& run : ScreenTextRuns()) {
      out.push_back(std::to_string(run.x) + "," + std::to_string(run.y) + " " +
                    std::to_string(run.size) + " " + std::to_string(run.ink) + "/" +
                    std::to_string(run.paper) + " '" + run.text + "'");
    }
    return out;
  }
};

TEST_F(TextMapTest, TextsAreRunsOfOneColourOnOnePaperWhereTheyStand) {
  SetFillStyle(SolidFill, 1);
  Bar(0, 0, 200, 40);
  SetColor(15);
  OutTextXY(10, 4, "Mass =");
  SetFillStyle(SolidFill, 0);
  Bar(70, 2, 120, 14);
  OutTextXY(72, 4, "1");  // one character: the dot's shortcut
  OutTextXY(80, 4, "  ");
  SetColor(14);
  OutTextXY(300, 100, ".");
  SetViewPort(100, 200, 300, 300, true);
  SetTextJustify(CenterText, VCenterText);
  SetColor(10);
  OutTextXY(50, 20, "y vs. x");
  EXPECT_EQ(Runs(), (std::vector<std::string>{"10,4 1 15/1 'Mass ='", "72,4 1 15/0 '1  '",
                                              "300,100 1 14/0 '.'", "122,216 1 10/0 'y vs. x'"}));
}

TEST_F(TextMapTest, ACharacterClippedAwayIsNotOnTheScreenSoNotInItsText) {
  SetColor(15);
  SetViewPort(100, 100, 199, 139, true);
  OutTextXY(0, 0, "in");       // inside the viewport
  OutTextXY(96, 0, "cut");     // the first corner inside, the rest beyond the right edge
  OutTextXY(0, 60, "below");   // below the viewport: clipped away
  OutTextXY(-40, 10, "left");  // left of it
  SetViewPort(100, 100, 199, 139, false);
  OutTextXY(0, 60, "free");  // without clipping it lands on the screen
  EXPECT_EQ(Runs(), (std::vector<std::string>{"100,100 1 15/0 'in'", "196,100 1 15/0 'c'",
                                              "100,160 1 15/0 'free'"}));
}

TEST_F(TextMapTest, AFillForgetsTheCharactersWhoseMiddleItCovers) {
  SetColor(15);
  OutTextXY(0, 0, "abcdef");
  OutTextXY(0, 20, "ghij");
  OutTextXY(0, 40, "k");
  SetFillStyle(SolidFill, 0);
  Bar(15, 0, 29, 7);  // the middles of c (x 20) and d (x 28), not that of b (x 12)
  FillEllipse(4, 44, 3, 3);
  const PointType box[5] = {{23, 18}, {23, 29}, {32, 29}, {32, 18}, {23, 18}};
  FillPoly(5, box);  // the middle of j (24..31) only
  EXPECT_EQ(Runs(),
            (std::vector<std::string>{"0,0 1 15/0 'ab'", "32,0 1 15/0 'ef'", "0,20 1 15/0 'ghi'"}));
  ClearViewPort();
  EXPECT_TRUE(ScreenTextRuns().empty());
}

TEST_F(TextMapTest, ARectangleTakesTheCharactersWhoseCornerIsInIt) {
  SetColor(15);
  OutTextXY(0, 0, "top bar");
  OutTextXY(8, 100, "field");
  OutTextXY(400, 100, "axis");
  std::vector<std::string> runs;
  for (const TextRun& run : ScreenTextRuns(0, 0, 639, 11)) runs.push_back(run.text);
  for (const TextRun& run : ScreenTextRuns(0, 12, 319, 479)) runs.push_back(run.text);
  for (const TextRun& run : ScreenTextRuns(16, 0, 31, 479)) runs.push_back(run.text);
  // The third: columns 16 to 31 of both texts.
  EXPECT_EQ(runs, (std::vector<std::string>{"top bar", "field", "p ", "ie"}));
}

TEST_F(TextMapTest, ACharacterDrawnAtTheSameCornerReplacesTheOneThere) {
  SetColor(15);
  OutTextXY(40, 40, "5");
  SetColor(4);
  OutTextXY(40, 40, "7");
  EXPECT_EQ(Runs(), (std::vector<std::string>{"40,40 1 4/0 '7'"}));
}

TEST_F(TextMapTest, LargerTextIsARunOfLargerCells) {
  SetColor(15);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(3, 30, "big");
  OutTextXY(51, 30, "!");  // 16 pixels on: the same run
  EXPECT_EQ(Runs(), (std::vector<std::string>{"3,30 2 15/0 'big!'"}));
}

TEST_F(TextMapTest, VerticalTextAndCharactersOffTheScreenAreNotKept) {
  SetColor(15);
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(100, 100, "up");
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
  OutTextXY(-4, 10, "xy");  // x from the left edge: its corner is off the screen
  EXPECT_EQ(Runs(), (std::vector<std::string>{"4,10 1 15/0 'y'"}));
}

}  // namespace
