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
#endif

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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
std::size_t NameStart(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsFolderSeparator(path[i - 1])) return i;
#ifdef _WIN32
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return 2;
#endif
  return 0;
}

// Creates the temporary file, which must not exist yet, for writing in binary (no line ends
// turned into CR LF); its descriptor, or -1 with errno set. On Windows it may be removed while
// open (an ending removes it), and its name is taken wide.
int CreateTemporary(const std::string& path) {
#ifdef _WIN32
  std::wstring wide;
  if (!WideName(path, wide)) {
    errno = EILSEQ;
    return -1;
  }
  const HANDLE file =
      ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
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

// Whether this user may write the file at `path` (false with errno set): a read-only file is
// refused, as the shell's `>` refuses it, though a rename would pass over it.
bool MayWrite(const std::string& path) {
#ifdef _WIN32
  return ::access(path.c_str(), W_OK) == 0;
#else
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
#endif
}

// The file's data on the disk (0), or an errno. A file system that cannot sync (EINVAL) has
// nothing to sync.
int SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  if (::_commit(::_fileno(file)) != 0) return errno;
#else
  if (::fsync(::fileno(file)) != 0 && errno != EINVAL) return errno;
#endif
  return 0;
}

// Whether `path` names a device rather than a file: on Windows the names the system keeps for
// its devices in every folder ("NUL", "CON", "COM1", also with an extension, "nul.csv") and
// pipes, which the system opens as devices; on POSIX the name's stat says so (not here).
bool NamesADevice(const std::string& path) {
#ifdef _WIN32
  std::wstring wide;
  if (!WideName(path, wide)) return false;
  // The system's full name of a device is \\.\NAME ("nul.csv" is \\.\nul), opened or not.
  std::wstring full(::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
  if (!full.empty() &&
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr) > 0 &&
      full.compare(0, 4, L"\\\\.\\") == 0)
    return true;
  const HANDLE file =
      ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool device = ::GetFileType(file) != FILE_TYPE_DISK;
  ::CloseHandle(file);
  return device;
#else
  (void)path;
  return false;
#endif
}

// Cuts the file to `size` bytes (0), or an errno.
int CutTo(std::FILE* file, long size) {
#ifdef _WIN32
  return ::_chsize_s(::_fileno(file), size);
#else
  return ::ftruncate(::fileno(file), size) == 0 ? 0 : errno;
#endif
}

#ifdef _WIN32
// Renames `from` to `to` in one step of the file system, over an existing file only when
// `replace` (MoveFileExW: a reader sees the old file or the new, never none); 0 or an errno.
// A file another program holds open (a table open in a spreadsheet) stays as it is: Windows
// refuses (EACCES).
int MoveInPlace(const std::string& from, const std::string& to, bool replace) {
  std::wstring wideFrom, wideTo;
  if (!WideName(from, wideFrom) || !WideName(to, wideTo)) return EILSEQ;
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), flags) ? 0 : ErrnoFor(::GetLastError());
}
#endif

// Puts the complete temporary file at the final name over whatever regular file is there;
// 0 or an errno.
int ReplaceWith(const std::string& temporary, const std::string& path) {
#ifdef _WIN32
  return MoveInPlace(temporary, path, true);
#else
  return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
#endif
}

// Puts the complete temporary file at the final name only when nothing is there, even when
// another process takes the name between the check and the commit; 0 or an errno (EEXIST).
int PlaceNew(const std::string& temporary, const std::string& path) {
#ifdef _WIN32
  return MoveInPlace(temporary, path, false);
#else
  // An atomic rename that refuses to replace, or where the file system lacks it, a hard link
  // (which also refuses).
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  // No such rename here (WebAssembly): the hard link.
  if (::link(temporary.c_str(), path.c_str()) != 0) return errno;
  ::unlink(temporary.c_str());
  return 0;
#endif
}

// Removes a temporary file; safe in a signal handler (and on Windows while the file is open).
void RemoveTemporary(const char* path) {
#ifdef _WIN32
  wchar_t wide[2 * MAX_PATH];
  if (::MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 2 * MAX_PATH) > 0) ::DeleteFileW(wide);
#else
  ::unlink(path);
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
  const std::size_t start = NameStart(path);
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

// The temporary files of the writers not yet committed, for an ending that cannot run their
// destructors (a signal): each slot holds the temporary name and the final one as messages
// show it, each ended by a NUL. Slots are taken and given back with atomics only, so a signal
// handler may read them.
constexpr int kSlots = 16;
constexpr std::size_t kSlotBytes = 2 * PATH_MAX + 2;
struct Slot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 in use
  char names[kSlotBytes];
};
Slot slots[kSlots];

int TakeSlot(const std::string& temporary, const std::string& final) {
  // The final name as every message shows it (EscapedPath), or where that would not fit, as
  // it is, its control bytes escaped by the ending.
  std::string shown = EscapedPath(final);
  if (temporary.size() + shown.size() + 2 > kSlotBytes) shown = final;
  if (temporary.size() + shown.size() + 2 > kSlotBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].names, temporary.c_str(), temporary.size() + 1);
    std::memcpy(slots[i].names + temporary.size() + 1, shown.c_str(), shown.size() + 1);
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

void GiveBackSlot(int& slot) {
  if (slot >= 0) slots[slot].state.store(0);
  slot = -1;
}

// Why a final name cannot take a new file, or "" when it can (nothing there, or a regular file
// that may be replaced). Sets *errorNumber.
std::string CheckFinalName(const std::string& path, WriteMode mode, int* errorNumber) {
  if (NamesADevice(path)) {
    *errorNumber = EINVAL;
    return "not a regular file";
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    *errorNumber = errno;
    return std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) {
    *errorNumber = EISDIR;
    return std::strerror(EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    *errorNumber = EINVAL;
    return "not a regular file";
  }
  if (mode == WriteMode::kCreateNew) {
    *errorNumber = EEXIST;
    return std::strerror(EEXIST);
  }
  // The rename would ignore the file's mode; the shell's `>` does not, and neither does this.
  if (!MayWrite(path)) {
    *errorNumber = errno;
    return std::strerror(errno);
  }
  return {};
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
  const int fd = CreateTemporary(tempPath_);
  if (fd < 0) {
    const int openError = errno;
    tempPath_.clear();  // nothing was created
    Fail(openError);
    return;
  }
  if (mode_ == WriteMode::kReplace) KeepPermissions(fd, path_);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int fdopenError = errno;
    ::close(fd);
    Fail(fdopenError);
    return;
  }
  slot_ = TakeSlot(tempPath_, path_);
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
    RemoveTemporary(tempPath_.c_str());
    tempPath_.clear();
  }
  GiveBackSlot(slot_);
}

bool FileWriter::Fail(int errorNumber, std::string_view reason) {
  if (error_.empty()) {
    errorNumber_ = errorNumber;
    error_ = "cannot write " + EscapedPath(path_) + ": " +
             (reason.empty() ? std::string(std::strerror(errorNumber)) : std::string(reason));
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
  const long at = std::ftell(file_);
  if (at < 0) return Fail(errno);
  checkpoint_ = at;
  return true;
}

bool FileWriter::Rewind() {
  if (!Ok() || committed_) return false;
  errno = 0;
  if (std::fflush(file_) != 0) return Fail(errno != 0 ? errno : EIO);
  if (const int cut = CutTo(file_, checkpoint_); cut != 0) return Fail(cut);
  if (std::fseek(file_, checkpoint_, SEEK_SET) != 0) return Fail(errno);
  return true;
}

bool FileWriter::Commit() {
  if (committed_) return true;
  if (!Ok()) return false;
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) return Fail(errno != 0 ? errno : EIO);
  // The data reach the disk before the name points at them.
  if (const int synced = SyncToDisk(file_); synced != 0) return Fail(synced);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) return Fail(errno != 0 ? errno : EIO);

  // Something other than a regular file may have appeared at the name meanwhile.
  int why = 0;
  if (std::string reason = CheckFinalName(path_, mode_, &why); !reason.empty())
    return Fail(why, reason);
  const int placed =
      mode_ == WriteMode::kReplace ? ReplaceWith(tempPath_, path_) : PlaceNew(tempPath_, path_);
  if (placed != 0) return Fail(placed);
  tempPath_.clear();
  GiveBackSlot(slot_);
  committed_ = true;
  return true;
}

void DiscardTemporaryFilesNow(const char* program, const char* reason) {
  for (Slot& slot : slots) {
    if (slot.state.load() != 2) continue;
    const char* temporary = slot.names;
    const char* finalName = temporary + std::strlen(temporary) + 1;
    RemoveTemporary(temporary);
    // "PROGRAM: FILE not written: REASON", on the stack; control bytes escaped (a name too long
    // to be kept as messages show it has them).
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
    put(finalName);
    put(" not written: ");
    put(reason);
    line[at++] = '\n';
    WriteToStandardErrorNow(line, at);
  }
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
