// Every slip of a program written on the library named, as its author meets it: a program run
// through shell::RunProgram stops at start-up or at the call with "error: ..." on standard
// error (the routine, the value, the limit) and status 2, the log so far kept; one it can go
// on after is a warning, once, and the program ends as it would have.
#include "screen/ui/slips.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/services.h"
#include "replay.h"
#include "screen/forms/field_values.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"

namespace {

using platform::Adapter;

// The program under test: its set-up and its pass, set by each case.
std::function<void()> setUpBody;
std::function<bool()> passBody;
void ProgramSetUp() { setUpBody(); }
bool ProgramPass() { return passBody(); }

forms::InputScreen form;
ui::MenuBar menu;

constexpr const char* const kTwoLines[] = {R"t("Lesson")t", R"t("Mass =" 1+++ "kg")t"};

void TwoLineForm() { shell::BuildLeftHalfForm(form, kTwoLines, 2); }

// A pass: the form until Enter, then what the case does with it; one pass.
std::function<bool()> AfterTheForm(std::function<void()> then) {
  return [then] {
    plot::ClearGraphics();
    ui::ShowMessage("Press <ENTER>");
    forms::RunInputScreen(form);
    then();
    return false;
  };
}

class SlipsTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    form = forms::InputScreen{};
    menu = ui::MenuBar{};
    HeadlessTest::TearDown();
  }

  // Runs the program with a snapshot taken at its first wait and Enter after it.
  int Run() {
    backend.QueueAction([this] { backend.AppendLog("snap form.png"); });
    backend.QueueKey(13);
    return shell::RunProgram(nullptr, &ProgramSetUp, &ProgramPass);
  }
};

struct StopCase {
  const char* what;
  std::function<void()> setUp;
  std::function<bool()> pass;
  const char* line;
  bool atStartUp;  // before the form shows: nothing in the log but the end
};

TEST_F(SlipsTest, ASlipStopsTheProgramAtStartUpOrAtTheCallAndKeepsTheLog) {
  static const char* const kLongTemplate[26] = {};
  static const char* const kNullLine[] = {R"t("Lesson")t", nullptr};
  const StopCase cases[] = {
      {"a line count larger than the template",
       [] { shell::BuildLeftHalfForm(form, kTwoLines, 3); }, [] { return false; },
       "error: BuildLeftHalfForm: line count 3, but the template has 2 lines: give the count of "
       "its lines",
       true},
      {"a line count smaller than the template",
       [] { shell::BuildLeftHalfForm(form, kTwoLines, 1); }, [] { return false; },
       "error: BuildLeftHalfForm: line count 1, but the template has 2 lines: give the count of "
       "its lines",
       true},
      {"a null line", [] { shell::BuildLeftHalfForm(form, kNullLine, 2); }, [] { return false; },
       "error: BuildLeftHalfForm: template line 2 of 2 is null", true},
      {"more lines than a template holds",
       [] { shell::BuildLeftHalfForm(form, kLongTemplate, 26); }, [] { return false; },
       "error: BuildLeftHalfForm: line count 26; a template has 1 to 25 lines", true},
      {"eleven captions",
       [] {
         TwoLineForm();
         shell::SetMenu(menu, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
       },
       [] { return false; }, "error: SetMenu: 11 captions; a menu holds 1 to 10 items", true},
      {"a menu item with no handler",
       [] {
         TwoLineForm();
         shell::SetMenu(menu, {"New Data", "Phase plot", "QUIT"});
       },
       AfterTheForm([] { shell::RunMenuUntilDone(menu, 1, 3, nullptr); }),
       "error: RunMenuUntilDone: menu item 2 'Phase plot' has no handler: give a function for "
       "the items besides New Data and QUIT",
       false},
      {"New Data not an item of the menu",
       [] {
         TwoLineForm();
         shell::SetMenu(menu, {"New Data", "QUIT"});
       },
       AfterTheForm([] { shell::RunMenuUntilDone(menu, 3, 2, nullptr); }),
       "error: RunMenuUntilDone: New Data item 3 and QUIT item 2 must be items of the menu (1 to "
       "2)",
       false},
      {"a menu of more items than its record holds", [] { TwoLineForm(); }, AfterTheForm([] {
         menu.itemCount = 12;
         ui::RunMenu(menu);
       }),
       "error: RunMenu: itemCount 12; a menu holds 0 to 10 items", false},
      {"a field number the template lacks", [] { TwoLineForm(); }, AfterTheForm([] {
         platform::Real value;
         forms::FieldNumber(form, 1000, value);
       }),
       "error: FieldNumber: field 1000 is not in the form, which has input items 1 to 1", false},
      {"a switch the template lacks", [] { TwoLineForm(); },
       AfterTheForm([] { forms::SwitchOn(form, 1); }),
       "error: SwitchOn: item 1 is a numeric field, not a switch", false},
      {"a check that sends the student to no field", [] { TwoLineForm(); },
       [] {
         plot::ClearGraphics();
         shell::ReadForm(form, "Press <ENTER>", 1, [](platform::Text80& problem) {
           problem = "no such field";
           return static_cast<std::int16_t>(1000);
         });
         return false;
       },
       "error: ReadForm: the check of the fields sends the student to item 1000, which is no "
       "input item of the form (input items 1 to 1)",
       false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEverything();
    backend.ClearLog();
    setUpBody = c.setUp;
    passBody = c.pass;
    const std::size_t before = backend.ErrorLines().size();
    EXPECT_EQ(Run(), ui::kSlipStatus);
    ASSERT_EQ(backend.ErrorLines().size(), before + 1);
    EXPECT_EQ(backend.ErrorLines().back(), c.line);
    const std::vector<std::string> log = c.atStartUp
                                             ? std::vector<std::string>{"exit 2"}
                                             : std::vector<std::string>{"snap form.png", "exit 2"};
    EXPECT_EQ(backend.Log(), log);
    // The replay tool says the run failed.
    EXPECT_EQ(replay::ToolStatus(true, 2, backend.ErrorLines()), 2);
    while (!backend.QueueEmpty()) platform::ReadKey();  // what the stop left unread
  }
  // Status 2 without a slip's error, and every other end, are the program's own.
  EXPECT_EQ(replay::ToolStatus(true, 2, {"warning: a caption"}), 0);
  EXPECT_EQ(replay::ToolStatus(true, 0, {"error: x"}), 0);
  EXPECT_EQ(replay::ToolStatus(false, 0, {}), 3);
}

// A caption longer than its button shows is a warning, once however often the menu is set,
// on every adapter (the room is the button's ten cells in the menu font's size); the program
// goes on and ends as it would.
TEST_F(SlipsTest, ACaptionLongerThanItsButtonIsAWarningOnEveryAdapter) {
  for (const Adapter adapter : {Adapter::kVGA, Adapter::kEGA, Adapter::kEGA64, Adapter::kCGA,
                                Adapter::kMCGA, Adapter::kHercules}) {
    for (const int size : {1, 2}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(adapter)) + " size " + std::to_string(size));
      testing_support::ResetEverything();
      backend.SetAdapter(adapter);
      backend.ClearLog();
      const std::size_t before = backend.ErrorLines().size();
      setUpBody = [size] {
        ui::Display.MenuTextSize = static_cast<std::int16_t>(size);
        TwoLineForm();
        for (int i = 0; i < 2; ++i) shell::SetMenu(menu, {"New Data", "Quit the program"});
        EXPECT_EQ(ui::CaptionRoom(), size == 1 ? 10 : 5);
      };
      passBody = AfterTheForm([] {});
      EXPECT_EQ(Run(), 0);
      std::vector<std::string> lines(backend.ErrorLines().begin() + static_cast<long>(before),
                                     backend.ErrorLines().end());
      std::vector<std::string> expected;
      if (size == 2) {
        expected.push_back(
            "warning: SetMenu: caption 1 'New Data' has 8 characters; its button shows 5 in the "
            "menu's font size: it runs over the button's edges");
      }
      expected.push_back(
          std::string("warning: SetMenu: caption 2 'Quit the program' has 16 characters; a "
                      "caption holds 10: it reads 'Quit the p'") +
          (size == 2 ? ", and runs over its button" : ""));
      EXPECT_EQ(lines, expected);
      EXPECT_EQ(menu.captions[2].view(), "Quit the p");
      EXPECT_EQ(backend.Log().back(), "exit 0");
    }
  }
}

// Without a slip nothing is written: the warnings are for slips only.
TEST_F(SlipsTest, ASoundProgramWritesNothingToStandardError) {
  setUpBody = [] {
    TwoLineForm();
    shell::SetMenu(menu, {"New Data", "QUIT"});
  };
  passBody = AfterTheForm([] {
    platform::Real value;
    EXPECT_TRUE(forms::FieldNumber(form, 1, value));
    EXPECT_EQ(value, platform::Real::FromInt(1));
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(backend.ErrorLines().empty());
}

// A template line longer than the 80 characters a line holds is read as its first 80, with a
// warning.
TEST_F(SlipsTest, ATemplateLineLongerThanALineHoldsIsAWarning) {
  static const std::string longLine = R"t("Mass =" 1+++ )t" + std::string(80, 'x');
  static const char* const lines[] = {R"t("Lesson")t", longLine.c_str()};
  setUpBody = [] { shell::BuildLeftHalfForm(form, lines, 2); };
  passBody = AfterTheForm([] {});
  EXPECT_EQ(Run(), 0);
  ASSERT_FALSE(backend.ErrorLines().empty());
  EXPECT_EQ(backend.ErrorLines().front(),
            "warning: BuildLeftHalfForm: template line 2 has 94 characters; a line holds 80: the "
            "rest of it is not read");
}

}  // namespace
