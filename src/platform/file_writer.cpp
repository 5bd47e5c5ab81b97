// DESCRIPTION: writes files whole or not at all: a temporary file beside the final name, renamed
// over it only when complete; every failure one line with the system's reason.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#include <stdio_ext.h>
#endif

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host_system.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// Temporary names differ between the writers of one process and between processes.
std::atomic<unsigned> temporaryCounter{0};

// ---- what the systems do differently, one small function each (POSIX, and Windows) ----

#ifdef _WIN32
// The programs' names are UTF-8 (their code page, packaging/windows/utf8.manifest); Windows'
// own calls take them wide. A name that is no UTF-8 is refused (EILSEQ), not changed.
bool WideName(const std::string& name, std::wstring& wide) {
  const int size = static_cast<int>(name.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (n <= 0 && size > 0) return false;
  wide.assign(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(), n);
  return true;
}

// The errno for a Windows error, as the C library gives it for its own calls.
int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NO_UNICODE_TRANSLATION:
      return EILSEQ;
    default:
      return EIO;
  }
}

// The file of `name` opened for `access`, shared with every other opener (the writer's own
// handle among them); INVALID_HANDLE_VALUE with errno set.
HANDLE OpenByName(const char* name, DWORD access) {
  std::wstring wide;
  if (!WideName(name, wide)) {
    errno = EILSEQ;
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE file =
      ::CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) errno = ErrnoFor(::GetLastError());
  return file;
}
#endif

// The longest name a file in `folder` may have (NAME_MAX, 255 on the usual file systems).
std::size_t LongestName(const std::string& folder) {
#ifdef _WIN32
  (void)folder;
  return 255;  // NTFS and FAT's long names: 255 characters, counted here as bytes
#else
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : 255;
#endif
}

// Where the file's own name starts in `path`: after its last folder separator (and on
// Windows after a drive's "C:", as in "C:run.csv"); 0 for a name with no folder.
std::size_t NameStart(const char* path) {
  const std::size_t size = std::strlen(path);
  for (std::size_t i = size; i > 0; --i)
    if (IsFolderSeparator(path[i - 1])) return i;
#ifdef _WIN32
  if (size >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) return 2;
#endif
  return 0;
}

// Creates the temporary file, which must not exist yet, for writing in binary (no line ends
// turned into CR LF); its descriptor, or -1 with errno set. On Windows it may be removed and
// renamed while open, and opened by an ending on another thread; its name is taken wide.
int CreateTemporary(const std::string& path) {
#ifdef _WIN32
  std::wstring wide;
  if (!WideName(path, wide)) {
    errno = EILSEQ;
    return -1;
  }
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = ErrnoFor(::GetLastError());
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(file);
    errno = EMFILE;
  }
  return fd;
#else
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

// A replaced file keeps its permissions (on Windows a new file takes its folder's).
void KeepPermissions(int fd, const std::string& replaced) {
#ifdef _WIN32
  (void)fd;
  (void)replaced;
#else
  struct stat old {};
  if (::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd, old.st_mode & 07777);
#endif
}

// The file's data on the disk (0), or an errno. A file system that cannot sync (EINVAL) has
// nothing to sync.
int SyncToDisk(int fd) {
#ifdef _WIN32
  if (::_commit(fd) != 0) return errno;
#else
  if (::fsync(fd) != 0 && errno != EINVAL) return errno;
#endif
  return 0;
}

// Cuts the open file to `size` bytes (0), or an errno.
int CutTo(int fd, long size) {
#ifdef _WIN32
  return ::_chsize_s(fd, size);
#else
  return ::ftruncate(fd, size) == 0 ? 0 : errno;
#endif
}

// Cuts the file of `name` to `size` bytes and syncs it (0), or an errno; by name, whatever
// the file's mode (a replaced file's, which it keeps). System calls only: for a signal
// handler too.
int CutAndSyncByName(const char* name, long size) {
#ifdef _WIN32
  const HANDLE file = OpenByName(name, GENERIC_WRITE);
  if (file == INVALID_HANDLE_VALUE) return errno;
  LARGE_INTEGER at;
  at.QuadPart = size;
  int error = 0;
  if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(file) ||
      !::FlushFileBuffers(file))
    error = ErrnoFor(::GetLastError());
  ::CloseHandle(file);
  return error;
#else
  if (::truncate(name, size) != 0) return errno;
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
#endif
}

// Removes a temporary file; safe in a signal handler (and on Windows while the file is open:
// it goes when its last handle is closed).
void RemoveTemporary(const char* path) {
#ifdef _WIN32
  wchar_t wide[2 * MAX_PATH];
  if (::MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 2 * MAX_PATH) > 0) ::DeleteFileW(wide);
#else
  ::unlink(path);
#endif
}

// A temporary file whose folder was moved away (renamed) is still somewhere: found through the
// descriptor, where the system tells its present name, and removed.
#ifndef _WIN32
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
#endif

// Whether the open file `fd` is still the file at `name` (a folder deleted or moved away
// leaves it nameless, or named elsewhere); where it is not and the system tells its present
// name (Linux), the file is removed there.
bool StillNamed(int fd, const std::string& name) {
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION open{}, named{};
  const HANDLE own = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (own == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(own, &open)) return false;
  // A file removed while open is gone once closed (its deletion pending until then).
  FILE_STANDARD_INFO standard{};
  if (::GetFileInformationByHandleEx(own, FileStandardInfo, &standard, sizeof standard) &&
      standard.DeletePending)
    return false;
  const HANDLE file = OpenByName(name.c_str(), 0);
  bool same = false;
  if (file != INVALID_HANDLE_VALUE) {
    same = ::GetFileInformationByHandle(file, &named) &&
           open.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
           open.nFileIndexHigh == named.nFileIndexHigh && open.nFileIndexLow == named.nFileIndexLow;
    ::CloseHandle(file);
  }
  return same;  // (Windows moves no folder in which a file is open)
#else
  struct stat open {};
  struct stat named {};
  if (::fstat(fd, &open) != 0) return false;
  if (::stat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
      open.st_ino == named.st_ino)
    return true;
  RemoveMovedTemporaryFile(fd, open);
  return false;
#endif
}

// Whether `path` names a device rather than a file: on Windows the names the system keeps for
// its devices in every folder ("NUL", "CON", "COM1", also with an extension, "nul.csv") and
// pipes, which the system opens as devices; on POSIX the name's lstat says so (not here).
bool NamesADevice(const char* path) {
#ifdef _WIN32
  std::wstring wide;
  if (!WideName(path, wide)) return false;
  // The system's full name of a device is \\.\NAME ("nul.csv" is \\.\nul), opened or not.
  std::wstring full(::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
  if (!full.empty() &&
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr) > 0 &&
      full.compare(0, 4, L"\\\\.\\") == 0)
    return true;
  const HANDLE file = OpenByName(path, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool device = ::GetFileType(file) != FILE_TYPE_DISK;
  ::CloseHandle(file);
  return device;
#else
  (void)path;
  return false;
#endif
}

// Whether this user may write the file at `path` (false with errno set): a read-only file is
// refused, as the shell's `>` refuses it, though a rename would pass over it.
bool MayWrite(const char* path) {
#ifdef _WIN32
  return ::access(path, W_OK) == 0;
#else
  return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
#endif
}

// Whether the standard descriptor `fd` is closed (the program was started without it).
bool StandardDescriptorClosed(int fd) {
#ifdef _WIN32
  return ::_get_osfhandle(fd) < 0;  // -1, or -2 for a program started without a console
#else
  return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
#endif
}

int OpenNullForReading() {
#ifdef _WIN32
  return ::_open("NUL", _O_RDONLY | _O_BINARY);
#else
  return ::open("/dev/null", O_RDONLY);
#endif
}

// ---- the temporary name ----

std::string TemporaryPathFor(const std::string& path) {
  const std::size_t start = NameStart(path.c_str());
  const std::string folder = path.substr(0, start);
  std::string name = path.substr(start);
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
// The longest name kept: the system's PATH_MAX, and on Windows, whose PATH_MAX (260) is older
// than its long names, as on Linux.
#ifdef _WIN32
constexpr std::size_t kLongestPath = 4096;
#else
constexpr std::size_t kLongestPath = PATH_MAX;
#endif
constexpr std::size_t kSlotBytes = 2 * kLongestPath + 2;
struct Slot {
  std::atomic<int> state{kFree};
  std::atomic<long> checkpoint{0};  // bytes of the file that are final (written out, kept)
  bool replace = true;              // WriteMode::kReplace
  std::size_t folderLength = 0;     // of the final name: the folder part, its separator included
  char names[kSlotBytes];           // the temporary name and the final one, each ended by a NUL
  // The final name as every message shows it (EscapedPath), or "" where that would not fit.
  char shown[kSlotBytes];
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
// (On Windows an ending runs on a thread of the system's, never on this one: nothing to hold.)
class SignalsHeld {
 public:
#ifdef _WIN32
  SignalsHeld() {}
  ~SignalsHeld() {}  // (a lifetime of its own, as elsewhere)
#else
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
#endif
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

#ifndef _WIN32
 private:
  sigset_t old_;
#endif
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
    const std::string shown = EscapedPath(final);
    const std::size_t kept = shown.size() < kSlotBytes ? shown.size() : 0;
    std::memcpy(slot.shown, shown.c_str(), kept);
    slot.shown[kept] = '\0';
    slot.folderLength = NameStart(final.c_str());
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

// Empties what the stream holds and has not written out, before the commit begins, so that
// nothing is added to the file once an ending may be putting it at its name: dropped, or where
// the C library cannot drop it (Windows'), written out, to be cut off with the rest after the
// checkpoint. Its errors are of nothing that is kept.
void EmptyBuffer(std::FILE* file) {
#ifdef _WIN32
  std::fflush(file);
  std::clearerr(file);
#else
  __fpurge(file);
#endif
}

// Waits while an owner's short step or another ending is under way on another thread: both
// end without this thread.
int SettledState(const Slot& slot) {
  for (;;) {
    const int state = slot.state.load();
    if (state != kCreating && state != kRenaming && state != kEnding) return state;
  }
}

// Why a final name cannot take a new file: 0 when it can (nothing there, or a regular file that
// may be replaced), otherwise the errno, with *reason the words to show. Only system calls and
// static texts: for a signal handler too.
int FinalNameProblem(const char* path, bool replace, const char** reason) {
  if (NamesADevice(path)) {
    *reason = "not a regular file";
    return EINVAL;
  }
  struct stat info {};
#ifdef _WIN32
  if (::stat(path, &info) != 0) {  // (no symbolic links that a program here would meet)
#else
  if (::lstat(path, &info) != 0) {
#endif
    if (errno == ENOENT) return 0;
    *reason = SystemReason(errno);
    return errno;
  }
  if (S_ISDIR(info.st_mode)) {
    *reason = SystemReason(EISDIR);
    return EISDIR;
  }
#ifndef _WIN32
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
#endif
  if (!S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    return EINVAL;
  }
  if (!replace) {
    *reason = SystemReason(EEXIST);
    return EEXIST;
  }
  // The rename would ignore the file's mode; the shell's `>` does not, and neither does this.
  if (!MayWrite(path)) {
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
#ifdef _WIN32
  // MoveFileExW, over an existing file only when replacing: a reader sees the old file or the
  // new, never none. A file another program holds open (a table open in a spreadsheet) stays as
  // it is: Windows refuses (EACCES).
  std::wstring wideFrom, wideTo;
  if (!WideName(temporary, wideFrom) || !WideName(final, wideTo)) return EILSEQ;
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), flags) ? 0 : ErrnoFor(::GetLastError());
#else
  if (replace) return ::rename(temporary, final) == 0 ? 0 : errno;
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, final, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  // (no such rename here, WebAssembly say: the hard link)
  if (::link(temporary, final) != 0) return errno;
  ::unlink(temporary);
  return 0;
#endif
}

// Syncs the folder of `final` (its first folderLength bytes; the current folder for 0), so that
// a rename in it outlasts a power cut: 0, or EIO where the disk failed. A folder this process
// cannot open, or a file system that cannot sync one, has nothing it can sync.
int SyncFolder(const char* final, std::size_t folderLength) {
#ifdef _WIN32
  // MoveFileExW's MOVEFILE_WRITE_THROUGH returns once the move is on the disk.
  (void) final;
  (void)folderLength;
  return 0;
#else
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
#endif
}

// What an ending does for a writer whose commit had begun: the checkpointed part of the
// temporary file, which is written out already, put at its name as the commit would. 0, or
// the errno, with *reason the words, of what failed (the temporary file is then removed).
int FinishCommit(const Slot& slot, const char** reason) {
  int error = CutAndSyncByName(slot.Temporary(), slot.checkpoint.load());
  if (error == 0)
    error = FinalNameProblem(slot.Final(), slot.replace, reason);
  else
    *reason = SystemReason(error);
  if (error == 0) {
    error = PutAtName(slot.Temporary(), slot.Final(), slot.replace);
    *reason = SystemReason(error);
  }
  if (error != 0) {
    RemoveTemporary(slot.Temporary());
    return error;
  }
  SyncFolder(slot.Final(), slot.folderLength);
  return 0;
}

// One line "PROGRAM: FILE WHAT" on standard error, the name as every message shows it where the
// slot holds that, otherwise its control bytes escaped here; made on the stack: for a signal
// handler.
void Say(const char* program, const Slot& slot, const char* what, const char* reason) {
  const char* file = slot.shown[0] != '\0' ? slot.shown : slot.Final();
  char line[2 * kLongestPath + 256];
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
  WriteToStandardErrorNow(line, at);
}

// Why a final name cannot take a new file, or "" when it can. Sets *errorNumber.
std::string CheckFinalName(const std::string& path, WriteMode mode, int* errorNumber) {
  const char* reason = "";
  *errorNumber = FinalNameProblem(path.c_str(), mode == WriteMode::kReplace, &reason);
  return *errorNumber == 0 ? std::string() : std::string(reason);
}

}  // namespace

FileWriter::FileWriter(std::string path, WriteMode mode) : path_(std::move(path)), mode_(mode) {
  if (path_.empty()) {
    Fail(ENOENT);
    return;
  }
  if (IsFolderSeparator(path_.back())) {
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
  if (mode_ == WriteMode::kReplace) KeepPermissions(fd, path_);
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
      fd = CreateTemporary(tempPath_);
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
    if (!EndingHasTaken(slot_)) RemoveTemporary(tempPath_.c_str());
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
    error_ = "cannot write " + EscapedPath(path_) + ": " + reason_;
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
  return StillNamed(::fileno(file_), tempPath_) || Fail(ENOENT);
}

bool FileWriter::Rewind() {
  if (!Ok() || committed_) return false;
  errno = 0;
  if (std::fflush(file_) != 0) return Fail(errno != 0 ? errno : EIO);
  if (const int cut = CutTo(::fileno(file_), checkpoint_); cut != 0) return Fail(cut);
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
  // What follows the checkpoint is never written now, so that nothing is added to the file
  // once an ending may be putting it at its name; what of it was written out is cut off.
  EmptyBuffer(file_);
  // From here on an ending (a signal) puts the checkpointed part at the name, as this does.
  if (slot_ >= 0 && !MoveSlot(slot_, kOpen, kCommitting)) return Ended();
  errno = 0;
  if (const int cut = CutTo(::fileno(file_), checkpoint_); cut != 0) return Fail(cut);
  // The data reach the disk before the name points at them.
  if (const int synced = SyncToDisk(::fileno(file_)); synced != 0) return Fail(synced);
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
  if (const int error = SyncFolder(path_.c_str(), NameStart(path_.c_str())); error != 0) {
    errorNumber_ = error;
    reason_ = std::strerror(error);
    error_ = "cannot sync the folder of " + EscapedPath(path_) + ": " + reason_;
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
        RemoveTemporary(slot.Temporary());
        Say(program, slot, " not written: ", reason);
        slot.state.store(kEndedRemoved);
      } else if (state == kCommitting) {
        int expected = kCommitting;
        if (!slot.state.compare_exchange_strong(expected, kEnding)) continue;
        const char* why = "";
        if (FinishCommit(slot, &why) == 0) {
          Say(program, slot, " written, then ", reason);
          slot.state.store(kEndedWritten);
        } else {
          Say(program, slot, " not written: ", why);
          slot.state.store(kEndedRemoved);
        }
      }
      break;  // free, or ended
    }
  }
  errno = savedErrno;
}

void HoldStandardDescriptors() {
  UseParentConsoleWhereMissing();
  for (int fd = 0; fd <= 2; ++fd) {
    if (!StandardDescriptorClosed(fd)) continue;
    const int held = OpenNullForReading();
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
  StandardStreamsAsBytes();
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

std::string EscapedPath(std::string_view path) {
#ifdef _WIN32
  std::string shown;
  std::size_t from = 0;
  for (std::size_t at = path.find('\\'); at != std::string_view::npos;
       from = at + 1, at = path.find('\\', from))
    shown += Escaped(path.substr(from, at - from)) + '\\';
  return shown + Escaped(path.substr(from));
#else
  return Escaped(path);
#endif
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
