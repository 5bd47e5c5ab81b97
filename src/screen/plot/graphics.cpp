// DESCRIPTION: OpenGraphics, CloseGraphics and ClearGraphics.
#include "screen/plot/graphics.h"

#include <string>

#include "platform/graph.h"
#include "platform/services.h"
#include "screen/forms/input_port.h"
#include "screen/plot/viewport.h"
#include "screen/ui/mouse.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"

namespace plot {

using platform::operator""_ext;

using platform::Real;

platform::Text80 GraphicsErrorMessage(std::int16_t code) {
  platform::Text80 message("Graphics Error: ");
  message += platform::GraphErrorMsg(code);
  return message;
}

void OpenGraphics() {
  ui::DisplaySettings& display = ui::Display;
  // A driver preset in the settings is used as it is, with the mode the settings hold.
  if (display.GraphDriver == 0) platform::DetectGraph(display.GraphDriver, display.GraphMode);
  ui::ApplyAdapterOverrides();
  if (!display.GraphicsOpen) {
    const std::string driverPath = platform::GetEnv("BGI");  // empty when not set
    const std::int16_t driverHanded = display.GraphDriver;
    platform::InitGraph(display.GraphDriver, display.GraphMode, driverPath);
    std::int16_t result = platform::GraphResult();
    // A failed detection leaves its error code as the driver number: that failure is the one
    // to report, not the library's refusal of the code as a driver.
    if (result != platform::grOk && driverHanded < 0) result = driverHanded;
    if (result != platform::grOk) {
      // The one failure reported in text mode: there is no graphics screen to show it on. The
      // machine's own reason follows on a second line, and the program ends with status 1: a
      // program that could not start has failed (it once ended with 0, as if it had run).
      platform::ConsoleWriteLine(GraphicsErrorMessage(result).view());
      if (const std::string detail = platform::GraphErrorDetail(); !detail.empty())
        platform::ConsoleWriteLine(detail);
      ui::WaitKey();
      platform::Halt(kGraphicsStartFailed);
    }
  }
  display.GraphicsOpen = true;
  forms::DefineInputPort(Real::FromInt(0), Real::FromInt(1), Real::FromInt(0), Real::FromInt(1));
  display.CurrentViewport = 0;
  DefineViewport(0, Real::Round(0.1_ext), Real::Round(0.9_ext), Real::Round(0.1_ext),
                 Real::Round(0.9_ext));
  display.CurrentScale = 0;  // plots scale themselves until a scale is selected
  ui::FullScreenPort();
  ClearGraphics();
  if (!ui::MouseReset()) display.MouseActive = false;
}

void CloseGraphics() {
  ClearGraphics();
  platform::RestoreCrtMode();
  ui::Display.GraphicsOpen = false;
}

void ClearGraphics() {
  platform::GraphDefaults();
  platform::ClearViewPort();
}

}  // namespace plot
