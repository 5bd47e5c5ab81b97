// DESCRIPTION: StopOnSlip and WarnOfSlip over the platform's standard error.
#include "screen/ui/slips.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/services.h"

namespace ui {

namespace {

// The warnings given, each once. A slip is rare: the list stays short.
std::vector<std::string> warned;

}  // namespace

void StopOnSlip(const std::string& text) {
  platform::ErrorLine("error: " + text);
  platform::Halt(kSlipStatus);
}

void WarnOfSlip(const std::string& text) {
  if (std::find(warned.begin(), warned.end(), text) != warned.end()) return;
  warned.push_back(text);
  platform::ErrorLine("warning: " + text);
}

std::string NumberText(platform::Real value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value.value());
  return text;
}

void ResetSlips() {
  warned.clear();
  warned.shrink_to_fit();
}

}  // namespace ui
