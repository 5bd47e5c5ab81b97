// DESCRIPTION: StopOnSlip, WarnOfSlip and SlipText over the platform's standard error.
#include "screen/ui/slips.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/services.h"

namespace ui {

namespace {

// The warnings given, each remembered by a hash of its text; a program with more than this
// many different warnings gets the rest each time.
std::array<std::uint64_t, 128> warned{};
std::size_t warnedCount = 0;

std::uint64_t Hash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// "PREFIX: TEXT" on standard error, in one line.
void Write(std::string_view prefix, std::string_view text) {
  std::array<char, 320> line;
  std::size_t n = std::min(prefix.size(), line.size());
  std::copy_n(prefix.data(), n, line.data());
  const std::size_t rest = std::min(text.size(), line.size() - n);
  std::copy_n(text.data(), rest, line.data() + n);
  platform::ErrorLine(std::string_view(line.data(), n + rest));
}

}  // namespace

void StopOnSlip(std::string_view text) {
  Write("error: ", text);
  platform::Halt(kSlipStatus);
}

void WarnOfSlip(std::string_view text) {
  const std::uint64_t h = Hash(text);
  if (std::find(warned.begin(), warned.begin() + static_cast<std::ptrdiff_t>(warnedCount), h) !=
      warned.begin() + static_cast<std::ptrdiff_t>(warnedCount)) {
    return;
  }
  if (warnedCount < warned.size()) warned[warnedCount++] = h;
  Write("warning: ", text);
}

SlipText::SlipText(const char* routine) { *this << routine << ": "; }

SlipText& SlipText::operator<<(std::string_view text) {
  const std::size_t n = std::min(text.size(), text_.size() - length_);
  std::copy_n(text.data(), n, text_.data() + length_);
  length_ += n;
  return *this;
}

SlipText& SlipText::operator<<(long long number) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", number);
  return *this << std::string_view(digits);
}

SlipText& SlipText::operator<<(platform::Real value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.12g", value.value());
  return *this << std::string_view(digits);
}

void ResetSlips() { warnedCount = 0; }

}  // namespace ui
