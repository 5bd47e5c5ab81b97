// DESCRIPTION: the rows of the trajectory CSV, shared by the replay tool and the window.
#include "scattering/trajectory_csv.h"

#include <algorithm>
#include <cstdio>

#include "scattering/observers.h"
#include "scattering/state.h"

namespace scattering {

// Points are numbered from 1, as in the tables. The rows come from the shared trajectory tables,
// so they must be taken before another projectile's integration overwrites them; OnProjectile does
// so while it is being notified.
std::string TrajectoryCsvRows(int pass, int projectile, int validPoints) {
  std::string rows;
  char line[320];
  // A validPoints of 0 or less gives an empty string.
  const int last = std::min(validPoints, DataVector::kSize);
  for (int i = 1; i <= last; ++i) {
    const int n =
        std::snprintf(line, sizeof line, "%d,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                      pass, projectile, i, tData[i].value(), xData[i].value(), yData[i].value(),
                      vxData[i].value(), vyData[i].value(), axData[i].value(), ayData[i].value());
    // snprintf returns the length it wanted, or a negative number on failure; the clamp keeps
    // append within the 319 characters line can hold.
    rows.append(line,
                static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
  }
  return rows;
}

namespace {

void OnProjectile(void* recorder, int pass, int projectile, int validPoints) {
  static_cast<shell::RowSink*>(recorder)->Append(TrajectoryCsvRows(pass, projectile, validPoints));
}

void OnBeamEnd(void* recorder, int /*pass*/) {
  static_cast<shell::RowSink*>(recorder)->Checkpoint();
}

}  // namespace

void AttachTrajectories(shell::RowSink* recorder) {
  // The recorder travels as the observers' untyped context, so it must outlive the observation;
  // pass nullptr before destroying it.
  SetProjectileObserver(recorder != nullptr ? &OnProjectile : nullptr, recorder);
  SetBeamEndObserver(recorder != nullptr ? &OnBeamEnd : nullptr, recorder);
}

}  // namespace scattering
