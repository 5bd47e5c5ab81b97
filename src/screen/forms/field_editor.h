// DESCRIPTION: the field editor of input screens: one input item edited in overwrite mode by
// keyboard and mouse while its cursor cell blinks, ending in a one-character result code.
#pragma once

#include <cstdint>

#include "platform/text.h"
#include "screen/forms/screen_template.h"

namespace forms {

// What ended a wait of WaitForEvent.
enum WaitEvent : std::int16_t {
  kEventNone = 0,     // nothing yet
  kEventKey = 1,      // a key is waiting (not read)
  kEventRelease = 2,  // a mouse button was released after it was seen pressed
};

// Result codes of EditField. Those at or below kLastExitCode (64) end the screen.
constexpr char kResultNext = 'n';  // next input item (set by the caller before each call)
constexpr char kResultBack = 'B';  // previous input item
constexpr char kResultUp = 'U';    // previous row
constexpr char kResultDown = 'D';  // next row
constexpr char kResultStay = 'S';  // a switch was clicked: it stays current
constexpr char kResultPgUp = '<';
constexpr char kResultPgDn = '>';
constexpr char kResultHome = '/';
constexpr char kResultEnd = '!';
constexpr char kResultEscape = '?';
constexpr char kResultEnter = '.';  // F1..F9 give '1'..'9', F10 gives '0'
constexpr unsigned char kLastExitCode = 64;

// Edits item currentItem of screen from its first character. Returns when the result code is
// decided, or when the cursor has moved past the end of the item's text (result unchanged,
// normally kResultNext). A click may make another input item current. An item number outside
// the record returns at once.
void EditField(InputScreen& screen, std::int16_t& currentItem, char& result);

// The screen pixel in the middle of the cell of input item `item`'s first character: a click
// released there makes the item current at that character (a switch's toggles it), as the
// user's own click would. False, and x and y untouched, for an entry that is no input item.
bool ItemClickPoint(const InputScreen& screen, std::int16_t item, std::int16_t& x, std::int16_t& y);

namespace detail {

// Waits, by counting polling passes, until a key is waiting or a mouse button is released,
// blinking the cell (column, row) between the item's style (1, 2 or 3) and its cursor style
// every BlinkDelay + 1 passes, starting with the cursor style. ch is the character under the
// cursor. The cell is left in its normal style and the mouse pointer hidden.
void WaitForEvent(std::int16_t column, std::int16_t row, std::int16_t style,
                  const platform::ShortText<1>& ch, std::int16_t& event);

// Maps the mouse position to an input item of screen. On a hit, currentItem becomes that item
// and position the clicked character (1-based); the last matching entry wins. Returns whether
// an item was hit; otherwise both outputs stay as they were.
bool MouseToItem(const InputScreen& screen, std::int16_t& currentItem, std::int16_t& position);

}  // namespace detail

}  // namespace forms
