// DESCRIPTION: the screen loop of input screens: draws a parsed screen, moves the current item
// from field to field as the editor asks, and ends on Enter, Esc, F1..F10, PgUp, PgDn, Home or
// End, recording that key's name and the last current item in the record's header.
#pragma once

#include <cstdint>

#include "platform/text.h"
#include "screen/forms/screen_template.h"

namespace forms {

// Lets the user fill in screen (parsed; InputPort defined; graphics on). On return the item
// texts hold the input, exitKey the name of the key that ended the screen ("return",
// "escape", "F1".."F10", "PgUp", "PgDn", "Home", "End") and currentItem the item on which it
// was pressed. A screen with no input item, or whose input items are all empty, has nothing
// to edit: it is drawn and the call returns at once with exitKey " " and currentItem 0.
void RunInputScreen(InputScreen& screen);

// The same, with the cursor starting on the first character of entry startItem: a program
// sends the student back to the field it found wrong. An entry that is not an input item
// starts on the next input item after it (labels follow the input items, so a label's number,
// like 0 or a number beyond the record, starts on the first). RunInputScreen(screen) is
// RunInputScreen(screen, 1).
void RunInputScreen(InputScreen& screen, int startItem);

// The text console's colours from the display settings: text colour BackColor, background
// TextColor (of which the console keeps the three low bits).
void SetTextColors();

// The name stored in exitKey for an editor result code; " " for a code that names no key.
platform::Text80 ExitKeyName(char result);

// A routine told of the screen RunInputScreen lets the user edit: with the screen once it is
// drawn and the user may edit it, and with nullptr as the run returns (the screen's texts then
// hold the input). A host that reads the form's values, or types for the user, keeps it; the
// run is the same either way. None by default, and none again after ResetScreenLoop.
using RunObserver = void (*)(InputScreen* running);
void SetRunObserver(RunObserver observer);

void ResetScreenLoop();

namespace detail {

// The current item of a running screen and the item count it moves within.
struct ItemCursor {
  std::int16_t current = 0;  // entry number; 0 = none
  std::int16_t count = 0;    // itemCount, at most kMaxItems
};

// The moves of the current item. Labels are never current. Each move takes at most count
// steps: when there is no input item to stop on, NextItem and PreviousItem leave current 0,
// and when every input item lies on the current row, NextRow and PreviousRow stay put.
void NextItem(const InputScreen& screen, ItemCursor& cursor);
void PreviousItem(const InputScreen& screen, ItemCursor& cursor);
void NextRow(const InputScreen& screen, ItemCursor& cursor);
void PreviousRow(const InputScreen& screen, ItemCursor& cursor);

}  // namespace detail

}  // namespace forms
