// DESCRIPTION: the rows of the measurement and the cross-section CSVs, shared by the replay
// tool, the program in its window and the page.
#include "analysis/data_csv.h"

#include <algorithm>
#include <cstdio>

#include "platform/real_math.h"

namespace analysis {

namespace {

// A number as %.17g of its exact value, or nothing.
struct Number {
  // The longest %.17g text of a double, such as -1.2345678901234567e-308, takes 24 characters and
  // the terminator, so 32 hold any value.
  char text[32];
  Number() { text[0] = '\0'; }
  explicit Number(Real value) { std::snprintf(text, sizeof text, "%.17g", value.value()); }
};

// A missing value becomes empty text, which leaves the field blank between its commas, so that a
// reader can tell it from a measured 0.
Number Optional(bool has, Real value) { return has ? Number(value) : Number(); }

const char* Flag(bool checked, bool on) {
  if (!checked) return "";
  return on ? "1" : "0";
}

// snprintf returns the length the whole line would need, or a negative number on failure; the
// clamp keeps the append within the callers' 512-byte buffers, whose size the 511 must follow.
void Append(std::string& rows, const char* line, int n) {
  rows.append(line, static_cast<std::size_t>(std::clamp(n, 0, 511)));
}

}  // namespace

std::string DataCsvRow(const Pass& pass, int j) {
  const Result& r = pass.results[static_cast<std::size_t>(j)];
  const Parameters& p = pass.parameters;
  char line[512];
  // The Number temporaries live until the end of this full expression, so their text pointers hold
  // through the call. The order of the arguments must match kDataCsvHeader.
  const int n =
      std::snprintf(line, sizeof line, "%d,%d,%s,%s,%d,%ld,%s,%s,%s,%s,%s,%d,%s,%s,%s\n",
                    pass.number, j, Number(r.b).text, Optional(r.left, r.theta).text,
                    r.left ? 1 : 0, r.steps, Optional(r.hasEnergy, r.energy).text,
                    Optional(r.hasDrift, r.drift).text, Optional(r.left, r.deflection).text,
                    Optional(r.hasError, r.error).text, Flag(p.check, r.trust == Trust::kTrusted),
                    p.caseNumber, Number(p.mass).text, Number(p.speed).text, Number(p.dt).text);
  std::string row;
  Append(row, line, n);
  return row;
}

std::string BinsCsvRows(const Pass& pass, const Bins& bins) {
  std::string rows;
  char line[512];
  for (int k = 0; k < bins.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const int count = bins.counts[i];
    Number error;
    // The relative error of a count is 1 / sqrt(count): 25 points give a fifth of the value. An
    // empty bin keeps the blank text and avoids dividing by zero.
    if (count > 0) error = Number(bins.dsigmaDtheta[i] / platform::Sqrt(Real::FromInt(count)));
    const int n = std::snprintf(line, sizeof line, "%d,%s,%s,%d,%s,%s,%s,%s,%s\n", pass.number,
                                Number(BinLow(bins, k)).text, Number(BinHigh(bins, k)).text, count,
                                Number(bins.dsigmaDtheta[i]).text, error.text,
                                Number(bins.dsigmaDomega[i]).text,
                                Optional(bins.rutherford, bins.rutherfordBins[i]).text,
                                Optional(bins.curveReached[i], bins.rutherfordCurve[i]).text);
    Append(rows, line, n);
  }
  return rows;
}

namespace {

// The recorder must be the shell::RowSink that AttachData passed as context, since the cast is
// unchecked. Once it is no longer Ok, rows are dropped before they are formatted.
void OnProjectile(void* recorder, const Pass& pass, int j) {
  auto* csv = static_cast<shell::RowSink*>(recorder);
  if (!csv->Ok()) return;
  csv->Append(DataCsvRow(pass, j));
  csv->Checkpoint();
}

void OnPass(void* recorder, const Pass& pass, const Bins& bins) {
  auto* csv = static_cast<shell::RowSink*>(recorder);
  if (!csv->Ok()) return;
  csv->Append(BinsCsvRows(pass, bins));
  csv->Checkpoint();
}

}  // namespace

// The observer gets the bare pointer back on later calls, so the recorder must outlive its
// attachment.
void AttachData(shell::RowSink* recorder) {
  SetRowObserver(recorder != nullptr ? &OnProjectile : nullptr, recorder);
}

void AttachBins(shell::RowSink* recorder) {
  SetPassObserver(recorder != nullptr ? &OnPass : nullptr, recorder);
}

}  // namespace analysis
