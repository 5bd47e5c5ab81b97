// Files written whole or not at all. Every file the programs write (pictures, trajectory tables)
// goes through FileWriter:
//   - the bytes go to a temporary file in the same folder as the final name;
//   - Commit flushes, checks, syncs and closes it, and only then puts it at the final name, in one
//     step (a rename), then syncs the folder, so a reader sees either the old file or the whole
//     new one, and a power cut after the commit keeps the new one;
//   - on any failure the temporary file is removed, and nothing that was at the final name before
//     is touched;
//   - a final name that is something other than a regular file (a folder, a device, a FIFO, a
//     symbolic link) is refused at once, before anything is opened, so a write never blocks,
//     never replaces a device node and never replaces a link with a file;
//   - a temporary file removed under the writer (its folder deleted) is a failure at the next
//     Checkpoint, as a full disk is;
//   - a signal cannot break this: every temporary file is in a table that an ending reads
//     (DiscardTemporaryFilesNow below) from before it is created until after it is at its name;
//   - a regular file the user may not write (mode 0444 for an ordinary user, say) is refused at
//     once with the system's reason, as the shell's `>` refuses it;
//   - the temporary name is ".NAME.tmp-PID-N", NAME cut short where the whole would pass the
//     file system's limit on a name, so every name the file system takes can be written;
//   - every failure reads as one line, "cannot write PATH: REASON", REASON being the system's
//     (strerror) where the system gave one, PATH as EscapedPath shows it (control bytes \x1b);
//   - on Windows the same: the file is written in binary, put at its name by MoveFileExW (over
//     the old file only when replacing), named wide from UTF-8; folders end at '\' too, and the
//     names Windows keeps for its devices (NUL, CON, COM1, ...) are refused as devices.
//
// Two modes: kReplace puts the new file over whatever regular file was at the name; kCreateNew
// never replaces anything: Commit fails with EEXIST ("File exists") when the name is taken, even
// when another process takes it between the start and the commit.
//
// Use:
//   platform::FileWriter out(path);
//   out.Print("a,b\n");  out.Write(bytes, n);  ...   // each false once anything failed
//   if (!out.Commit()) report(out.Error());           // Error(): the one line; ErrorNumber():
//   errno
// A writer destroyed without a successful Commit discards what it wrote.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

enum class WriteMode {
  kReplace,    // a regular file already at the name is replaced, when the new one is complete
  kCreateNew,  // the name must be free; an existing file is never replaced
};

class FileWriter {
 public:
  // Checks the final name and opens the temporary file. A failure here shows in Ok() and Error(),
  // and every later call does nothing.
  explicit FileWriter(std::string path, WriteMode mode = WriteMode::kReplace);
  ~FileWriter();  // discards the temporary file unless Commit succeeded
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Appends bytes; false once anything has failed (the first failure is kept).
  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  // Appends printf-formatted text; false once anything has failed.
  bool Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // A point to come back to: what is written until the next Checkpoint can be taken back with
  // Rewind (the rows of a beam that was cut short, say). The start of the file is the first.
  // What is written before it is written out (a full disk shows here) and is what an ending
  // keeps once the commit has begun.
  bool Checkpoint();
  // Takes back everything written since the last Checkpoint; false once anything has failed.
  bool Rewind();

  // Flushes, syncs and closes the temporary file and puts it at the final name. True only when
  // the whole file is there. Called once; a second call returns the first call's answer. Once
  // the commit has begun, an ending by a signal puts the file at its name too.
  bool Commit();
  // Commit of what was written up to the last Checkpoint: what follows it is taken back (a unit
  // of work cut short by the end). From the call on, an ending by a signal puts that part at
  // the name as this would.
  bool CommitAtCheckpoint();
  // Removes the temporary file without committing; what was at the final name stays.
  void Discard();

  bool Ok() const { return error_.empty(); }
  // "" or "cannot write PATH: REASON" (or, where all was written but the folder could not be
  // synced after the rename, "cannot sync the folder of PATH: REASON")
  const std::string& Error() const { return error_; }
  const std::string& Reason() const { return reason_; }  // REASON alone: "No space left on device"
  int ErrorNumber() const { return errorNumber_; }       // the errno of the failure, 0 if none
  const std::string& Path() const { return path_; }

 private:
  bool Fail(int errorNumber, std::string_view reason = {});
  int CreateTemporaryFile();  // registered, then created: its descriptor, or -1 (failed)
  void ReleaseSlot();
  bool StillAtItsName();   // the temporary file is still at its name; a failure otherwise
  int RenameAndRelease();  // 0, the errno, or -1 when an ending has taken the file
  bool Ended();            // what an ending on another thread made of the file

  std::string path_;
  std::string tempPath_;
  WriteMode mode_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  long checkpoint_ = 0;  // bytes of the file at the last Checkpoint
  int slot_ = -1;        // in the table of temporary files an ending removes
  std::string error_;
  std::string reason_;
  int errorNumber_ = 0;
};

// For an ending that cannot run the writers' destructors (a signal handler, before the process
// ends): finishes every writer not yet committed, so that no temporary file is left behind and
// standard error says what became of each file:
//   - one still being written is removed: "PROGRAM: FILE not written: REASON", and FILE holds
//     what it held;
//   - one whose commit had begun is put at its name with its checkpointed part, as the commit
//     would: "PROGRAM: FILE written, then REASON" (where that fails, the temporary file is
//     removed: "PROGRAM: FILE not written: WHY");
//   - one already put at its name (or being put there, on another thread) counts as written,
//     and nothing is said.
// From the call on, no writer starts (each fails: "the program is ending"). Safe in a signal
// handler: system calls and atomics only, signals held off meanwhile, errno kept.
void DiscardTemporaryFilesNow(const char* program, const char* reason);

// Standard input, output and error, where one is closed, opened on /dev/null for reading only:
// a closed standard output stays one that cannot be written (EBADF), and no file the program
// opens takes its number (where what the program prints would go into that file). On Windows a
// windowed program started from a console writes to that console, and the three pass bytes as
// they are (platform/host_system.h). Called first thing in main.
void HoldStandardDescriptors();

// Standard output flushed: true when all that was printed to it is written; otherwise
// "PROGRAM: cannot write standard output: REASON" on standard error and false (a help or a
// version printed to a full or closed output is a failure, as any other output would be).
bool StandardOutputWritten(const char* program);

// `text` as a message shows a name or a value the user gave: control bytes, DEL, C1 controls
// and bytes of invalid UTF-8 as \xHH (a tab as \t), a backslash doubled; valid UTF-8 as it is.
std::string Escaped(std::string_view text);

// A file's name as a message shows it: as Escaped, but on Windows a backslash, which separates
// folders there, is shown as it is ("C:\Users\run.csv").
std::string EscapedPath(std::string_view path);

// Writes the whole of `contents` to `path` through a FileWriter. False, with the writer's one-line
// reason in *error, on any failure.
bool WriteWholeFile(const std::string& path, std::string_view contents,
                    WriteMode mode = WriteMode::kReplace, std::string* error = nullptr);

}  // namespace platform
