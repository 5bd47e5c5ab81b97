// DESCRIPTION: reading an input screen's results back: the number in a numeric field, checked
// or reported, a switch's state, and whether the screen was left with Esc.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/real.h"
#include "platform/text.h"
#include "screen/forms/screen_template.h"
#include "screen/ui/slips.h"

namespace forms {

// The number written in entry n, spaces removed. A text that is not a number, or an item that
// is not a numeric field, is reported on the top bar (" INPUT SCREEN ERROR: Letters in Numeric
// field " with n) with a beep. A text that is not a number reads 0; an item of another kind
// that holds a number still gives that number. An entry that is no numeric field of the form
// (beyond its items, or of another kind) is a slip the program goes on after: a warning on
// standard error besides the report. An entry number outside the record's 1..50 stops the
// program (ui::StopOnSlip).
platform::Real FieldValue(const InputScreen& screen, std::int16_t n);

// The same reading without a word: true, with the number in value, when the text of numeric
// field n (spaces removed, as FieldValue removes them) is a number; false, with value 0, when
// it is not. Nothing is shown and nothing sounds, so the program can say what is wrong and
// send the student back. A field number the form lacks (outside its items 1 to itemCount, or
// an item of another kind) is a slip: the program stops, naming the number and the form's
// input items.
bool FieldNumber(const InputScreen& screen, int n, platform::Real& value);

// True when switch n is on ("T"); false for "F" and any other text. A number that is no switch
// of the form stops the program, as FieldNumber does.
bool SwitchOn(const InputScreen& screen, int n);

// Entry n is an input item (a field or a switch) of the form: within 1 to itemCount and no
// label.
bool IsInputItem(const InputScreen& screen, int n);

// The form's input items appended to a slip's message: "input items 1 to 10", or "no input
// items".
void AppendInputItems(ui::SlipText& text, const InputScreen& screen);

// True exactly when exitKey is "escape".
bool EscapePressed(const InputScreen& screen);

// Converts a text without spaces: an optional sign; digits with an optional point and more
// digits (either side may be missing, a lone point is 0); optionally E or e, an optional sign
// and digits, the written exponent within -63..63; nothing else. False, with out 0, for an
// empty text, any other form, or a number beyond the range of Real.
bool TextToReal(std::string_view text, platform::Real& out);

}  // namespace forms
