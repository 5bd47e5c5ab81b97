// DESCRIPTION: puts the screen library's module-wide state back to its initial values.
#include "screen/reset.h"

#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/forms/screen_template.h"
#include "screen/plot/axes.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace screen {

void ResetScreenLibrary() {
  // Each module of the library adds its reset here.
  plot::ResetViewports();
  plot::ResetAxes();
  plot::ResetPlotting();
  ui::ResetMenu();
  ui::ResetSettings();
  ui::ResetBanner();
  ui::ResetSlips();
  forms::ResetScreenTemplate();
  forms::ResetInputPort();
  forms::ResetScreenLoop();
}

}  // namespace screen
