// DESCRIPTION: reading an input screen's results back: the number in a numeric field, checked
// or reported, a switch's state, and whether the screen was left with Esc.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/real.h"
#include "screen/forms/screen_template.h"

namespace forms {

// The number written in entry n, spaces removed. A text that is not a number, an item that is
// not a numeric field, or an entry number outside 1..50 is reported on the top bar (" INPUT
// SCREEN ERROR: Letters in Numeric field " with n) with a beep. A text that is not a number
// reads 0; an item of another kind that holds a number still gives that number.
platform::Real FieldValue(const InputScreen& screen, std::int16_t n);

// The same reading without a word: true, with the number in value, when entry n is a numeric
// field whose text (spaces removed, as FieldValue removes them) is a number; false, with value
// 0, otherwise (not a number, not a numeric field, or an entry number outside 1..50). Nothing
// is shown and nothing sounds, so the program can say what is wrong and send the student back.
bool FieldNumber(const InputScreen& screen, int n, platform::Real& value);

// True when entry n is a switch that is on ("T"); false for "F", for any other text, for an
// item of another kind and for an entry number outside 1..50.
bool SwitchOn(const InputScreen& screen, int n);

// True exactly when exitKey is "escape".
bool EscapePressed(const InputScreen& screen);

// Converts a text without spaces: an optional sign; digits with an optional point and more
// digits (either side may be missing, a lone point is 0); optionally E or e, an optional sign
// and digits, the written exponent within -63..63; nothing else. False, with out 0, for an
// empty text, any other form, or a number beyond the range of Real.
bool TextToReal(std::string_view text, platform::Real& out);

}  // namespace forms
