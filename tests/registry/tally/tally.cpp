// DESCRIPTION: the tally program of the registry test: one field, its number shown on Enter.
#include "tally/tally.h"

#include "platform/real.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
#include "screen/ui/topbar.h"

namespace tally {

forms::InputScreen form;
int passes = 0;

namespace {

using platform::Real;

Real Ratio(int numerator, int denominator) {
  return Real::FromInt(numerator) / Real::FromInt(denominator);
}

}  // namespace

int RunProgram() {
  try {
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    forms::DefineInputPort(Real::FromInt(0), Ratio(1, 2), Ratio(1, 10), Ratio(9, 10));
    forms::ScreenTemplate[1] = R"t("Tally")t";
    forms::ScreenTemplate[2] = R"t("Count =" 3+++)t";
    forms::ParseInputScreen(form, 2);
    for (;;) {
      plot::ClearGraphics();
      ui::ShowMessage("Enter: count, Esc: end");
      forms::RunInputScreen(form);
      if (forms::EscapePressed(form)) break;
      ++passes;
      platform::Text80 counted("Counted ");
      counted += ui::RealToText(forms::FieldValue(form, 1), 1, 0).view();
      ui::ShowMessage(counted);
      ui::WaitKey();
    }
    plot::CloseGraphics();
    platform::Halt(0);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
}

void ResetProgram() {
  form = forms::InputScreen{};
  passes = 0;
}

const shell::Program kProgram{
    .name = "tally", .run = &RunProgram, .reset = &ResetProgram, .title = "Tally"};

}  // namespace tally
