// DESCRIPTION: the tally program of the registry test: one field, its number shown on Enter.
#include "tally/tally.h"

#include "screen/forms/field_values.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/topbar.h"

namespace tally {

forms::InputScreen form;
int passes = 0;

namespace {

constexpr const char* const kTemplate[] = {R"t("Tally")t", R"t("Count =" 3+++)t"};

void SetUp() { shell::BuildLeftHalfForm(form, kTemplate, 2); }

// The form until Esc (the end) or Enter, whose count the top bar shows until a key.
bool RunPass() {
  plot::ClearGraphics();
  ui::ShowMessage("Enter: count, Esc: end");
  forms::RunInputScreen(form);
  if (forms::EscapePressed(form)) return false;
  ++passes;
  platform::Text80 counted("Counted ");
  counted += ui::RealToText(forms::FieldValue(form, 1), 1, 0).view();
  ui::ShowMessage(counted);
  ui::WaitKey();
  return true;
}

}  // namespace

int RunProgram() { return shell::RunProgram(nullptr, &SetUp, &RunPass); }

void ResetProgram() {
  form = forms::InputScreen{};
  passes = 0;
}

namespace {

constexpr const char* kParameterNames[] = {"count"};

}  // namespace

const shell::Program kProgram{
    .name = "tally",
    .run = &RunProgram,
    .reset = &ResetProgram,
    .title = "Tally",
    .params = kParameterNames,
    .help = "The form\nCount: Enter shows it on the top bar until a key is pressed; Esc ends.\n"};

}  // namespace tally
