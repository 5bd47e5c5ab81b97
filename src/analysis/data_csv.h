// DESCRIPTION: the measurements of a run as CSV, one row a projectile:
// pass,projectile,b,theta,left,steps,energy,energy_drift. Numbers as the trajectory CSV writes
// them (%.17g of their exact value); left 1 or 0; energy and energy_drift empty where the
// projectile has no energy (cases 4 and 7, or no point of its path inside the square).
// Written by the replay tool and by the program in its window (--data), row for row the same.
#pragma once

#include <string>

#include "platform/file_writer.h"

namespace analysis {

// The first line of the file, with its line end.
inline constexpr const char* kDataCsvHeader =
    "pass,projectile,b,theta,left,steps,energy,energy_drift\n";

// The rows of the pass just measured (results 1 to measured), each with its line end.
std::string DataCsvRows(int pass);

// Called after each pass's measurement with the pass's number (from 1); nullptr: none. The
// program's reset clears it.
void SetPassObserver(void (*observer)(int pass));

// The CSV of a run: the header, then the rows of each pass as it is measured, through a
// platform::FileWriter (a temporary file beside the name), put at its name by Commit. A pass
// counts once it is measured whole. One file at a time observes the program.
class DataCsvFile {
 public:
  explicit DataCsvFile(std::string path);  // the name is checked and the header written
  ~DataCsvFile();                          // stops observing; discards unless committed
  DataCsvFile(const DataCsvFile&) = delete;
  DataCsvFile& operator=(const DataCsvFile&) = delete;

  bool Ok() const { return out_.Ok(); }
  const std::string& Error() const { return out_.Error(); }  // "cannot write PATH: REASON"
  const std::string& Path() const { return out_.Path(); }

  // Installs this file as the program's pass observer; after the program's reset.
  void Observe();
  void StopObserving();
  // The measured passes at the name; false with Error() on a failure. Stops observing.
  bool Commit();
  // Nothing at the name; the temporary file removed. Stops observing.
  void Discard();

 private:
  static void OnPass(int pass);

  platform::FileWriter out_;
};

}  // namespace analysis
