// The skeleton every program on the screen library shares: its life from start-up to the end,
// the form in the left half of the screen, and the menu that ends a pass.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/text.h"
#include "screen/forms/screen_template.h"
#include "screen/ui/menu.h"

namespace shell {

// The life of a program: the extended precision that every Real result is rounded from set,
// graphics opened, the banner named (none for nullptr), setUp run once (the form, the menu,
// the viewports), then passes until one returns false; the screen cleared, graphics closed
// and the program ended with status 0. Every way out ends in platform::Halt, caught here, so
// that tests and the replay tool see the end without their process ending: returns the exit
// status.
int RunProgram(const char* banner, void (*setUp)(), bool (*pass)());

// The form in the left half of the screen, 10 % to 90 % of its height: the InputPort
// defined, the template's `count` lines written as lines 1 to count and parsed into form.
// A slip stops the program (ui::StopOnSlip): a count other than the lines given, or outside 1
// to 25, or a line that is null; a line longer than the 80 characters a template line holds is
// a warning (the rest of it is not read). With a width, each line is stored filled up on the
// right with blanks to that many characters (blanks make no items), as a form kept in lines of
// one length is.
void BuildLeftHalfForm(forms::InputScreen& form, std::span<const char* const> lines, int count,
                       int width = 0);

// The start of a pass: the screen cleared, the date stamp drawn and the form read (`read`);
// false when the form was left with Esc.
bool StartPass(const forms::InputScreen& form, void (*read)());

// The form read: the prompt on the top bar, the form run from input item `first` until Esc or
// until readFields finds every field sound (it returns 0; otherwise the item to mend, with
// the reason, which stays on the top bar while the form runs again from that item). An item
// to mend that is no input item of the form stops the program (a slip).
void ReadForm(forms::InputScreen& form, const char* prompt, std::int16_t first,
              std::int16_t (*readFields)(platform::Text80& problem));

// The menu's items: captions 1 to n in this order, the first shown selected. More than 10
// captions stop the program (a slip); a caption longer than a button holds on this adapter
// (ui::CaptionRoom: 10 characters of the default font) is a warning, and is shown cut.
void SetMenu(ui::MenuBar& menu, std::span<const char* const> captions);
void SetMenu(ui::MenuBar& menu, std::initializer_list<const char*> captions);

// The menu at the end of a pass, run until New Data (true: another pass) or QUIT (false: the
// end) is chosen; any other item calls other() (which switches the view and draws the screen
// again) and the menu runs again. Before the menu shows, a slip stops the program: New Data or
// QUIT not an item of the menu, or an item besides them while other is null.
bool RunMenuUntilDone(ui::MenuBar& menu, std::int16_t newDataItem, std::int16_t quitItem,
                      void (*other)());

}  // namespace shell
