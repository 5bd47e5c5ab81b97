// What the tally program's session shows beyond its log and golden picture: the top bar counts
// what was typed over the field's 3.
#include <string>

#include "e2e/session.h"
#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "screen/plot/graphics.h"
#include "screen/shell/reset_layers.h"
#include "screen/ui/topbar.h"

namespace e2e {
namespace {

// The top bar of a fresh screen that shows this message, as the program draws it.
platform::Framebuffer BarShowing(const char* message) {
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  shell::ResetLayers();
  plot::OpenGraphics();
  ui::ShowMessage(message);
  platform::Framebuffer screen = platform::Screen();
  platform::SetBackend(nullptr);
  return screen;
}

const Registration kChecks{
    "tally",
    {{
        {"counted",
         [](const Replayed& run) {
           const platform::Framebuffer counted = run.Snap("counted.png");
           EXPECT_EQ(Difference(counted, BarShowing("Counted 7"), 0, 20), "same")
               << "the 7 typed over the field's 3 is counted";
           EXPECT_NE(Difference(counted, BarShowing("Counted 3"), 0, 20), "same");
         }},
    }}};

}  // namespace
}  // namespace e2e
