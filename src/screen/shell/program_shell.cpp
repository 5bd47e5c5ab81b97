// DESCRIPTION: the skeleton every program on the screen library shares (see program_shell.h).
#include "screen/shell/program_shell.h"

#include "platform/real.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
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

void BuildLeftHalfForm(forms::InputScreen& form, const char* const* lines, int count, int width) {
  using platform::Real;
  const Real ten = Real::FromInt(10);
  forms::DefineInputPort(Real(), Real::FromInt(5) / ten, Real::FromInt(1) / ten,
                         Real::FromInt(9) / ten);
  for (int i = 1; i <= count; ++i) {
    platform::Text80 line(lines[i - 1]);
    while (static_cast<int>(line.size()) < width) line.push_back(' ');
    forms::ScreenTemplate[i] = line;
  }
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
    ui::ShowMessage(problem);  // stays on the top bar while the student mends the field
  }
}

void SetMenu(ui::MenuBar& menu, std::span<const char* const> captions) {
  menu.itemCount = static_cast<std::int16_t>(captions.size());
  std::int16_t item = 0;
  for (const char* caption : captions) menu.captions[++item] = caption;
  menu.chosen = 1;
}

void SetMenu(ui::MenuBar& menu, std::initializer_list<const char*> captions) {
  SetMenu(menu, std::span<const char* const>(captions.begin(), captions.size()));
}

bool RunMenuUntilDone(ui::MenuBar& menu, std::int16_t newDataItem, std::int16_t quitItem,
                      void (*other)()) {
  for (;;) {
    ui::RunMenu(menu);
    if (menu.chosen == newDataItem) return true;
    if (menu.chosen == quitItem) return false;
    other();
  }
}

}  // namespace shell
