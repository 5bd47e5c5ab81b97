// DESCRIPTION: the two CSV files of a run, written by the replay tool and by the program in its
// window, row for row the same; numbers as the trajectory CSV writes them (%.17g of their
// exact value).
//
// --data, one row a projectile of every pass, written as it is measured:
//   pass,projectile,b,theta,left,steps,energy,energy_drift,deflection,theta_error,trusted,
//   case,mass,speed,dt
// theta empty where the projectile did not leave; left 1 or 0; steps those of the dt run;
// energy (E0) and energy_drift (the largest |E - E0| over 1/2 m v^2) empty where the
// projectile has none (cases 4 and 7, fewer than two points inside the square); deflection
// (Theta, the angle the velocity turned through) empty where it did not leave; theta_error
// (the error estimate, degrees) and trusted (1 or 0) empty with the check off (theta_error
// also where a run did not leave); the pass's set-up in the last four.
//
// --bins, one row a bin of every pass, written once the pass is measured (or stopped):
//   pass,theta_low,theta_high,count,dsigma_dtheta,error,dsigma_domega,rutherford,
//   rutherford_curve
// theta in degrees; count the points counted in the bin; error dsigma_dtheta / sqrt(count),
// empty for an empty bin; rutherford and rutherford_curve empty but for case 2 (the curve's
// also where the bin lies outside the |theta| the beam reaches).
#pragma once

#include <string>

#include "analysis/analysis.h"
#include "screen/shell/csv_recorder.h"

namespace analysis {

// The first lines of the files, with their line ends.
inline constexpr const char* kDataCsvHeader =
    "pass,projectile,b,theta,left,steps,energy,energy_drift,deflection,theta_error,trusted,"
    "case,mass,speed,dt\n";
inline constexpr const char* kBinsCsvHeader =
    "pass,theta_low,theta_high,count,dsigma_dtheta,error,dsigma_domega,rutherford,"
    "rutherford_curve\n";

// The row of projectile j of a pass, and the rows of its bins, each with its line end.
std::string DataCsvRow(const Pass& pass, int j);
std::string BinsCsvRows(const Pass& pass, const Bins& bins);

// Called after each projectile of a pass is measured (with the pass and the projectile's
// number), and once a pass is measured or stopped (with its bins); nullptr: none. The
// program's reset clears both.
void SetRowObserver(void (*observer)(void* context, const Pass& pass, int j), void* context);
void SetPassObserver(void (*observer)(void* context, const Pass& pass, const Bins& bins),
                     void* context);

// The observers set to write each projectile's row, and each pass's bins, into the recorder,
// a unit each; nullptr: cleared.
void AttachData(shell::RowSink* recorder);
void AttachBins(shell::RowSink* recorder);

// The measurement CSV of a run (--data), for a shell::CsvRecorder: the header, then the row of
// each projectile as it is measured.
inline constexpr shell::DataFile kDataFile{
    "data",
    kDataCsvHeader,
    &AttachData,
    "the measurements of the analysis program",
    "measured projectiles",
    "write the analysis program's measurements, a row a projectile",
    "one row a projectile of every measured pass (theta in degrees, empty where it did not "
    "leave; left 1 or 0; steps the Runge-Kutta steps of the dt run; energy and energy_drift, "
    "the largest |E - E0| over 1/2 m v^2, empty where there is none; deflection, the angle the "
    "velocity turned through; theta_error and trusted, empty with the check off; the pass's "
    "set-up in the last four), values with 17 significant digits of the exact value."};

// The cross-sections of a run (--bins): the header, then the bins of each pass.
inline constexpr shell::DataFile kBinsFile{
    "bins",
    kBinsCsvHeader,
    &AttachBins,
    "the cross-sections of the analysis program",
    "passes",
    "write the analysis program's cross-sections, a row a bin of every pass",
    "one row a bin of every pass, written once the pass is measured or stopped (theta in "
    "degrees; count the points counted in the bin; error dsigma_dtheta / sqrt(count), empty "
    "for an empty bin; rutherford and rutherford_curve empty but for case 2)."};

}  // namespace analysis
