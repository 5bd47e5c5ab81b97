// DESCRIPTION: the skeleton every program on the screen library shares (see program_shell.h).
#include "screen/shell/program_shell.h"

#include <cstring>
#include <string>

#include "platform/real.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace shell {

int RunProgram(const char* banner, void (*setUp)(), bool (*pass)()) {
  try {
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    if (banner != nullptr) ui::SetBanner(banner);
    setUp();
    while (pass()) {
    }
    plot::ClearGraphics();
    plot::CloseGraphics();
    platform::Halt(0);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

void BuildLeftHalfForm(forms::InputScreen& form, std::span<const char* const> lines, int count) {
  using platform::Real;
  const std::string given = std::to_string(lines.size());
  if (count != static_cast<int>(lines.size())) {
    ui::StopOnSlip("BuildLeftHalfForm: line count " + std::to_string(count) +
                   ", but the template has " + given + " lines: give the count of its lines");
  }
  if (count < 1 || count > forms::kMaxTemplateLines) {
    ui::StopOnSlip("BuildLeftHalfForm: line count " + std::to_string(count) +
                   "; a template has 1 to 25 lines");
  }
  for (int i = 1; i <= count; ++i) {
    const char* line = lines[static_cast<std::size_t>(i - 1)];
    if (line == nullptr) {
      ui::StopOnSlip("BuildLeftHalfForm: template line " + std::to_string(i) + " of " + given +
                     " is null");
    }
    if (const std::size_t length = std::strlen(line); length > platform::Text80::kCapacity) {
      ui::WarnOfSlip("BuildLeftHalfForm: template line " + std::to_string(i) + " has " +
                     std::to_string(length) +
                     " characters; a line holds 80: the rest of it is not read");
    }
  }
  const Real ten = Real::FromInt(10);
  forms::DefineInputPort(Real(), Real::FromInt(5) / ten, Real::FromInt(1) / ten,
                         Real::FromInt(9) / ten);
  for (int i = 1; i <= count; ++i)
    forms::ScreenTemplate[i] = lines[static_cast<std::size_t>(i - 1)];
  forms::ParseInputScreen(form, static_cast<std::int16_t>(count));
}

bool StartPass(const forms::InputScreen& form, void (*read)()) {
  plot::ClearGraphics();
  ui::DrawDateStamp();
  read();
  return !forms::EscapePressed(form);
}

void ReadForm(forms::InputScreen& form, const char* prompt, std::int16_t first,
              std::int16_t (*readFields)(platform::Text80& problem)) {
  ui::ShowMessage(prompt);
  std::int16_t start = first;
  for (;;) {
    forms::RunInputScreen(form, start);
    if (forms::EscapePressed(form)) return;
    platform::Text80 problem;
    start = readFields(problem);
    if (start == 0) return;
    if (!forms::IsInputItem(form, start)) {
      ui::StopOnSlip("ReadForm: the check of the fields sends the student to item " +
                     std::to_string(start) + ", which is no input item of the form (" +
                     forms::InputItemRange(form) + ")");
    }
    ui::ShowMessage(problem);  // stays on the top bar while the student mends the field
  }
}

void SetMenu(ui::MenuBar& menu, std::initializer_list<const char*> captions) {
  if (captions.size() > static_cast<std::size_t>(ui::kMaxMenuItems)) {
    ui::StopOnSlip("SetMenu: " + std::to_string(captions.size()) +
                   " captions; a menu holds 1 to 10 items");
  }
  menu.itemCount = static_cast<std::int16_t>(captions.size());
  std::int16_t item = 0;
  for (const char* caption : captions) {
    ++item;
    if (caption == nullptr) {
      ui::StopOnSlip("SetMenu: caption " + std::to_string(item) + " is null");
    }
    menu.captions[item] = caption;
    ui::CheckCaptionRoom("SetMenu", item, caption);
  }
  menu.chosen = 1;
}

bool RunMenuUntilDone(ui::MenuBar& menu, std::int16_t newDataItem, std::int16_t quitItem,
                      void (*other)()) {
  const std::string items = "1 to " + std::to_string(menu.itemCount);
  const auto inMenu = [&](std::int16_t item) { return item >= 1 && item <= menu.itemCount; };
  if (!inMenu(newDataItem) || !inMenu(quitItem)) {
    ui::StopOnSlip("RunMenuUntilDone: New Data item " + std::to_string(newDataItem) +
                   " and QUIT item " + std::to_string(quitItem) + " must be items of the menu (" +
                   items + ")");
  }
  if (other == nullptr) {
    for (std::int16_t i = 1; i <= menu.itemCount; ++i) {
      if (i == newDataItem || i == quitItem) continue;
      ui::StopOnSlip("RunMenuUntilDone: menu item " + std::to_string(i) + " '" +
                     std::string(menu.captions[i].view()) +
                     "' has no handler: give a function for the items besides New Data and QUIT");
    }
  }
  for (;;) {
    ui::RunMenu(menu);
    if (menu.chosen == newDataItem) return true;
    if (menu.chosen == quitItem) return false;
    other();
  }
}

}  // namespace shell
