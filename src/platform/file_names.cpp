// DESCRIPTION: whether two names are one file, and whether a name is a plain file name.
#include "platform/file_names.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// A name as the programs hold it, UTF-8, as a path (a narrow string would be read in the
// system's narrow encoding, which on Windows need not be UTF-8).
fs::path PathOf(const std::string& name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

#ifdef _WIN32
// The volume and number of the file or folder `name`, opened for nothing but asking.
bool Identity(const std::string& name, BY_HANDLE_FILE_INFORMATION& info) {
  const std::wstring wide = PathOf(name).wstring();
  const HANDLE file =
      ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = ::GetFileInformationByHandle(file, &info);
  ::CloseHandle(file);
  return known;
}
#endif

// The name made absolute, the part of it that exists resolved through its links, the rest
// with "." and ".." taken out.
fs::path Resolved(const std::string& name) {
  std::error_code error;
  fs::path path = fs::absolute(PathOf(name), error);
  if (error) return PathOf(name).lexically_normal();
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error) resolved = path.lexically_normal();
  // A folder's name with its closing separator or without it is one name.
  if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
  return resolved;
}

// Whether two names of files that exist are one file, by device and inode (on Windows by volume
// and file number, which std::filesystem's equivalent does not read there for folders); none
// where the system cannot tell.
std::optional<bool> SameExistingFile(const std::string& a, const std::string& b) {
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
  if (!Identity(a, infoA) || !Identity(b, infoB)) return std::nullopt;
  return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
#else
  std::error_code error;
  const bool same = fs::equivalent(PathOf(a), PathOf(b), error);
  if (error) return std::nullopt;
  return same;
#endif
}

// Whether two resolved names are one: on Windows in any case of letters, as its file systems
// name files.
bool SamePath(const fs::path& a, const fs::path& b) {
#ifdef _WIN32
  const std::wstring& x = a.native();
  const std::wstring& y = b.native();
  return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                                static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
#else
  return a == b;
#endif
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code aError, bError;
  const bool aExists = fs::exists(fs::status(PathOf(a), aError));
  const bool bExists = fs::exists(fs::status(PathOf(b), bError));
  if (aExists && bExists) {
    if (const std::optional<bool> same = SameExistingFile(a, b)) return *same;
  } else if (aExists != bExists) {
    return false;  // one file is there, the other name names none
  }
  return SamePath(Resolved(a), Resolved(b));
}

std::string NotAPlainFileName(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "names a folder";
  const bool drive =
      name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
  if (name[0] == '/' || name[0] == '\\' || drive) return "is absolute";
  if (name.find_first_of("/\\") != std::string_view::npos) return "has a folder part";
  return {};
}

}  // namespace platform
