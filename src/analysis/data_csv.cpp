// DESCRIPTION: the rows of the measurement CSV, shared by the replay tool and the window.
#include "analysis/data_csv.h"

#include <algorithm>
#include <cstdio>

#include "analysis/analysis.h"

namespace analysis {

namespace {
// Turns each measured pass into CSV rows and writes them as the program runs. Observe registers
// the static OnPass, which finds its file through this pointer; Commit, Discard and the destructor
// detach it again.
DataCsvFile* observing = nullptr;
}  // namespace

std::string DataCsvRows(int pass) {
  std::string rows;
  char line[256];
  for (int j = 1; j <= measured; ++j) {
    const Result& r = results[static_cast<std::size_t>(j)];
    int n = 0;
    // Without an energy the last two columns stay empty, but their commas keep eight columns in
    // the row.
    if (r.hasEnergy) {
      n = std::snprintf(line, sizeof line, "%d,%d,%.17g,%.17g,%d,%ld,%.17g,%.17g\n", pass, j,
                        r.b.value(), r.theta.value(), r.left ? 1 : 0, r.steps, r.energy.value(),
                        r.drift.value());
    } else {
      n = std::snprintf(line, sizeof line, "%d,%d,%.17g,%.17g,%d,%ld,,\n", pass, j, r.b.value(),
                        r.theta.value(), r.left ? 1 : 0, r.steps);
    }
    // snprintf returns the length it wanted, or a negative number on failure; the clamp keeps the
    // append between 0 and 255 characters.
    rows.append(line,
                static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
  }
  return rows;
}

DataCsvFile::DataCsvFile(std::string path) : out_(std::move(path)) {
  out_.Write(kDataCsvHeader);
  out_.Checkpoint();
}

DataCsvFile::~DataCsvFile() { StopObserving(); }

void DataCsvFile::Observe() {
  observing = this;
  SetPassObserver(&OnPass);
}

void DataCsvFile::StopObserving() {
  // A file that is not the current observer must not detach the one that is.
  if (observing != this) return;
  observing = nullptr;
  SetPassObserver(nullptr);
}

void DataCsvFile::OnPass(int pass) {
  // After a failed write, later passes are skipped.
  if (observing == nullptr || !observing->out_.Ok()) return;
  observing->out_.Write(DataCsvRows(pass));
  observing->out_.Checkpoint();
}

bool DataCsvFile::Commit() {
  StopObserving();
  out_.Rewind();
  return out_.Commit();
}

void DataCsvFile::Discard() {
  StopObserving();
  out_.Discard();
}

}  // namespace analysis
