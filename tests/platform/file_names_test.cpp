// Names of the files a program writes: whether two names are one file (by device and inode
// where the file exists, by the resolved path where it does not yet), and whether a name is a
// plain file name, one that names a file in the folder it is written to and nowhere else.
#include "platform/file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PlainFileName, IsANameInTheFolderAndNothingElse) {
  struct Case {
    const char* name;
    const char* refusal;  // "" for a plain file name
  };
  const Case cases[] = {
      {"beam.png", ""},
      {".hidden.png", ""},
      {"..beam.png", ""},
      {"beam..png", ""},
      {"s p a c e.png", ""},
      {"caf\xc3\xa9.png", ""},
      {"", "is empty"},
      {".", "names a folder"},
      {"..", "names a folder"},
      {"/home/user/.profile", "is absolute"},
      {"/x", "is absolute"},
      {"\\x.png", "is absolute"},
      {"C:x.png", "is absolute"},
      {"c:\\x.png", "is absolute"},
      {"../victim.txt", "has a folder part"},
      {"../../../../tmp/x", "has a folder part"},
      {"shots/beam.png", "has a folder part"},
      {"./beam.png", "has a folder part"},
      {"beam.png/", "has a folder part"},
      {"..\\victim.txt", "has a folder part"},
      {"a\\b.png", "has a folder part"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::NotAPlainFileName(c.name), c.refusal) << "'" << c.name << "'";
    EXPECT_EQ(platform::IsPlainFileName(c.name), *c.refusal == '\0') << "'" << c.name << "'";
  }
}

class SameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::UniqueTempDir("same-file");
    fs::create_directory(dir / "folder");
    fs::create_directories(dir / "elsewhere" / "deep");
    std::ofstream(dir / "a.csv") << "a";
    std::ofstream(dir / "b.csv") << "b";
    std::ofstream(dir / "elsewhere" / "a.csv") << "another a";
    std::ofstream(dir / "elsewhere" / "deep" / "d.csv") << "d";
    std::ofstream(dir / fs::path(u8"θ.csv")) << "theta";  // a name of no code page
#ifndef _WIN32  // (a symbolic link on Windows needs a right that users lack)
    fs::create_symlink("a.csv", dir / "link.csv");
    fs::create_symlink("elsewhere/deep", dir / "away");  // a folder reached through a link
#endif
#ifndef __EMSCRIPTEN__  // node's file system under WebAssembly has neither
    fs::create_hard_link(dir / "a.csv", dir / "hard.csv");
    fs::create_hard_link(dir / fs::path(u8"θ.csv"), dir / fs::path(u8"θ-hard.csv"));
#ifndef _WIN32  // (no FIFOs in Windows' folders)
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
#endif
#endif
    previous = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(previous);
    if (!HasFailure()) fs::remove_all(dir);
  }
  fs::path dir, previous;
};

TEST_F(SameFileTest, ByDeviceAndInodeWhereTheFileIsAndByResolvedPathWhereItIsNot) {
  const std::string abs = dir.string();
  struct Case {
    std::string a, b;
    bool same;
  };
  std::vector<Case> cases = {
      // Files there: the same inode, however named.
      {"a.csv", "a.csv", true},
      {"a.csv", abs + "/a.csv", true},
      {"a.csv", "./a.csv", true},
      {"a.csv", "folder/../a.csv", true},
      {"a.csv", "b.csv", false},
      {"a.csv", "elsewhere/a.csv", false},
      {"folder", abs + "/folder/", true},  // a directory
      {"folder", "a.csv", false},
      // One there and one not: never one file.
      {"a.csv", "new.csv", false},
      {"new.csv", "folder", false},
      // Neither there yet: the resolved paths.
      {"new.csv", "new.csv", true},
      {"new.csv", abs + "/new.csv", true},
      {"new.csv", "folder/../new.csv", true},
      {"new.csv", "./new.csv", true},
      {"new.csv", "other.csv", false},
      {"new.csv", "folder/new.csv", false},
      {"missing/new.csv", "missing/./new.csv", true},
      {"missing/new.csv", "missing/other.csv", false},
      {"", "", false},
      {"", "a.csv", false},
  };
#ifndef _WIN32
  // Through symbolic links.
  const Case linked[] = {
      {"a.csv", "link.csv", true},        // a symbolic link to the other
      {"a.csv", "away/../a.csv", false},  // ".." of the folder the link leads to
      {"elsewhere/a.csv", "away/../a.csv", true},
      {"elsewhere/deep/d.csv", "away/d.csv", true},
      {"away/new.csv", "elsewhere/deep/new.csv", true},
      {"away/../new.csv", "new.csv", false},
      {"away/../new.csv", "elsewhere/new.csv", true},
  };
  cases.insert(cases.end(), std::begin(linked), std::end(linked));
#else
  // Windows' folders end at '\' too, and its names are one file in any case of letters.
  const Case windows[] = {
      {"a.csv", abs + "\\a.csv", true},
      {"a.csv", "folder\\..\\a.csv", true},
      {"a.csv", "A.CSV", true},
      {"new.csv", "NEW.csv", true},
      {"new.csv", "folder\\..\\new.csv", true},
      {"Missing\\New.csv", "missing/new.CSV", true},
      {"new.csv", "folder\\new.csv", false},
  };
  cases.insert(cases.end(), std::begin(windows), std::end(windows));
#endif
#ifndef __EMSCRIPTEN__
  cases.push_back({"a.csv", "hard.csv", true});
  cases.push_back({"θ.csv", "θ-hard.csv", true});  // the names given in UTF-8
  cases.push_back({"θ-hard.csv", "a.csv", false});
#ifndef _WIN32
  cases.push_back({"fifo", abs + "/fifo", true});  // a FIFO, not opened
  cases.push_back({"fifo", "a.csv", false});
#endif
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SameFile(c.a, c.b), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(platform::SameFile(c.b, c.a), c.same) << c.b << " and " << c.a;
  }
}

}  // namespace
