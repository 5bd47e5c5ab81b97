// The trajectories of a run as CSV, one row per time point of every projectile integrated:
// pass,projectile,i,t,x,y,vx,vy,ax,ay, the values as %.17g of their exact value. Written by the
// replay tool and by the program in its window (--trajectories), row for row the same.
#pragma once

#include <string>

#include "platform/file_writer.h"

namespace sim {

// The first line of the file, with its line end.
inline constexpr const char* kTrajectoryCsvHeader = "pass,projectile,i,t,x,y,vx,vy,ax,ay\n";

// The rows of the projectile just integrated (from the trajectory tables), each with its line
// end: points 1 to validPoints of pass `pass`, projectile `projectile`.
std::string TrajectoryCsvRows(int pass, int projectile, int validPoints);

// The trajectory CSV of a run, as both programs write it: the header, then each projectile's
// rows as it is integrated, through a platform::FileWriter (a temporary file beside the name).
// A beam counts once it is complete: the rows of a beam cut short by the program's end are
// taken back before the file is put at its name, so the file holds every completed beam and
// nothing else. One file at a time observes the program.
class TrajectoryCsvFile {
 public:
  explicit TrajectoryCsvFile(std::string path);  // the name is checked and the header written
  ~TrajectoryCsvFile();                          // stops observing; discards unless committed
  TrajectoryCsvFile(const TrajectoryCsvFile&) = delete;
  TrajectoryCsvFile& operator=(const TrajectoryCsvFile&) = delete;

  bool Ok() const { return out_.Ok(); }
  const std::string& Error() const { return out_.Error(); }  // "cannot write PATH: REASON"
  const std::string& Path() const { return out_.Path(); }

  // Installs this file as the program's projectile and beam-end observer (sim/program.h); the
  // program's reset clears them, so this comes after it.
  void Observe();
  void StopObserving();

  // The completed beams at the name; false with Error() on a failure (the temporary file is
  // then removed). Stops observing.
  bool Commit();
  // Nothing at the name; the temporary file removed. Stops observing.
  void Discard();

 private:
  static void OnProjectile(int pass, int projectile, int validPoints);
  static void OnBeamEnd(int pass);

  platform::FileWriter out_;
};

}  // namespace sim
