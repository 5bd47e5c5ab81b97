// DESCRIPTION: the measurements of a run as CSV, one row a projectile:
// pass,projectile,b,theta,left,steps,energy,energy_drift. Numbers as the trajectory CSV writes
// them (%.17g of their exact value); left 1 or 0; energy and energy_drift empty where the
// projectile has no energy (cases 4 and 7, or no point of its path inside the square).
// Written by the replay tool and by the program in its window (--data), row for row the same.
#pragma once

#include <string>

#include "screen/shell/csv_recorder.h"

namespace analysis {

// The first line of the file, with its line end.
inline constexpr const char* kDataCsvHeader =
    "pass,projectile,b,theta,left,steps,energy,energy_drift\n";

// The rows of the pass just measured (results 1 to measured), each with its line end.
std::string DataCsvRows(int pass);

// Called after each pass's measurement with the context and the pass's number (from 1);
// nullptr: none. The program's reset clears it.
void SetPassObserver(void (*observer)(void* context, int pass), void* context = nullptr);

// The pass observer set to write each measured pass's rows into the recorder, a unit each;
// nullptr: cleared.
void AttachData(shell::RowSink* recorder);

// The measurement CSV of a run (--data), for a shell::CsvRecorder: the header, then the rows of
// each pass as it is measured; a pass counts once it is measured whole.
inline constexpr shell::DataFile kDataFile{
    "data",
    kDataCsvHeader,
    &AttachData,
    "the measurements of the analysis program",
    "passes",
    "write the analysis program's measurements",
    "one row a projectile of every measured pass (theta in degrees; left 1 or 0; steps the "
    "Runge-Kutta steps taken; energy, the energy at the first point inside the square, and "
    "energy_drift, the largest relative departure from it, empty where there is none), values "
    "with 17 significant digits of the exact value."};

}  // namespace analysis
