// Reading field values back: the number syntax, the report of a field that is not a number
// (its text on the top bar and the beep), and EscapePressed.
#include "screen/forms/field_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/graphics.h"
#include "screen/ui/topbar.h"
#include "support/fixture.h"
#include "support/parameter_lines.h"
#include "support/slips.h"

using platform::operator""_ext;

namespace {

using forms::FieldValue;
using forms::InputScreen;
using forms::TextToReal;
using platform::Real;

// The fixture opens graphics for each test, because a report is partly drawn. Tests see a report
// from two sides: Beeps counts the tones in the backend's log, and TopBar copies the pixels a
// message would change. The log keeps growing within a test, so a test either clears it or
// compares counts before and after.
class FieldValuesTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    plot::OpenGraphics();
  }

  // Only a log entry that equals this whole string counts, so a tone of another pitch, or the
  // delay and "tone off" that follow, would not add to the number.
  int Beeps() const {
    const auto& log = backend.Log();
    return static_cast<int>(std::count(log.begin(), log.end(), std::string("tone on 220")));
  }

  // The top bar as it stands: rows 0 to 20 of the screen.
  std::vector<std::uint8_t> TopBar() const {
    const platform::Framebuffer& fb = platform::Screen();
    // Pixels are stored row by row, so the first 21 * width of them are rows 0 to 20. The result
    // is a copy, which later drawing cannot change.
    return std::vector<std::uint8_t>(fb.pixels.begin(), fb.pixels.begin() + 21 * fb.width);
  }
};

TEST_F(FieldValuesTest, NumberSyntax) {
  struct Case {
    const char* text;
    bool ok;
    // For a refused text this is 0, and the test checks it as well: a failed read must still set
    // the result.
    platform::Extended value;
  };
  // The rows mark the borders of the syntax. A lone point reads as 0, yet a lone sign is refused.
  // 1E-63 is accepted and becomes 0, while 1E-64 is refused although it is smaller still. Leading
  // zeros in an exponent do no harm: 25E-0001 is 2.5. At the upper end 1.7E38 fits and 2E38 does
  // not.
  const Case cases[] = {
      {"1", true, 1},
      {"-10", true, -10},
      {"0.15", true, 0.15_ext},
      {"1e3", true, 1000},
      {"1E3", true, 1000},
      {"1E+3", true, 1000},
      {"1E-2", true, 0.01_ext},
      {".5", true, 0.5_ext},
      {"5.", true, 5},
      {"+5", true, 5},
      {"-.5", true, -0.5_ext},
      {".", true, 0},
      {"1E38", true, 1e38_ext},
      {"1E63", false, 0},
      {"1E-63", true, 0},
      {"1.7E38", true, 1.7e38_ext},
      {"2E38", false, 0},
      {"1E39", false, 0},
      {"1E64", false, 0},
      {"1E-64", false, 0},
      {"25E-0001", true, 2.5_ext},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"1,5", false, 0},
      {"1.2.3", false, 0},
      {"abc", false, 0},
      {"1x", false, 0},
      {"E5", false, 0},
      {"1E", false, 0},
      {"1E+", false, 0},
      {"--1", false, 0},
      {"1e3.5", false, 0},
      {"0x10", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"12345678901234567890", true, 12345678901234567890.0_ext},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 99, so a TextToReal that returned without setting the value would be caught
    // in the refused rows too.
    Real value = Real::FromInt(99);
    EXPECT_EQ(TextToReal(c.text, value), c.ok);
    // The expected number goes through the same rounding to Real. Without it, 0.15 or the
    // twenty-digit integer would be compared at a precision that Real may not hold.
    EXPECT_EQ(value, Real::Round(c.value));
  }
}

TEST_F(FieldValuesTest, TheParameterScreenAsParsedReadsItsDefaults) {
  const std::vector<std::string> lines = testing_support::ParameterScreenLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Template lines count from 1 and the vector from 0, hence the shift by one.
    forms::ScreenTemplate[static_cast<int>(i) + 1] = std::string_view(lines[i]);
  }
  InputScreen screen;
  forms::ParseInputScreen(screen, static_cast<std::int16_t>(lines.size()));
  // The defaults stand in the order of the input items, so field n is compared with expected[n -
  // 1].
  const platform::Extended expected[] = {1, 1, 5, 0.15_ext, -10, 2, 2, 0};
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(FieldValue(screen, static_cast<std::int16_t>(n)), Real::Round(expected[n - 1])) << n;
  }
  // One check after the loop is enough: a report for even one of the eight fields would leave a
  // tone in the log.
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(FieldValuesTest, FieldTextsAndTheirReports) {
  struct Case {
    const char* text;
    std::int16_t itemType;
    // This is separate from the value: a text field holding 42 is reported and still yields 42.
    bool reported;
    platform::Extended value;
  };
  // Two things lead to a report: a text that is no number, or an item that is not a numeric field.
  // The last two rows have only the second cause, so the number survives. Blanks are dropped there
  // as well, and the label "4 2" gives 42.
  const Case cases[] = {
      {"-10  ", forms::NumericField, false, -10},
      {"0.15 ", forms::NumericField, false, 0.15_ext},
      {" 1 5 ", forms::NumericField, false, 15},  // inner blanks are removed
      {"1E38", forms::NumericField, false, 1e38_ext},
      {"1E39", forms::NumericField, true, 0},
      {"1E64", forms::NumericField, true, 0},
      {"     ", forms::NumericField, true, 0},
      {"", forms::NumericField, true, 0},
      {"1,5  ", forms::NumericField, true, 0},
      {"+    ", forms::NumericField, true, 0},
      {"-    ", forms::NumericField, true, 0},
      {".    ", forms::NumericField, false, 0},
      {"kg   ", forms::NumericField, true, 0},
      {"T", forms::Switch, true, 0},
      {"F", forms::Switch, true, 0},
      {"42   ", forms::TextField, true, 42},  // reported, and still the number
      {"4 2", forms::Label, true, 42},
  };
  InputScreen screen;
  // The row of entry 0 holds the item count. With 1, entry 1 belongs to the form, so FieldValue
  // judges its type and text rather than its number.
  screen[0].row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    screen[1].itemType = c.itemType;
    screen[1].text = c.text;
    // The log is not cleared between rows, so each row looks at the increase alone.
    const int before = Beeps();
    EXPECT_EQ(FieldValue(screen, 1), Real::Round(c.value));
    EXPECT_EQ(Beeps() - before, c.reported ? 1 : 0);
  }
}

// FieldNumber reads as FieldValue does and answers where FieldValue would report, with no
// message and no beep: the top bar stays as it was.
TEST_F(FieldValuesTest, FieldNumberReadsTheSameAndSaysNothing) {
  struct Case {
    const char* text;
    std::int16_t itemType;
    // The expected answer of FieldNumber; where it is false, FieldValue must report the same
    // entry.
    bool number;
    platform::Extended value;
  };
  // All rows are numeric fields, since FieldNumber stops the program for another kind of item.
  // What varies is the text alone.
  const Case cases[] = {
      {"1    ", forms::NumericField, true, 1},
      {"-10  ", forms::NumericField, true, -10},
      {" 0.15", forms::NumericField, true, 0.15_ext},
      {" 1 5 ", forms::NumericField, true, 15},  // inner blanks removed, as FieldValue does
      {"1E-2 ", forms::NumericField, true, 0.01_ext},
      {".    ", forms::NumericField, true, 0},
      {"1E38", forms::NumericField, true, 1e38_ext},
      {"1E39", forms::NumericField, false, 0},
      {"     ", forms::NumericField, false, 0},
      {"", forms::NumericField, false, 0},
      {"1,5  ", forms::NumericField, false, 0},
      {"1+++", forms::NumericField, false, 0},
      {"-    ", forms::NumericField, false, 0},
      {"kg   ", forms::NumericField, false, 0},
  };
  InputScreen screen;
  screen[0].row = 1;
  // A known message is put on the bar first, so that a FieldNumber that wrote to the bar or
  // blanked it would change the pixels.
  ui::ShowMessage("kept");
  const std::vector<std::uint8_t> bar = TopBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    screen[1].itemType = c.itemType;
    screen[1].text = c.text;
    // FieldValue beeps at the end of a refused row. That tone has to go before the next row can
    // demand an empty log.
    backend.ClearLog();
    Real value = Real::FromInt(99);
    EXPECT_EQ(forms::FieldNumber(screen, 1, value), c.number);
    EXPECT_EQ(value, Real::Round(c.value));
    EXPECT_TRUE(backend.Log().empty()) << "no beep";
    EXPECT_EQ(TopBar(), bar) << "no message";
    // Where FieldNumber says no, FieldValue reports; where it says yes, the same number.
    const Real read = FieldValue(screen, 1);
    // FieldNumber was just shown to leave the log empty, so a tone found here comes from
    // FieldValue.
    EXPECT_EQ(Beeps(), c.number ? 0 : 1);
    if (c.number) {
      EXPECT_EQ(read, value);
    }
    // A report by FieldValue has replaced the message. It is put back so that the next row starts
    // from the bar that was saved.
    ui::ShowMessage("kept");
  }
}

// A field or switch number that the form lacks, or an item of another kind, is a slip of the
// program: it stops at the call, naming the routine, the number and what the form has, with
// status 2; FieldValue, whose report of an entry within the record is the student's, goes on
// with a warning there and stops only beyond the record.
TEST_F(FieldValuesTest, AFieldOrSwitchTheFormLacksStopsTheProgramNamingIt) {
  InputScreen screen;
  // The label comes last on purpose. The form has four items but its input items end at 3, so the
  // messages say "1 to 3", and item 4 is refused for its kind while 5 is refused for its number.
  screen[0].row = 4;  // itemCount: a numeric field, a text field, a switch, a label
  const std::int16_t kinds[] = {forms::NumericField, forms::TextField, forms::Switch, forms::Label};
  const char* const texts[] = {"1", "42", "T", "4 2"};
  for (int i = 1; i <= 4; ++i) {
    screen[i].itemType = kinds[i - 1];
    screen[i].text = texts[i - 1];
  }
  Real value;
  // Each entry pairs a call with the exact line it must stop with. The numbers cover zero,
  // negatives, an entry inside the record but past the items (5), and the first entry past the
  // record (51). FieldValue stops only for the numbers outside 1 to 50.
  const struct {
    std::function<void()> call;
    const char* line;
  } stops[] = {
      {[&] { forms::FieldNumber(screen, 1000, value); },
       "error: FieldNumber: field 1000 is not in the form, which has input items 1 to 3"},
      {[&] { forms::FieldNumber(screen, 0, value); },
       "error: FieldNumber: field 0 is not in the form, which has input items 1 to 3"},
      {[&] { forms::FieldNumber(screen, -1, value); },
       "error: FieldNumber: field -1 is not in the form, which has input items 1 to 3"},
      {[&] { forms::FieldNumber(screen, 5, value); },
       "error: FieldNumber: field 5 is not in the form, which has input items 1 to 3"},
      {[&] { forms::FieldNumber(screen, 51, value); },
       "error: FieldNumber: field 51 is not in the form, which has input items 1 to 3"},
      {[&] { forms::FieldNumber(screen, 2, value); },
       "error: FieldNumber: item 2 is a text field, not a numeric field"},
      {[&] { forms::FieldNumber(screen, 3, value); },
       "error: FieldNumber: item 3 is a switch, not a numeric field"},
      {[&] { forms::FieldNumber(screen, 4, value); },
       "error: FieldNumber: item 4 is a label, not a numeric field"},
      {[&] { forms::SwitchOn(screen, 1); },
       "error: SwitchOn: item 1 is a numeric field, not a switch"},
      {[&] { forms::SwitchOn(screen, 2); },
       "error: SwitchOn: item 2 is a text field, not a switch"},
      {[&] { forms::SwitchOn(screen, 4); }, "error: SwitchOn: item 4 is a label, not a switch"},
      {[&] { forms::SwitchOn(screen, 7); },
       "error: SwitchOn: switch 7 is not in the form, which has input items 1 to 3"},
      {[&] { forms::SwitchOn(screen, -3); },
       "error: SwitchOn: switch -3 is not in the form, which has input items 1 to 3"},
      {[&] { FieldValue(screen, 1000); },
       "error: FieldValue: field 1000 is outside the form's record (entries 1 to 50; the form "
       "has input items 1 to 3)"},
      {[&] { FieldValue(screen, 0); },
       "error: FieldValue: field 0 is outside the form's record (entries 1 to 50; the form has "
       "input items 1 to 3)"},
      {[&] { FieldValue(screen, 51); },
       "error: FieldValue: field 51 is outside the form's record (entries 1 to 50; the form has "
       "input items 1 to 3)"},
  };
  for (const auto& c : stops) {
    backend.ClearLog();
    testing_support::ExpectStopOnSlip(backend, c.call, c.line);
    // The stop must come before any report to the student, so no tone may have sounded.
    EXPECT_EQ(Beeps(), 0) << c.line;
  }
  // A fresh InputScreen has no items, and the message then has its own wording in place of a
  // range.
  InputScreen empty;
  testing_support::ExpectStopOnSlip(
      backend, [&] { forms::FieldNumber(empty, 1, value); },
      "error: FieldNumber: field 1 is not in the form, which has no input items");

  // Within the record FieldValue reports to the student as it always did, and warns.
  const struct {
    std::int16_t n;
    const char* line;
  } warnings[] = {
      {3,
       "warning: FieldValue: item 3 is a switch, not a numeric field: reported as letters in "
       "a numeric field"},
      {20,
       "warning: FieldValue: field 20 is not in the form, which has input items 1 to 3: "
       "reported as letters in a numeric field"},
  };
  for (const auto& w : warnings) {
    backend.ClearLog();
    testing_support::ExpectWarning(
        backend, [&] { FieldValue(screen, w.n); }, w.line);
    // The warning comes in addition to the student's report and does not replace it, so one tone
    // is still due.
    EXPECT_EQ(Beeps(), 1) << w.line;
  }
  backend.ClearLog();
  EXPECT_EQ(FieldValue(screen, 2), Real::FromInt(42)) << "a text field's number, reported";
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(FieldValuesTest, SwitchOnOnlyForASwitchHoldingT) {
  struct Case {
    const char* text;
    std::int16_t itemType;
    bool on;
  };
  // Only a capital T means on. A small t, a blank and an empty text all read as off, without an
  // error.
  const Case cases[] = {
      {"T", forms::Switch, true}, {"F", forms::Switch, false}, {" ", forms::Switch, false},
      {"", forms::Switch, false}, {"t", forms::Switch, false},
  };
  InputScreen screen;
  // With a count below 7, the calls would stop the program because the form lacks switch 7.
  screen[0].row = 7;
  for (const Case& c : cases) {
    screen[7].itemType = c.itemType;
    screen[7].text = c.text;
    EXPECT_EQ(forms::SwitchOn(screen, 7), c.on) << "'" << c.text << "' of type " << c.itemType;
  }
  screen[7].itemType = forms::Switch;
  screen[7].text = "T";
  EXPECT_TRUE(forms::SwitchOn(screen, 7));
  // The log was not cleared in this test, so this covers all the calls above: asking a switch
  // makes no sound, whatever the answer.
  EXPECT_TRUE(backend.Log().empty());
}

TEST_F(FieldValuesTest, TheReportShowsTheEntryNumberAndBeeps) {
  struct Case {
    std::int16_t n;
    const char* ending;  // what follows " INPUT SCREEN ERROR: Letters in Numeric field "
  };
  // The entry number is set right-aligned in two places with a blank after it: 7 gives " 7 " and
  // 10 gives "10 ".
  const Case cases[] = {{7, " 7 "}, {10, "10 "}, {1, " 1 "}, {50, "50 "}};
  InputScreen screen;
  // The whole record is filled with bad fields, so that the last possible entry can be asked for
  // too.
  screen[0].row = forms::kMaxItems;
  for (int i = 1; i <= forms::kMaxItems; ++i) {
    screen[i].itemType = forms::NumericField;
    screen[i].text = "x";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The expected bar is drawn by ShowMessage itself and saved as pixels, so the test needs no
    // way to read text off the screen.
    ui::ShowMessage(platform::Text80(" INPUT SCREEN ERROR: Letters in Numeric field ") += c.ending);
    const std::vector<std::uint8_t> expected = TopBar();
    ui::ShowMessage("");
    // If the blank bar already looked like the expected one, the comparison after the call would
    // prove nothing.
    ASSERT_NE(TopBar(), expected);
    backend.ClearLog();
    EXPECT_EQ(FieldValue(screen, c.n), Real());
    EXPECT_EQ(TopBar(), expected);
    // The whole log is compared, so the order is fixed as well: the tone starts, is held by the
    // delay, and is then switched off.
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"tone on 220", "delay 200", "tone off"}));
  }
}

TEST_F(FieldValuesTest, EachBadFieldIsReportedOnItsOwn) {
  InputScreen screen;
  screen[0].row = 3;
  const char* const texts[] = {"a", "2", "b"};
  for (int i = 1; i <= 3; ++i) {
    screen[i].itemType = forms::NumericField;
    screen[i].text = texts[i - 1];
  }
  for (std::int16_t n = 1; n <= 3; ++n) FieldValue(screen, n);
  // Fields 1 and 3 are bad and field 2 is good. Two tones show that a report neither silences
  // later ones nor carries over to a good field.
  EXPECT_EQ(Beeps(), 2);
  // The bar shows the last report.
  const std::vector<std::uint8_t> shown = TopBar();
  // Of the two blanks before the 3, one ends the fixed text and the other pads the number to two
  // places.
  ui::ShowMessage(" INPUT SCREEN ERROR: Letters in Numeric field  3 ");
  EXPECT_EQ(TopBar(), shown);
}

TEST_F(FieldValuesTest, EscapePressedOnlyForEscape) {
  InputScreen screen;
  // The comparison is exact: a capital E or a trailing blank is enough to make it another key.
  for (const char* name :
       {" ", "return", "F1", "F10", "PgUp", "PgDn", "Home", "End", "Escape", "escape "}) {
    screen[0].text = name;
    EXPECT_FALSE(forms::EscapePressed(screen)) << name;
  }
  screen[0].text = "escape";
  EXPECT_TRUE(forms::EscapePressed(screen));
}

}  // namespace
