// DESCRIPTION: the parameter screen of the scattering program: its 19 template lines, the
// InputPort beside the plot, and the reading of the eight fields into the parameters.
#include "scattering/parameter_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/real.h"
#include "scattering/state.h"
#include "screen/forms/field_values.h"
#include "screen/forms/screen_loop.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/topbar.h"

namespace scattering {

using platform::Real;

forms::InputScreen paramScreen;

// Lines 3, 7, 11, 14 and 17 are blank; 16 and 19 begin with 10 and 11 blanks. Each is padded
// with blanks to 42 characters when it is written into the template.
const char* const kParameterTemplate[kParameterLines] = {
    R"t("Z.O.R.V.I.K.")t",
    R"t("University of Velmoran")t",
    "",
    R"t("2D Scattering Program")t",
    R"t("SELECT case (1-7)" 1+)t",
    R"t("PARAMETERS")t",
    "",
    R"t("Mass of Projectile =   " 1++++ "kg")t",
    R"t("Number of Projectiles =" 5++++ "(2-20)")t",
    R"t("Time Increment,    dt =" 0.15+ "sec")t",
    "",
    R"t("INITIAL CONDITIONS")t",
    R"t("   (width of beam = +y0 to -y0)")t",
    "",
    R"t("Position: x0 =" -10++ "m (-10 to 10)")t",
    R"t(          "y0 =" 2++++ "m (-10 to 10)")t",
    "",
    R"t("Velocity:  vx =" 2+++++ "m/sec")t",
    R"t(           "vy =" 0+++++ "m/sec")t",
};

namespace {

constexpr const char* kPrompt = "Press <ENTER> to plot, <ESC> to quit";

}  // namespace

void BuildParameterScreen() {
  shell::BuildLeftHalfForm(paramScreen, kParameterTemplate, kParameterLines, kParameterLineLength);
}

std::int16_t NearestEven(Real value) {
  // Halves go to the even neighbour in the default rounding mode, which start-up sets.
  const platform::Extended n = platform::NearbyInt(value.wide());
  // Beyond 16 bits the count or case is held at the nearest end of the range: a field of
  // 1e30 projectiles asks for as many as the counter holds, not for a wrapped number.
  constexpr std::int16_t kLow = std::numeric_limits<std::int16_t>::min();
  constexpr std::int16_t kHigh = std::numeric_limits<std::int16_t>::max();
  if (n <= kLow) return kLow;
  if (n >= kHigh) return kHigh;
  return static_cast<std::int16_t>(static_cast<double>(n));
}

void ReadParameters() {
  ui::ShowMessage(kPrompt);
  forms::RunInputScreen(paramScreen);
  // Every field is read, in order, whatever key ended the screen: a bad field is reported
  // (and beeps) even on the way out with Esc.
  const Real caseValue = forms::FieldValue(paramScreen, 1);
  mass = forms::FieldValue(paramScreen, 2);
  const Real countValue = forms::FieldValue(paramScreen, 3);
  dt = forms::FieldValue(paramScreen, 4);
  x0 = forms::FieldValue(paramScreen, 5).value();
  y0 = forms::FieldValue(paramScreen, 6).value();
  vx0 = forms::FieldValue(paramScreen, 7).value();
  vy0 = forms::FieldValue(paramScreen, 8).value();
  caseNumber = NearestEven(caseValue);
  numProjectiles = NearestEven(countValue);
}

void ResetParameterScreen() { paramScreen = forms::InputScreen{}; }

}  // namespace scattering
