// DESCRIPTION: the layers below the programs back to their initial values.
#include "screen/shell/reset_layers.h"

#include "platform/graph.h"
#include "platform/services.h"
#include "screen/reset.h"

namespace shell {

void ResetLayers() {
  platform::ResetGraph();
  platform::ResetServices();
  screen::ResetScreenLibrary();
}

}  // namespace shell
