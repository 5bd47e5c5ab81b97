// DESCRIPTION: the slips of a program written on the library, named on standard error: a call
// the library cannot carry out (a number outside its table, a field the form lacks, a menu
// item with no handler) stops the program; one it can go on after (a caption cut to its room)
// is a warning.
#pragma once

#include <string>

#include "platform/real.h"

namespace ui {

// The exit status of a program stopped by a slip, as of a bad command line.
inline constexpr int kSlipStatus = 2;

// "error: TEXT" on standard error, then the program ends at once with kSlipStatus; nothing is
// drawn and no key is waited for. TEXT names the routine, the value and its limit
// ("OpenViewport: viewport 21; vNum 0 to 20").
[[noreturn]] void StopOnSlip(const std::string& text);

// "warning: TEXT" on standard error, once for each text however often it comes; the program
// goes on.
void WarnOfSlip(const std::string& text);

// A number as a slip's message shows it: up to 12 significant digits ("0.1", "-2.5e-12").
std::string NumberText(platform::Real value);

// No warning given yet.
void ResetSlips();

}  // namespace ui
