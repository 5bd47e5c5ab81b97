// DESCRIPTION: writes files whole or not at all: a temporary file beside the final name, renamed
// over it only when complete; every failure one line with the system's reason.
#include "platform/file_writer.h"

#include <fcntl.h>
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

// The temporary files of the writers not yet committed, for an ending that cannot run their
// destructors (a signal): each slot holds the temporary name and the final one, each ended by
// a NUL. Slots are taken and given back with atomics only, so a signal handler may read them.
constexpr int kSlots = 16;
constexpr std::size_t kSlotBytes = 2 * PATH_MAX + 2;
struct Slot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 in use
  char names[kSlotBytes];
};
Slot slots[kSlots];

int TakeSlot(const std::string& temporary, const std::string& final) {
  if (temporary.size() + final.size() + 2 > kSlotBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].names, temporary.c_str(), temporary.size() + 1);
    std::memcpy(slots[i].names + temporary.size() + 1, final.c_str(), final.size() + 1);
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

void GiveBackSlot(int& slot) {
  if (slot >= 0) slots[slot].state.store(0);
  slot = -1;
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

// Why a final name cannot take a new file, or "" when it can (nothing there, or a regular file
// that may be replaced). Sets *errorNumber.
std::string CheckFinalName(const std::string& path, WriteMode mode, int* errorNumber) {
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
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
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
  const int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int openError = errno;
    tempPath_.clear();  // nothing was created
    Fail(openError);
    return;
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  if (mode_ == WriteMode::kReplace && ::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd, old.st_mode & 07777);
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
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
  GiveBackSlot(slot_);
}

bool FileWriter::Fail(int errorNumber, std::string_view reason) {
  if (error_.empty()) {
    errorNumber_ = errorNumber;
    error_ = "cannot write " + Escaped(path_) + ": " +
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
  if (::ftruncate(::fileno(file_), checkpoint_) != 0) return Fail(errno);
  if (std::fseek(file_, checkpoint_, SEEK_SET) != 0) return Fail(errno);
  return true;
}

bool FileWriter::Commit() {
  if (committed_) return true;
  if (!Ok()) return false;
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) return Fail(errno != 0 ? errno : EIO);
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
  if (mode_ == WriteMode::kReplace) {
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return Fail(errno);
  } else {
    // Never over an existing name, even one taken since the check: an atomic rename that refuses
    // to replace, or where the file system lacks it, a hard link (which also refuses).
#if defined(RENAME_NOREPLACE)
    const bool renamed =
        ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0;
    if (!renamed && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Fail(errno);
#else
    const bool renamed = false;  // no such rename here (WebAssembly): the hard link
#endif
    if (!renamed) {
      if (::link(tempPath_.c_str(), path_.c_str()) != 0) return Fail(errno);
      ::unlink(tempPath_.c_str());
    }
  }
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
    ::unlink(temporary);
    // "PROGRAM: FILE not written: REASON", the name's control bytes escaped, on the stack.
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
    WriteAll(STDERR_FILENO, line, at);
  }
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
