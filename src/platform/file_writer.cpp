// DESCRIPTION: writes files whole or not at all: a temporary file beside the final name, renamed
// over it only when complete; every failure one line with the system's reason.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace platform {
namespace {

// Temporary names differ between the writers of one process and between processes.
std::atomic<unsigned> temporaryCounter{0};

std::string TemporaryPathFor(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(temporaryCounter.fetch_add(1));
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
  }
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
}

bool FileWriter::Fail(int errorNumber, std::string_view reason) {
  if (error_.empty()) {
    errorNumber_ = errorNumber;
    error_ = "cannot write " + path_ + ": " +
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
  committed_ = true;
  return true;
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
