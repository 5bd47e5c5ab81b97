// A CSV file that a program's run fills as it goes: the header first, then the rows of each
// completed unit of work (a beam, a measured pass), through a platform::FileWriter (a
// temporary file beside the name), put at its name by Commit. Rows written after the last
// checkpoint (a unit cut short by the program's end) are taken back before the file is put at
// its name, so it holds every completed unit and nothing else.
//
// The recorder does not know the program: it is handed an attach function, which installs the
// program's observers with the recorder as their context (and removes them for nullptr).
//
// When the file can no longer be written (a full disk, its folder removed), the recorder says
// so at once through the host's failure hook, at the end of the unit at the latest; the rows
// that come after are dropped, and Commit reports the same failure.
#pragma once

#include <functional>
#include <string>

#include "platform/file_writer.h"

namespace shell {

// Where a program's observers put the rows of its run: a recorder's file, or the page's
// memory for Save data. Through this, what links a program's descriptor without writing files
// (the page) does not bring in the file writer.
class RowSink {
 public:
  virtual bool Ok() const = 0;                       // rows are still taken
  virtual void Append(const std::string& rows) = 0;  // rows (each with its line end) of a unit
  virtual void Checkpoint() = 0;                     // the unit in progress is complete

 protected:
  ~RowSink() = default;
};

// The CSV a program can write of its run (the scattering program's --trajectories, the
// analysis's --data): the option that asks for it, the file's first line, the function that
// installs the program's observers writing into a sink (nullptr: removes them), and what its
// units are called.
struct DataFile {
  const char* option;  // "trajectories": --trajectories FILE.csv
  const char* header;  // the CSV's first line, with its line end
  void (*attach)(RowSink* sink);
  const char* what;       // for the message to a program that has none: "the projectiles of ..."
  const char* unit;       // what the rows come in, for the page's Save data: "projectiles"
  const char* help = "";  // the option's help: "write every beam of the run" (to FILE as CSV)
  // What the manual pages say of its rows after the header, in troff: "one row per time point
  // of every projectile, ..."; "" for nothing more.
  const char* manual = "";
};

class CsvRecorder final : public RowSink {
 public:
  // The name is checked and the file's header written.
  CsvRecorder(std::string path, const DataFile& file);
  ~CsvRecorder();  // stops observing; discards unless committed
  CsvRecorder(const CsvRecorder&) = delete;
  CsvRecorder& operator=(const CsvRecorder&) = delete;

  bool Ok() const override { return out_.Ok(); }
  const std::string& Error() const { return out_.Error(); }    // "cannot write PATH: REASON"
  const std::string& Reason() const { return out_.Reason(); }  // REASON alone
  const std::string& Path() const { return out_.Path(); }

  // Called once, as soon as a row or a unit's end cannot be written (Error() and Reason() then
  // say why); the host says it where the user looks (the window: its title and the terminal).
  void OnFailure(std::function<void(const CsvRecorder&)> hook) { onFailure_ = std::move(hook); }

  // Installs this recorder as the program's observer; the program's reset clears the
  // observers, so this comes after it.
  void Observe();
  void StopObserving();

  // For the observers: rows (each with its line end) of the unit in progress, and its end.
  void Append(const std::string& rows) override;
  void Checkpoint() override;

  // The completed units at the name; false with Error() on a failure (the temporary file is
  // then removed). Stops observing. From the call on, an ending by a signal (a second Ctrl+C)
  // puts the completed units at the name too.
  bool Commit();
  // Nothing at the name; the temporary file removed. Stops observing.
  void Discard();

 private:
  void SayIfFailed();  // after a write begun while all was well: the hook, if it failed

  platform::FileWriter out_;
  void (*attach_)(RowSink* sink);
  bool observing_ = false;
  std::function<void(const CsvRecorder&)> onFailure_;
};

}  // namespace shell
