// DESCRIPTION: the slips of a program written on the library, named on standard error: a call
// the library cannot carry out (a number outside its table, a field the form lacks, a menu
// item with no handler) stops the program; one it can go on after (a caption cut to its room)
// is a warning.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>

#include "platform/real.h"

namespace ui {

// The exit status of a program stopped by a slip, as of a bad command line.
inline constexpr int kSlipStatus = 2;

// "error: TEXT" on standard error, then the program ends at once with kSlipStatus; nothing is
// drawn and no key is waited for. TEXT names the routine, the value and its limit
// ("OpenViewport: viewport 21; vNum 0 to 20").
[[noreturn]] void StopOnSlip(std::string_view text);

// "warning: TEXT" on standard error, once for each text however often it comes; the program
// goes on.
void WarnOfSlip(std::string_view text);

// A slip's message put together in place, without allocating: the routine's name and ": ",
// then the parts as they are appended (texts, whole numbers, Reals with up to 12 significant
// digits: "0.1", "-2.5e-12"); cut at 300 characters.
class SlipText {
 public:
  explicit SlipText(const char* routine);
  SlipText& operator<<(std::string_view text);
  SlipText& operator<<(const char* text) { return *this << std::string_view(text); }
  SlipText& operator<<(char c) { return *this << std::string_view(&c, 1); }
  SlipText& operator<<(long long number);
  template <std::integral I>
  SlipText& operator<<(I number) {
    return *this << static_cast<long long>(number);
  }
  SlipText& operator<<(platform::Real value);
  std::string_view view() const { return {text_.data(), length_}; }
  [[noreturn]] void Stop() const { StopOnSlip(view()); }
  void Warn() const { WarnOfSlip(view()); }

 private:
  std::array<char, 300> text_;
  std::size_t length_ = 0;
};

// No warning given yet.
void ResetSlips();

}  // namespace ui
