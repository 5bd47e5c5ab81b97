// The layers below the programs back to their initial values: the graphics library, the
// machine services and the screen library. programs::ResetAll adds every program's reset.
#pragma once

namespace shell {
void ResetLayers();
}
