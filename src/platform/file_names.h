// Names of the files a program writes: whether two names are one file, and whether a name is a
// plain file name (one that can only name a file in the folder it is written to).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when the two names are the same file: by device and inode where both exist (a hard link,
// a symbolic link to the other, the same file through another folder or as an absolute name),
// by their resolved paths where one or both do not exist yet (absolute, the folders that exist
// resolved through their links, "." and ".." taken out), so that two outputs that will be made
// at one name are found before either is; on Windows in any case of letters, as its file
// systems name files ("Run.csv" is "run.csv"). Empty names are no file.
bool SameFile(const std::string& a, const std::string& b);

// Why `name` is not a plain file name, or "" when it is: "is empty", "names a folder" ("." and
// ".."), "is absolute" ("/x", "\x", "C:x"), "has a folder part" (a '/' or a '\' in it). Both
// slashes and a drive count on every system, so that a name means the same everywhere.
std::string NotAPlainFileName(std::string_view name);
inline bool IsPlainFileName(std::string_view name) { return NotAPlainFileName(name).empty(); }

}  // namespace platform
