// DESCRIPTION: the rows of the measurement CSV, shared by the replay tool and the window.
#include "analysis/data_csv.h"

#include <algorithm>
#include <cstdio>

#include "analysis/analysis.h"

namespace analysis {

std::string DataCsvRows(int pass) {
  std::string rows;
  char line[256];
  for (int j = 1; j <= state.measured; ++j) {
    const Result& r = state.results[static_cast<std::size_t>(j)];
    int n = 0;
    if (r.hasEnergy) {
      n = std::snprintf(line, sizeof line, "%d,%d,%.17g,%.17g,%d,%ld,%.17g,%.17g\n", pass, j,
                        r.b.value(), r.theta.value(), r.left ? 1 : 0, r.steps, r.energy.value(),
                        r.drift.value());
    } else {
      n = std::snprintf(line, sizeof line, "%d,%d,%.17g,%.17g,%d,%ld,,\n", pass, j, r.b.value(),
                        r.theta.value(), r.left ? 1 : 0, r.steps);
    }
    rows.append(line,
                static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
  }
  return rows;
}

namespace {

void OnPass(void* recorder, int pass) {
  auto* csv = static_cast<shell::RowSink*>(recorder);
  if (!csv->Ok()) return;
  csv->Append(DataCsvRows(pass));
  csv->Checkpoint();
}

}  // namespace

void AttachData(shell::RowSink* recorder) {
  SetPassObserver(recorder != nullptr ? &OnPass : nullptr, recorder);
}

}  // namespace analysis
