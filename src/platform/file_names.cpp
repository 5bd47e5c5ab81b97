// DESCRIPTION: whether two names are one file, and whether a name is a plain file name.
#include "platform/file_names.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The name made absolute, the part of it that exists resolved through its links, the rest
// with "." and ".." taken out.
fs::path Resolved(const std::string& name) {
  std::error_code error;
  fs::path path = fs::absolute(name, error);
  if (error) return fs::path(name).lexically_normal();
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code aError, bError;
  const bool aExists = fs::exists(fs::status(a, aError));
  const bool bExists = fs::exists(fs::status(b, bError));
  if (aExists && bExists) {
    std::error_code error;
    const bool same = fs::equivalent(a, b, error);  // device and inode
    if (!error) return same;
  } else if (aExists != bExists) {
    return false;  // one file is there, the other name names none
  }
  return Resolved(a) == Resolved(b);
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
