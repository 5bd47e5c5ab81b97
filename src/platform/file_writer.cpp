// DESCRIPTION: writes files whole or not at all: a temporary file beside the final name, renamed
// over it only when complete; every failure one line with the system's reason.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/utf8.h"

namespace platform {
namespace {

// Temporary names differ between the writers of one process and between processes.
std::atomic<unsigned> temporaryCounter{0};

// The longest name a file in `folder` may have (NAME_MAX, 255 on the usual file systems).
std::size_t LongestName(const std::string& folder) {
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

std::string TemporaryPathFor(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string suffix =
      ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter.fetch_add(1));
  // A name near the limit is cut short, at the start of a character, so that the temporary
  // name fits where the final one does; the process and the counter keep it unique.
  const std::size_t longest = LongestName(folder);
  if (1 + name.size() + suffix.size() > longest) {
    std::size_t keep = longest > 1 + suffix.size() ? longest - 1 - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return folder + "." + name + suffix;
}

// ---- the table of the writers an ending must finish ----
//
// Every temporary file is in this table from before it is created until after it is at its
// name, so that an ending that cannot run the writers' destructors (a signal) can finish each
// one: remove it, or, once its commit has begun, put its checkpointed part at the name. A slot
// goes through these states, changed with atomics only, so that a signal handler may read them:
enum SlotState : int {
  kFree,          // no writer
  kCreating,      // the owner is filling the slot and creating the file (signals held off there)
  kOpen,          // the temporary file is being written: an ending removes it
  kCommitting,    // the commit has begun: the checkpointed part is final, an ending puts it at
                  // the name
  kRenaming,      // the owner is putting the file at its name and releasing the slot (signals
                  // held off there)
  kEnding,        // an ending is finishing the file
  kEndedWritten,  // an ending put the file at its name; the owner leaves it
  kEndedRemoved,  // an ending removed the file; the owner leaves it
};

constexpr int kSlots = 16;
constexpr std::size_t kSlotBytes = 2 * PATH_MAX + 2;
struct Slot {
  std::atomic<int> state{kFree};
  std::atomic<long> checkpoint{0};  // bytes of the file that are final (written out, kept)
  bool replace = true;              // WriteMode::kReplace
  std::size_t folderLength = 0;     // of the final name: the folder part, its slash included
  char names[kSlotBytes];           // the temporary name and the final one, each ended by a NUL
  const char* Temporary() const { return names; }
  const char* Final() const { return names + std::strlen(names) + 1; }
};
Slot slots[kSlots];

// Set by the first ending: no writer starts after it (the ending may have passed its slot).
std::atomic<bool> ending{false};

// Signals held off on this thread for the object's life: around the owner's two short steps
// (taking a slot and creating the file; putting the file at its name and releasing the slot),
// so that an ending never sees them half-done on this thread. An ending on another thread waits
// for them to end.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// The system's reason for an error, from a table that needs no memory: for a signal handler.
const char* SystemReason(int error) {
#if defined(__GLIBC__)
  const char* reason = ::strerrordesc_np(error);
  return reason != nullptr ? reason : "unknown error";
#else
  return std::strerror(error);
#endif
}

// Takes a free slot for a writer (state kCreating); -1 with *error set when none can be had.
int TakeSlot(const std::string& temporary, const std::string& final, WriteMode mode, int* error) {
  if (temporary.size() + final.size() + 2 > kSlotBytes) {
    *error = ENAMETOOLONG;
    return -1;
  }
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kCreating)) continue;
    // An ending that began before the slot was taken may have passed it by.
    if (ending.load()) {
      slots[i].state.store(kFree);
      *error = EINTR;
      return -1;
    }
    Slot& slot = slots[i];
    std::memcpy(slot.names, temporary.c_str(), temporary.size() + 1);
    std::memcpy(slot.names + temporary.size() + 1, final.c_str(), final.size() + 1);
    const auto slash = final.rfind('/');
    slot.folderLength = slash == std::string::npos ? 0 : slash + 1;
    slot.replace = mode == WriteMode::kReplace;
    slot.checkpoint.store(0);
    return i;
  }
  *error = EMFILE;  // more writers at once than the table holds
  return -1;
}

// Moves a slot from `from` to `to` unless an ending has taken it; false when one has.
bool MoveSlot(int slot, int from, int to) {
  return slots[slot].state.compare_exchange_strong(from, to);
}

// An ending has taken the slot (it removes the file, or puts it at its name).
bool EndingHasTaken(int slot) {
  if (slot < 0) return false;
  const int state = slots[slot].state.load();
  return state == kEnding || state == kEndedWritten || state == kEndedRemoved;
}

// A temporary file whose folder was moved away (renamed) is still somewhere: found through the
// descriptor, where the system tells its present name, and removed.
void RemoveMovedTemporaryFile(int fd, const struct stat& open) {
#if defined(__linux__)
  char link[64], where[PATH_MAX + 1];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, where, PATH_MAX);
  if (n <= 0) return;
  where[n] = '\0';
  struct stat there {};
  if (::stat(where, &there) == 0 && there.st_dev == open.st_dev && there.st_ino == open.st_ino)
    ::unlink(where);
#else
  (void)fd;
  (void)open;
#endif
}

// Drops what the stream holds and has not written out.
void DropUnwritten(std::FILE* file) { __fpurge(file); }

// Waits while an owner's short step or another ending is under way on another thread: both
// end without this thread.
int SettledState(const Slot& slot) {
  for (;;) {
    const int state = slot.state.load();
    if (state != kCreating && state != kRenaming && state != kEnding) return state;
  }
}

// write(2) of the whole text; for a signal handler.
void WriteAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, text, size);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Why a final name cannot take a new file: 0 when it can (nothing there, or a regular file that
// may be replaced), otherwise the errno, with *reason the words to show. Only system calls and
// static texts: for a signal handler too.
int FinalNameProblem(const char* path, bool replace, const char** reason) {
  struct stat info {};
  if (::lstat(path, &info) != 0) {
    if (errno == ENOENT) return 0;
    *reason = SystemReason(errno);
    return errno;
  }
  if (S_ISDIR(info.st_mode)) {
    *reason = SystemReason(EISDIR);
    return EISDIR;
  }
  // A symbolic link is not followed: the new file would replace the link, not what it names.
  if (S_ISLNK(info.st_mode)) {
    struct stat target {};
    if (::stat(path, &target) == 0 && S_ISDIR(target.st_mode)) {
      *reason = SystemReason(EISDIR);
      return EISDIR;
    }
    *reason = "not a regular file (a symbolic link)";
    return EINVAL;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    return EINVAL;
  }
  if (!replace) {
    *reason = SystemReason(EEXIST);
    return EEXIST;
  }
  // The rename would ignore the file's mode; the shell's `>` does not, and neither does this.
  if (::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) {
    *reason = SystemReason(errno);
    return errno;
  }
  return 0;
}

// Puts the complete temporary file at the final name in one step: 0, or the errno. Replacing
// renames over the name; the no-overwrite mode never replaces a name, even one taken since the
// check: an atomic rename that refuses to replace, or where the file system lacks it, a hard
// link (which also refuses). System calls only: for a signal handler too.
int PutAtName(const char* temporary, const char* final, bool replace) {
  if (replace) return ::rename(temporary, final) == 0 ? 0 : errno;
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, final, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  // (no such rename here, WebAssembly say: the hard link)
  if (::link(temporary, final) != 0) return errno;
  ::unlink(temporary);
  return 0;
}

// Syncs the folder of `final` (its first folderLength bytes; the current folder for 0), so that
// a rename in it outlasts a power cut: 0, or EIO where the disk failed. A folder this process
// cannot open, or a file system that cannot sync one, has nothing it can sync.
int SyncFolder(const char* final, std::size_t folderLength) {
  char folder[PATH_MAX + 1] = ".";
  if (folderLength > 0 && folderLength <= PATH_MAX) {
    std::memcpy(folder, final, folderLength);
    folder[folderLength] = '\0';
  }
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int synced = ::fsync(fd) == 0 || errno != EIO ? 0 : EIO;
  ::close(fd);
  return synced;
}

// What an ending does for a writer whose commit had begun: the checkpointed part of the
// temporary file, which is written out already, put at its name as the commit would. 0, or
// the errno, with *reason the words, of what failed (the temporary file is then removed).
int FinishCommit(const Slot& slot, const char** reason) {
  // By name, whatever the file's mode (a replaced file's, which it keeps); a system call.
  int error = ::truncate(slot.Temporary(), slot.checkpoint.load()) == 0 ? 0 : errno;
  if (error == 0) {
    const int fd = ::open(slot.Temporary(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) error = errno;
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (fd >= 0) ::close(fd);
  }
  if (error == 0)
    error = FinalNameProblem(slot.Final(), slot.replace, reason);
  else
    *reason = SystemReason(error);
  if (error == 0) {
    error = PutAtName(slot.Temporary(), slot.Final(), slot.replace);
    *reason = SystemReason(error);
  }
  if (error != 0) {
    ::unlink(slot.Temporary());
    return error;
  }
  SyncFolder(slot.Final(), slot.folderLength);
  return 0;
}

// One line "PROGRAM: FILE WHAT" on standard error, the name's control bytes escaped, made on
// the stack: for a signal handler.
void Say(const char* program, const char* file, const char* what, const char* reason) {
  char line[2 * PATH_MAX + 256];
  std::size_t at = 0;
  const auto put = [&](const char* text) {
    for (; *text != '\0' && at + 5 < sizeof line; ++text) {
      const unsigned char c = static_cast<unsigned char>(*text);
      if (c < 32 || c == 127) {
        constexpr char kHex[] = "0123456789abcdef";
        line[at++] = '\\';
        line[at++] = 'x';
        line[at++] = kHex[c >> 4];
        line[at++] = kHex[c & 15];
      } else {
        line[at++] = static_cast<char>(c);
      }
    }
  };
  put(program);
  put(": ");
  put(file);
  put(what);
  put(reason);
  line[at++] = '\n';
  WriteAll(STDERR_FILENO, line, at);
}

// Why a final name cannot take a new file, or "" when it can. Sets *errorNumber.
std::string CheckFinalName(const std::string& path, WriteMode mode, int* errorNumber) {
  const char* reason = "";
  *errorNumber = FinalNameProblem(path.c_str(), mode == WriteMode::kReplace, &reason);
  return *errorNumber == 0 ? std::string() : std::string(reason);
}

}  // namespace

std::string FinalNameRefusal(const std::string& path, WriteMode mode) {
  if (path.empty()) return SystemReason(ENOENT);
  if (path.back() == '/') return SystemReason(EISDIR);
  int errorNumber = 0;
  return CheckFinalName(path, mode, &errorNumber);
}

FileWriter::FileWriter(std::string path, WriteMode mode) : path_(std::move(path)), mode_(mode) {
  if (path_.empty()) {
    Fail(ENOENT);
    return;
  }
  if (path_.back() == '/') {
    Fail(EISDIR);
    return;
  }
  int why = 0;
  if (std::string reason = CheckFinalName(path_, mode_, &why); !reason.empty()) {
    Fail(why, reason);
    return;
  }
  tempPath_ = TemporaryPathFor(path_);
  const int fd = CreateTemporaryFile();
  if (fd < 0) return;
  // A replaced file keeps its permissions.
  struct stat old {};
  if (mode_ == WriteMode::kReplace && ::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd, old.st_mode & 07777);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int fdopenError = errno;
    ::close(fd);
    Fail(fdopenError);
  }
}

int FileWriter::CreateTemporaryFile() {
  int error = 0, fd = -1;
  {
    // Registered for removal before it exists, in one step with its creation.
    const SignalsHeld held;
    slot_ = TakeSlot(tempPath_, path_, mode_, &error);
    if (slot_ >= 0) {
      fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) {
        error = errno;
        slots[slot_].state.store(kFree);
        slot_ = -1;
      } else {
        slots[slot_].state.store(kOpen);
      }
    }
  }
  if (fd < 0) {
    tempPath_.clear();  // nothing was created
    Fail(error, error == EMFILE  ? "too many files being written at once"
                : error == EINTR ? "the program is ending"
                                 : "");
  }
  return fd;
}

FileWriter::~FileWriter() {
  if (!committed_) Discard();
}

void FileWriter::Discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    // Removed before the slot is given back: an ending in between removes it once more, which
    // does no harm; one that came first has removed it or put it at its name.
    if (!EndingHasTaken(slot_)) ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
  ReleaseSlot();
}

void FileWriter::ReleaseSlot() {
  if (slot_ < 0) return;
  // An ending that has taken the slot keeps it: the process is ending.
  if (!MoveSlot(slot_, kOpen, kFree)) MoveSlot(slot_, kCommitting, kFree);
  slot_ = -1;
}

bool FileWriter::Fail(int errorNumber, std::string_view reason) {
  if (error_.empty()) {
    errorNumber_ = errorNumber;
    reason_ = reason.empty() ? std::string(std::strerror(errorNumber)) : std::string(reason);
    error_ = "cannot write " + Escaped(path_) + ": " + reason_;
  }
  Discard();
  return false;
}

bool FileWriter::Write(const void* data, std::size_t size) {
  if (!Ok() || committed_) return false;
  if (size == 0) return true;
  errno = 0;
  if (std::fwrite(data, 1, size, file_) != size) return Fail(errno != 0 ? errno : EIO);
  return true;
}

bool FileWriter::Print(const char* format, ...) {
  if (!Ok() || committed_) return false;
  std::va_list args;
  va_start(args, format);
  errno = 0;
  const int written = std::vfprintf(file_, format, args);
  va_end(args);
  if (written < 0) return Fail(errno != 0 ? errno : EIO);
  return true;
}

bool FileWriter::Checkpoint() {
  if (!Ok() || committed_) return false;
  // Written out, so that an ending can keep it, and so that a full disk shows now.
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) return Fail(errno != 0 ? errno : EIO);
  if (!StillAtItsName()) return false;
  const long at = std::ftell(file_);
  if (at < 0) return Fail(errno);
  checkpoint_ = at;
  if (slot_ >= 0) slots[slot_].checkpoint.store(at);
  return true;
}

bool FileWriter::StillAtItsName() {
  // A temporary file removed under the writer (its folder deleted, say) takes bytes that no
  // name will ever show: that is a failure now, not at the commit.
  struct stat open {};
  struct stat named {};
  if (::fstat(::fileno(file_), &open) != 0) return Fail(errno);
  if (::stat(tempPath_.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
      open.st_ino == named.st_ino)
    return true;
  RemoveMovedTemporaryFile(::fileno(file_), open);
  return Fail(ENOENT);
}

bool FileWriter::Rewind() {
  if (!Ok() || committed_) return false;
  errno = 0;
  if (std::fflush(file_) != 0) return Fail(errno != 0 ? errno : EIO);
  if (::ftruncate(::fileno(file_), checkpoint_) != 0) return Fail(errno);
  if (std::fseek(file_, checkpoint_, SEEK_SET) != 0) return Fail(errno);
  return true;
}

bool FileWriter::Commit() {
  if (committed_) return true;
  return Checkpoint() && CommitAtCheckpoint();
}

bool FileWriter::CommitAtCheckpoint() {
  if (committed_) return true;
  if (!Ok()) return false;
  // From here on an ending (a signal) puts the checkpointed part at the name, as this does.
  if (slot_ >= 0 && !MoveSlot(slot_, kOpen, kCommitting)) return Ended();
  // What follows the checkpoint is never written now, so that nothing is added to the file
  // once an ending may be putting it at its name; what of it was written out is cut off.
  DropUnwritten(file_);
  errno = 0;
  if (::ftruncate(::fileno(file_), checkpoint_) != 0) return Fail(errno);
  // The data reach the disk before the name points at them; a file system that cannot sync
  // (EINVAL) has nothing to sync.
  if (::fsync(::fileno(file_)) != 0 && errno != EINVAL) return Fail(errno);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) return Fail(errno != 0 ? errno : EIO);

  // Something other than a regular file may have appeared at the name meanwhile.
  int why = 0;
  if (std::string reason = CheckFinalName(path_, mode_, &why); !reason.empty())
    return Fail(why, reason);
  if (const int error = RenameAndRelease(); error != 0) return error < 0 ? Ended() : Fail(error);
  tempPath_.clear();
  committed_ = true;
  // The rename outlasts a power cut once the folder is synced.
  const auto slash = path_.rfind('/');
  const std::size_t folderLength = slash == std::string::npos ? 0 : slash + 1;
  if (const int error = SyncFolder(path_.c_str(), folderLength); error != 0) {
    errorNumber_ = error;
    reason_ = std::strerror(error);
    error_ = "cannot sync the folder of " + Escaped(path_) + ": " + reason_;
    return false;
  }
  return true;
}

int FileWriter::RenameAndRelease() {
  const SignalsHeld held;
  if (slot_ >= 0 && !MoveSlot(slot_, kCommitting, kRenaming)) return -1;
  const int error = PutAtName(tempPath_.c_str(), path_.c_str(), mode_ == WriteMode::kReplace);
  if (slot_ >= 0) slots[slot_].state.store(error == 0 ? kFree : kCommitting);
  if (error == 0) slot_ = -1;
  return error;
}

bool FileWriter::Ended() {
  // An ending on another thread has taken the file; it says what became of it.
  const int state = SettledState(slots[slot_]);
  tempPath_.clear();  // the ending's now
  slot_ = -1;
  if (state == kEndedWritten) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    committed_ = true;
    return true;
  }
  return Fail(EINTR, "the program is ending");
}

void DiscardTemporaryFilesNow(const char* program, const char* reason) {
  // Not interrupted by another ending on this thread; errno as it was for the code interrupted.
  const SignalsHeld held;
  const int savedErrno = errno;
  ending.store(true);
  for (Slot& slot : slots) {
    for (;;) {
      const int state = SettledState(slot);
      if (state == kOpen) {
        int expected = kOpen;
        if (!slot.state.compare_exchange_strong(expected, kEnding)) continue;
        ::unlink(slot.Temporary());
        Say(program, slot.Final(), " not written: ", reason);
        slot.state.store(kEndedRemoved);
      } else if (state == kCommitting) {
        int expected = kCommitting;
        if (!slot.state.compare_exchange_strong(expected, kEnding)) continue;
        const char* why = "";
        if (FinishCommit(slot, &why) == 0) {
          Say(program, slot.Final(), " written, then ", reason);
          slot.state.store(kEndedWritten);
        } else {
          Say(program, slot.Final(), " not written: ", why);
          slot.state.store(kEndedRemoved);
        }
      }
      break;  // free, or ended
    }
  }
  errno = savedErrno;
}

void HoldStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

bool StandardOutputWritten(const char* program) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
               std::strerror(errno != 0 ? errno : EIO));
  return false;
}

std::string Escaped(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8SequenceAt(text, i);
    const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c == '\\') {
      shown += "\\\\";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (n == 0 || c1 || c < 32 || c == 127) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
      if (c1) {  // both bytes of the control
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i + 1]));
        shown += hex;
        i += 2;
        continue;
      }
    } else {
      shown.append(text.substr(i, n));
      i += n;
      continue;
    }
    ++i;
  }
  return shown;
}

bool WriteWholeFile(const std::string& path, std::string_view contents, WriteMode mode,
                    std::string* error) {
  FileWriter out(path, mode);
  out.Write(contents);
  if (out.Commit()) return true;
  if (error != nullptr) *error = out.Error();
  return false;
}

}  // namespace platform
