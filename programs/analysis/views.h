// DESCRIPTION: the views of Scattering Analysis in the plot area right of the form: theta (or
// Theta) against b, the two cross-sections, the energy drift against b, the chosen path with
// its energy, the whole beam's paths; and the theta view as it fills during a measurement.
#pragma once

#include "analysis/analysis.h"

namespace analysis {

// The viewports of the plot area, defined once.
void DefineViewports();

// The view state.view of the current pass (and the kept one in grey where it has a place).
void DrawView();

// The theta view's frame for a measurement: the axes it will fill, the kept pass in grey.
void DrawMeasuringFrame();
// Projectile j of the current pass on that frame, as it is measured.
void PlotMeasured(int j);

// The caption of the kept pass and of the current one where both are shown: "#3 case 2 v=5
// dt=0.01", at most 24 characters.
struct PassCaption {
  char text[64];
  const char* c_str() const { return text; }
};
PassCaption PassName(const Pass& pass);

}  // namespace analysis
