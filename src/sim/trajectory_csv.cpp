// DESCRIPTION: the rows of the trajectory CSV, shared by the replay tool and the window.
#include "sim/trajectory_csv.h"

#include <algorithm>
#include <cstdio>

#include "sim/program.h"
#include "sim/state.h"

namespace sim {

// Formats the trajectory tables as CSV rows and streams them, one projectile at a time, into a
// FileWriter. The program's observers are plain function pointers, so the static callbacks find
// their object through one file-wide pointer, and a later Observe takes over from an earlier one.
// Each completed beam sets a checkpoint, to which Commit rewinds.
std::string TrajectoryCsvRows(int pass, int projectile, int validPoints) {
  std::string rows;
  char line[320];
  const int last = std::min(validPoints, DataVector::kSize);
  for (int i = 1; i <= last; ++i) {
    const int n =
        std::snprintf(line, sizeof line, "%d,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                      pass, projectile, i, tData[i].value(), xData[i].value(), yData[i].value(),
                      vxData[i].value(), vyData[i].value(), axData[i].value(), ayData[i].value());
    // snprintf returns the length it wanted, or a negative number on an error; clamping to 0 to
    // 319 keeps append inside the buffer.
    rows.append(line,
                static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
  }
  return rows;
}

namespace {
TrajectoryCsvFile* observing = nullptr;
}  // namespace

TrajectoryCsvFile::TrajectoryCsvFile(std::string path) : out_(std::move(path)) {
  out_.Write(kTrajectoryCsvHeader);
  // With the header checkpointed, a rewind before the first beam is complete still keeps it.
  out_.Checkpoint();
}

TrajectoryCsvFile::~TrajectoryCsvFile() { StopObserving(); }

void TrajectoryCsvFile::Observe() {
  observing = this;
  SetProjectileObserver(&OnProjectile);
  SetBeamEndObserver(&OnBeamEnd);
}

void TrajectoryCsvFile::StopObserving() {
  // Another file may have taken over since; its observers must stay installed.
  if (observing != this) return;
  observing = nullptr;
  SetProjectileObserver(nullptr);
  SetBeamEndObserver(nullptr);
}

void TrajectoryCsvFile::OnProjectile(int pass, int projectile, int validPoints) {
  if (observing != nullptr && observing->out_.Ok())
    observing->out_.Write(TrajectoryCsvRows(pass, projectile, validPoints));
}

void TrajectoryCsvFile::OnBeamEnd(int /*pass*/) {
  if (observing != nullptr) observing->out_.Checkpoint();
}

bool TrajectoryCsvFile::Commit() {
  StopObserving();
  out_.Rewind();  // a beam still in progress, cut short by the end, is not kept
  return out_.Commit();
}

void TrajectoryCsvFile::Discard() {
  StopObserving();
  out_.Discard();
}

}  // namespace sim
