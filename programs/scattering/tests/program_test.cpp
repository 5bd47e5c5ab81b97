// The whole program on the headless backend: start-up, passes of parameter screen, beam and
// menu, and the ways out.
#include "scattering/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/real.h"
#include "scattering/parameter_screen.h"
#include "scattering/state.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "screen/plot/viewport.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"

using platform::operator""_ext;

namespace {

using platform::Real;

constexpr std::uint8_t kEnter = 13, kEsc = 27, kTab = 9;
// Colour numbers as the framebuffer holds them, so pixels can be compared with them directly.
constexpr int kYellow = 14, kGreen = 10;

struct Projectile {
  int pass, projectile, validPoints;
};
// At file scope because the observer is a plain function and its context pointer is not used here.
std::vector<Projectile> seen;
void Observe(void* /*context*/, int pass, int projectile, int validPoints) {
  seen.push_back({pass, projectile, validPoints});
}

int CountPixels(int colour) {
  const platform::Framebuffer& screen = platform::Screen();
  return static_cast<int>(std::count(screen.pixels.begin(), screen.pixels.end(), colour));
}

class ProgramTest : public testing_support::HeadlessTest {
 protected:
  // The list outlives a single test, so it is emptied before the observer starts adding to it.
  void SetUp() override {
    HeadlessTest::SetUp();
    seen.clear();
    scattering::SetProjectileObserver(&Observe);
  }

  // Types text into field `field` of the parameter screen, starting from field 1.
  void TypeIntoField(int field, const char* text) {
    // Field n needs n - 1 tabs: field 3 takes two. Nothing is read yet; the keys wait in the queue
    // until the program runs, so calls must follow the order of the script.
    for (int i = 1; i < field; ++i) backend.QueueKey(kTab);
    backend.QueueText(text);
  }

  // Runs the program to its end and checks that it ended the way every way out does.
  void RunToEnd() {
    // The program runs here from start to end on the keys queued beforehand. A script therefore
    // has to finish with a way out, Esc on the parameter screen or QUIT in the menu.
    EXPECT_EQ(scattering::RunProgram(), 0);
    EXPECT_EQ(backend.ExitStatus(), 0);
    EXPECT_FALSE(backend.DisplayOpen()) << "text mode restored";
    EXPECT_FALSE(platform::GraphicsActive());
    EXPECT_TRUE(backend.QueueEmpty()) << "the program ended before the script did";
  }

  // The top bar's pixels.
  static std::vector<std::uint8_t> TopBar() {
    const platform::Framebuffer& screen = platform::Screen();
    // TopBarBottom is the last row of the bar, hence the + 1. The pixels are copied, so the result
    // can be compared with the bar after it has been drawn again.
    return {screen.pixels.begin(), screen.pixels.begin() + (ui::TopBarBottom() + 1) * screen.width};
  }
};

TEST_F(ProgramTest, TheDefaultsAreReadPlottedAndQuitEnds) {
  // Enter accepts the parameter screen, the beam is computed and drawn, and q then answers the
  // menu.
  backend.QueueKey(kEnter);
  backend.QueueKey('q');
  RunToEnd();
  EXPECT_EQ(scattering::caseNumber, 1);
  EXPECT_EQ(scattering::mass, Real::FromInt(1));
  EXPECT_EQ(scattering::numProjectiles, 5);
  EXPECT_EQ(scattering::dt, Real::Round(0.15_ext));
  EXPECT_EQ(scattering::x0, -10.0);
  EXPECT_EQ(scattering::y0, 2.0);
  EXPECT_EQ(scattering::vx0, 2.0);
  EXPECT_EQ(scattering::vy0, 0.0);
  ASSERT_EQ(seen.size(), 5u);
  // The observer is called once for each projectile in beam order, with passes and projectiles
  // counted from 1. 200 valid points mean that the trajectory ran its full length.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(seen[i].pass, 1);
    EXPECT_EQ(seen[i].projectile, i + 1);
    EXPECT_EQ(seen[i].validPoints, 200);
  }
  EXPECT_EQ(CountPixels(0), platform::Screen().width * platform::Screen().height)
      << "QUIT clears the screen";
  ASSERT_FALSE(backend.Log().empty());
  EXPECT_EQ(backend.Log().back(), "exit 0");
}

// The yellow dots nearest the bottom edge of viewport 1, as clusters of columns: one per
// projectile entering there.
std::vector<double> EntryColumns() {
  const plot::ViewportEntry& v = plot::ViewportTable[1];
  std::vector<bool> yellow(static_cast<std::size_t>(v.x2 - v.x1 + 1), false);
  // Looks at the last 13 rows of the viewport, y2 included, and marks each column that holds a
  // yellow pixel anywhere in them.
  for (int y = v.y2 - 12; y <= v.y2; ++y) {
    for (int x = v.x1; x <= v.x2; ++x) {
      if (platform::Screen().at(x, y) == kYellow) yellow[static_cast<std::size_t>(x - v.x1)] = true;
    }
  }
  std::vector<double> centres;
  for (std::size_t x = 0; x < yellow.size();) {
    if (!yellow[x]) {
      ++x;
      continue;
    }
    // Extends the cluster over adjoining yellow columns and takes its middle: columns 100 to 102
    // give 101. Dots of two projectiles that touch would count as one cluster.
    std::size_t end = x;
    while (end + 1 < yellow.size() && yellow[end + 1]) ++end;
    centres.push_back((static_cast<double>(x) + static_cast<double>(end)) / 2);
    x = end + 1;
  }
  return centres;
}

TEST_F(ProgramTest, TheDefaultBeamEntersAtTheBottomEdgeFrom60To40PercentOfTheWidth) {
  backend.QueueKey(kEnter);
  // The action runs when the queue reaches it, while the menu waits for its key. The plot must be
  // examined then, because QUIT clears the screen.
  backend.QueueAction([] {
    const plot::ViewportEntry& v = plot::ViewportTable[1];
    const double width = v.x2 - v.x1;
    std::vector<double> columns = EntryColumns();
    ASSERT_EQ(columns.size(), 5u);
    // The horizontal screen direction shows y on a scale from -10 to 10, so y = 2 stands at (2 +
    // 10) / 20 = 0.60 and y = -2 at 0.40.
    const double expected[5] = {0.40, 0.45, 0.50, 0.55, 0.60};  // left to right: y = -2 .. 2
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(columns[i] / width, expected[i], 2.5 / width);
    EXPECT_GT(CountPixels(kGreen), 0) << "frame, axes and title";
  });
  backend.QueueKey('q');
  RunToEnd();
}

TEST_F(ProgramTest, EscOnTheFirstScreenEndsAtOnceWithNothingPlotted) {
  backend.QueueKey(kEsc);
  // The observer must not have been called even once: Esc leaves before any trajectory is
  // computed.
  RunToEnd();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(CountPixels(kYellow), 0);
}

TEST_F(ProgramTest, EscOnAScreenWithABadFieldStillReportsAndBeeps) {
  backend.QueueText("a");  // letters in the case field
  backend.QueueKey(kEsc);
  RunToEnd();
  const std::vector<std::string>& log = backend.Log();
  auto tone = std::find(log.begin(), log.end(), "tone on 220");
  ASSERT_NE(tone, log.end());
  // The tone has to come before the exit in the log, so the bad field is reported while the
  // program still runs. The letters are then read as 0.
  EXPECT_LT(tone - log.begin(), std::find(log.begin(), log.end(), "exit 0") - log.begin());
  EXPECT_EQ(scattering::caseNumber, 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ProgramTest, NewDataShowsTheTypedValuesAgain) {
  TypeIntoField(1, "3");
  backend.QueueKey(kEnter);
  backend.QueueKey('n');
  // On the second pass the field must hold the typed 3, not its default of 1. The blank pads it to
  // its width of two characters.
  backend.QueueAction([] { EXPECT_EQ(scattering::paramScreen[1].text.view(), "3 "); });
  backend.QueueKey(kEnter);
  backend.QueueKey('q');
  RunToEnd();
  EXPECT_EQ(scattering::caseNumber, 3);
  // Two passes of five projectiles. The menu keeps its last choice, and button 2 is QUIT.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.back().pass, 2);
  EXPECT_EQ(scattering::mainMenu.chosen, 2);
}

struct BeamCase {
  const char* typed;  // into the number-of-projectiles field
  int projectiles;
};

// Takes the script helpers and the observer from ProgramTest and the typed count from the
// parameter.
class BeamSizes : public ProgramTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamSizes, EveryProjectileAskedForIsComputedAndDrawn) {
  TypeIntoField(3, GetParam().typed);
  backend.QueueKey(kEnter);
  backend.QueueAction([] {
    EXPECT_GT(CountPixels(kGreen), 0) << "the frame is drawn in every case";
    // Yellow belongs to the trajectories, so it must be there exactly when the beam has at least
    // one projectile. An empty beam still gets its green frame.
    EXPECT_EQ(CountPixels(kYellow) > 0, GetParam().projectiles > 0);
  });
  backend.QueueKey('q');
  RunToEnd();
  ASSERT_EQ(static_cast<int>(seen.size()), GetParam().projectiles);
  for (const Projectile& p : seen) EXPECT_EQ(p.validPoints, 200);
}

// Zero and a negative count both give an empty beam, not an error.
INSTANTIATE_TEST_SUITE_P(Counts, BeamSizes,
                         ::testing::Values(BeamCase{"0", 0}, BeamCase{"-3", 0}, BeamCase{"1", 1},
                                           BeamCase{"2", 2}, BeamCase{"25", 25}));

TEST_F(ProgramTest, TheStartPointMovesOnAfterTheLastProjectileToo) {
  backend.QueueKey(kEnter);
  backend.QueueKey('q');
  RunToEnd();
  // Heights 2, 1, 0, -1, -2 were drawn; the start point then moved on once more, with its force.
  EXPECT_EQ(scattering::yData[1], Real::FromInt(-3));
  // With the default mass of 1 the accelerations equal the force exactly, which allows a
  // comparison without tolerance.
  EXPECT_EQ(scattering::axData[1], scattering::fx);
  EXPECT_EQ(scattering::ayData[1], scattering::fy);
  EXPECT_GT(scattering::ayData[1].value(), 0.0)
      << "the well pulls the point at (-10, -3) up toward y = 0";
}

TEST_F(ProgramTest, ABeamOfOneStartsAtPlusY0) {
  TypeIntoField(3, "1");
  backend.QueueKey(kEnter);
  backend.QueueAction([] {
    const plot::ViewportEntry& v = plot::ViewportTable[1];
    std::vector<double> columns = EntryColumns();
    ASSERT_EQ(columns.size(), 1u);
    // The same scale as for the full beam: y0 = 2 stands at (2 + 10) / 20 of the width.
    EXPECT_NEAR(columns[0] / (v.x2 - v.x1), 0.60, 2.5 / (v.x2 - v.x1));
  });
  backend.QueueKey('q');
  RunToEnd();
  // With a single projectile the start point is still at y0 afterwards, unlike the five-projectile
  // beam, which ends at -3.
  EXPECT_EQ(scattering::yData[1], Real::FromInt(2));
}

TEST_F(ProgramTest, AMassOfZeroIsReportedAndTheProgramGoesOn) {
  TypeIntoField(2, "0");
  backend.QueueKey(kEnter);
  // Filled by the action below, which runs inside RunToEnd, so it has to live until that call
  // returns.
  std::vector<std::uint8_t> barDuringMenu;
  backend.QueueAction([&] {
    // The text on the bar cannot be read back, so the test compares pixels: it keeps the bar as
    // the program left it, draws the expected report and the menu itself, and looks for any
    // difference. The copy must be taken before that drawing.
    barDuringMenu = TopBar();
    // What the bar shows is the report under the menu's buttons.
    ui::ShowMessage(scattering::OverflowMessage(1));
    ui::DrawMenuBar();
    EXPECT_TRUE(TopBar() == barDuringMenu) << "the report for projectile 1 is on the bar";
  });
  backend.QueueKey('n');
  // The rejected mass stays in its five-character field when the screen comes back.
  backend.QueueAction([] { EXPECT_EQ(scattering::paramScreen[2].text.view(), "0    "); });
  backend.QueueKey(kEsc);
  RunToEnd();
  // Only the start point of the first projectile can be placed: the next start needs F / 0.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].validPoints, 1);
}

TEST_F(ProgramTest, AResultBeyondTheRangeOfNumbersStopsThatTrajectoryOnly) {
  // dt 1E37 from y0 = 20: the outer two projectiles fly outside the force square and leave the
  // range of Real after 8 steps; the inner three meet the force at once (dt * dt * a).
  TypeIntoField(4, "1E37");
  // Two tabs lead from field 4, dt, past x0 to field 6, y0.
  backend.QueueKey(kTab);
  backend.QueueKey(kTab);
  backend.QueueText("20");
  backend.QueueKey(kEnter);
  backend.QueueAction([&] {
    std::vector<std::uint8_t> bar = TopBar();
    ui::ShowMessage(scattering::OverflowMessage(1));
    ui::DrawMenuBar();
    // None of the five trajectories reaches full length, yet the bar carries the report for
    // projectile 1 and not that of a later one.
    EXPECT_TRUE(TopBar() == bar) << "the first projectile is reported";
    EXPECT_GT(CountPixels(kYellow), 0) << "the points before the fault are drawn";
  });
  backend.QueueKey('q');
  RunToEnd();
  ASSERT_EQ(seen.size(), 5u) << "the other projectiles of the beam are still computed";
  // The beam starts at heights 20, 10, 0, -10 and -20. At 20 and -20 each step adds 2 * 1E37 to x,
  // so point 9 lies at 1.6E38 and point 10, at 1.8E38, would pass the largest Real, about 1.7E38.
  // The inner three keep just their start point.
  const int expected[5] = {9, 1, 1, 1, 9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i].validPoints, expected[i]) << "projectile " << i + 1;
  EXPECT_EQ(scattering::y0, 20.0);
}

TEST_F(ProgramTest, TheOverflowReportStandsBetweenTheButtonsAndTheDateStamp) {
  // As the program shows it: after its start-up, with its menu built.
  plot::OpenGraphics();
  // The menu has to be built first, since MessageIndent below takes it as its argument.
  scattering::BuildMenu();
  for (int projectile : {1, 99}) {
    // Numbers of one and two digits take the same two places, so the text stays at 21 blanks and
    // 44 characters, 65 in all.
    const platform::Text80 message = scattering::OverflowMessage(projectile);
    // Text cell k starts at 11 + 8k: cells 21 to 64 lie between x 179 and 538.
    EXPECT_LE(message.size(), 65u);
    EXPECT_EQ(message.view().find_first_not_of(' '), 21u);
  }
  EXPECT_EQ(scattering::OverflowMessage(3).view().substr(21),
            "Overflow in projectile  3: check mass and dt");
  // Exactly where the menu leaves room, and within the top bar.
  const std::string widest = scattering::OverflowMessage(999).str();
  // A third digit makes the message 66 characters long. It must still begin at the menu's indent
  // and fit the bar.
  EXPECT_EQ(widest.find_first_not_of(' '),
            static_cast<std::size_t>(ui::MessageIndent(scattering::mainMenu)));
  EXPECT_LE(static_cast<int>(widest.size()), ui::MessageCapacity());
}

// One typed value and both results. The field that is not typed into keeps its default, case 1 or
// count 5.
struct FieldCase {
  int field;
  const char* text;
  std::int16_t caseNumber, numProjectiles;
};

// GoogleTest finds this function through the type's namespace and uses it to show the parameter in
// a failure.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << "field " << c.field << " \"" << c.text << "\"";
}

class FieldRounding : public testing_support::HeadlessTest,
                      public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldRounding, TheCaseAndTheCountAreRoundedHalvesToEven) {
  // RunProgram is not called here, so the test does the start-up itself. The screen must be built
  // before the text is set, because building it fills in the defaults.
  platform::SetExtendedPrecision();
  plot::OpenGraphics();
  scattering::BuildParameterScreen();
  scattering::paramScreen[GetParam().field].text = GetParam().text;
  backend.QueueKey(kEnter);
  scattering::ReadParameters();
  EXPECT_EQ(scattering::caseNumber, GetParam().caseNumber);
  EXPECT_EQ(scattering::numProjectiles, GetParam().numProjectiles);
}

// 2.5 goes down to 2 and 3.5 up to 4; likewise 20.5 gives 20 and 21.5 gives 22. Rounding halves
// upward would fail on 2.5, -2.5 and 20.5.
INSTANTIATE_TEST_SUITE_P(Values, FieldRounding,
                         ::testing::Values(FieldCase{1, "6.7", 7, 5}, FieldCase{1, "2.5", 2, 5},
                                           FieldCase{1, "3.5", 4, 5}, FieldCase{1, "-2.5", -2, 5},
                                           FieldCase{3, "20.5", 1, 20}, FieldCase{3, "21.5", 1, 22},
                                           // beyond 16 bits: held at the ends of the range
                                           FieldCase{3, "1E30", 1, 32767},
                                           FieldCase{3, "-1E30", 1, -32768},
                                           FieldCase{1, "40000", 32767, 5}));

TEST_F(ProgramTest, LettersInTheMassFieldAreReportedForField2AndReadAsZero) {
  platform::SetExtendedPrecision();
  plot::OpenGraphics();
  scattering::BuildParameterScreen();
  scattering::paramScreen[2].text = "kg   ";
  backend.QueueKey(kEnter);
  scattering::ReadParameters();
  EXPECT_EQ(scattering::mass, Real());
  EXPECT_EQ(scattering::caseNumber, 1) << "the other fields are read as they stand";
  EXPECT_EQ(scattering::numProjectiles, 5);
  const std::vector<std::string>& log = backend.Log();
  // One bad field gives exactly one tone.
  EXPECT_EQ(std::count(log.begin(), log.end(), "tone on 220"), 1);
  // Copied before the expected message is drawn over it. No menu has been built, so the message
  // alone makes up the comparison.
  const std::vector<std::uint8_t> bar = TopBar();
  ui::ShowMessage(" INPUT SCREEN ERROR: Letters in Numeric field  2 ");
  EXPECT_TRUE(TopBar() == bar) << "the report names field 2";
}

TEST_F(ProgramTest, TheParameterScreenHasItsNineteenLinesAndTwentyNineItems) {
  plot::OpenGraphics();
  scattering::BuildParameterScreen();
  for (int i = 1; i <= scattering::kParameterLines; ++i) {
    EXPECT_EQ(forms::ScreenTemplate[i].size(), 42u) << "line " << i;
  }
  EXPECT_EQ(forms::ScreenTemplate[16].view().substr(0, 11), "          \"");
  EXPECT_EQ(forms::ScreenTemplate[19].view().substr(0, 12), "           \"");
  EXPECT_EQ(scattering::paramScreen.itemCount(), 29);
  // Each text is padded with blanks to the width of its field: two characters for the case, five
  // for fields 2 to 6, six for the two velocities.
  const char* defaults[8] = {"1 ", "1    ", "5    ", "0.15 ", "-10  ", "2    ", "2     ", "0     "};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(scattering::paramScreen[i].itemType, forms::NumericField);
    EXPECT_EQ(scattering::paramScreen[i].text.view(), defaults[i - 1]) << "field " << i;
  }
  EXPECT_EQ(scattering::paramScreen[9].text.view(), "Z.O.R.V.I.K.");
  EXPECT_EQ(forms::InputPort.x1, 0);
}

TEST_F(ProgramTest, TheMenuAndThePlotAreaAreSetUpAsTheProgramUsesThem) {
  plot::OpenGraphics();
  scattering::BuildMenu();
  scattering::SetUpPlotArea();
  EXPECT_EQ(scattering::mainMenu.itemCount, 2);
  EXPECT_EQ(scattering::mainMenu.captions[1].view(), "New Data");
  EXPECT_EQ(scattering::mainMenu.captions[2].view(), "QUIT");
  // New Data is the button chosen at the start, before any key is pressed.
  EXPECT_EQ(scattering::mainMenu.chosen, 1);
  EXPECT_EQ(ui::Display.CurrentScale, 1);
  const plot::ScaleEntry& s = plot::ScaleTable[1];
  EXPECT_EQ(s.xMin, Real::FromInt(-10));
  EXPECT_EQ(s.xMax, Real::FromInt(10));
  EXPECT_EQ(s.yMin, Real::FromInt(-10));
  EXPECT_EQ(s.yMax, Real::FromInt(10));
  const plot::ViewportEntry& v = plot::ViewportTable[1];
  // The viewport is 256 pixels wide from x1 to x2, so the default beam's entries, 0.05 of the
  // width apart, stand 12.8 pixels from each other.
  EXPECT_EQ(v.x1, 351);
  EXPECT_EQ(v.x2, 607);
  EXPECT_EQ(v.y1, 48);
  EXPECT_EQ(v.y2, 431);
}

}  // namespace
