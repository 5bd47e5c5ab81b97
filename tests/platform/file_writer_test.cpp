// Files written whole or not at all: what is at a path after a write that succeeds, after one
// that fails half-way (a full disk, stood in for by a file size limit), and after one refused
// before it starts (a folder, a FIFO, a device, a missing or unwritable folder, a name taken in
// the no-overwrite mode). Nothing that was there before is ever lost, no temporary file is left
// behind, and every failure reads as one line with the system's reason. What only POSIX has
// (a file size limit, FIFOs, device nodes, owners' modes, another user) is skipped on Windows,
// saying so; there the names of its devices and its read-only files stand in.
#include "platform/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/png.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileWriter;
using platform::WriteMode;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Names as the programs take them, in UTF-8, and as paths: a path made of a narrow string is
// read in the system's narrow encoding, which on Windows need not be UTF-8.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = testing_support::UniqueTempDir("writer-" + std::string(info->test_suite_name()) + "-" +
                                         info->name());
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    if (HasFailure()) return;
    // Windows removes no read-only file.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(dir);
  }

  // The names in the folder, so a test sees any temporary file left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

#ifdef _WIN32
constexpr const char* kNoFileSizeLimit =
    "Windows has no file size limit per process to stand in for a full disk";
#else
// A file size limit makes every write past it fail with EFBIG, as a full disk fails with ENOSPC:
// the portable stand-in for a file system that fills up half-way through a file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};
#endif

TEST_F(FileWriterTest, ACompleteFileReplacesTheOldOneAndLeavesNoTemporaryFile) {
  const fs::path path = dir / "table.csv";
  Put(path, "old contents\n");
  FileWriter out(path.string());
  ASSERT_TRUE(out.Ok()) << out.Error();
  out.Print("%s,%d\n", "a", 1);
  out.Write("b,2\n");
  EXPECT_EQ(Read(path), "old contents\n") << "the name keeps the old file until the commit";
  ASSERT_TRUE(out.Commit()) << out.Error();
  EXPECT_EQ(Read(path), "a,1\nb,2\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"table.csv"});
  EXPECT_EQ(out.Error(), "");
  EXPECT_EQ(out.ErrorNumber(), 0);
}

TEST_F(FileWriterTest, AReplacedFileKeepsItsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no modes of owner, group and others (a new file takes its "
                  "folder's rights)";
#endif
  const fs::path path = dir / "shared.csv";
  Put(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::WriteWholeFile(path.string(), "new"));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileWriterTest, AWriterDroppedWithoutCommitLeavesNothing) {
  const fs::path path = dir / "never.csv";
  {
    FileWriter out(path.string());
    out.Write("half a table");
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileWriterTest, ADiskThatFillsHalfWayKeepsTheOldFileAndSaysWhy) {
#ifdef _WIN32
  GTEST_SKIP() << kNoFileSizeLimit;
#else
  const fs::path path = dir / "big.csv";
  Put(path, "the old table\n");
  bool committed = true;
  std::string error;
  int errorNumber = 0;
  {
    FileSizeLimit limit(4096);
    FileWriter out(path.string());
    const std::string row(100, 'x');
    for (int i = 0; i < 100; ++i) out.Write(row + "\n");  // 10 kB, past the limit
    committed = out.Commit();
    error = out.Error();
    errorNumber = out.ErrorNumber();
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(errorNumber, EFBIG);
  EXPECT_EQ(error, "cannot write " + path.string() + ": " + std::strerror(EFBIG));
  EXPECT_EQ(Read(path), "the old table\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"big.csv"}) << "the temporary file is removed";
#endif
}

TEST_F(FileWriterTest, APictureThatCannotBeFinishedKeepsTheOldPicture) {
#ifdef _WIN32
  GTEST_SKIP() << kNoFileSizeLimit;
#else
  const fs::path path = dir / "snap.png";
  Put(path, "the old picture");
  platform::Framebuffer screen;
  screen.width = 640;
  screen.height = 480;
  screen.pixels.resize(640 * 480);
  std::uint32_t noise = 12345;  // a picture that compresses badly: well over the limit
  for (std::uint8_t& pixel : screen.pixels) {
    noise = noise * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>(noise >> 28);
  }
  std::string error;
  bool written = true;
  {
    FileSizeLimit limit(2048);
    written = platform::WritePng(screen, path.string(), &error);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "cannot write " + path.string() + ": " + std::strerror(EFBIG));
  EXPECT_TRUE(Read(path) == "the old picture") << "the old file was replaced";
  EXPECT_EQ(Names(), std::vector<std::string>{"snap.png"});
  // Without the limit the same picture is written whole and reads back the same.
  ASSERT_TRUE(platform::WritePng(screen, path.string(), &error)) << error;
  platform::Framebuffer back;
  ASSERT_TRUE(platform::ReadPng(path.string(), back, &error)) << error;
  EXPECT_EQ(back.pixels, screen.pixels);
#endif
}

// What is at the path before the write, made in the test's folder.
enum class Target {
  kFolder,
  kFifo,
  kDevice,
  kMissingFolder,
  kUnwritableFolder,
  kFileAsFolder,
  kWriteProtectedFile,  // mode 0444: the shell's > refuses it to an ordinary user; on Windows
                        // the read-only attribute, which binds every user
  kLinkToFile,          // a symbolic link: replacing it would put a file where the link was
  kLinkToNothing,
  kLinkToFolder,
};

struct Refusal {
  const char* name;
  Target target;
  std::vector<std::string> reasons;  // the end of the one line: one of these
};

class RefusedPath : public FileWriterTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  void CheckRefusal(const fs::path& path);
};

TEST_P(RefusedPath, IsRefusedAtOnceWithOneLineAndWhatWasThereIsKept) {
  fs::path path = dir / "out";
  switch (GetParam().target) {
    case Target::kFolder:
      fs::create_directory(path);
      Put(path / "inside", "kept");
      break;
    case Target::kFifo:
#ifdef _WIN32
      GTEST_SKIP() << "Windows has no FIFOs in folders (its pipes are devices: Device)";
#else
      // No reader: opening it for writing would block for ever.
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
#endif
      break;
    case Target::kDevice:
#ifdef _WIN32
      // The null device, which Windows keeps in every folder by its name.
      path = dir / "NUL";
#else
      // A device node of its own (the null device's numbers) where the test may make one;
      // elsewhere the system's, which this user cannot replace anyway.
      if (geteuid() == 0) {
        ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << std::strerror(errno);
      } else {
        path = "/dev/null";
      }
#endif
      break;
    case Target::kMissingFolder:
      path = dir / "no-such-folder" / "out";
      break;
    case Target::kUnwritableFolder:
#ifdef _WIN32
      GTEST_SKIP() << "a folder's rights on Windows are its access lists, which wine keeps none of";
#else
      // Folder permissions do not bind the superuser; the system's own folder of kernel objects
      // takes no new files from anyone.
      if (geteuid() == 0) {
        path = "/sys/scatter2d-test-out";
      } else {
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        path = dir / "locked" / "out";
      }
#endif
      break;
    case Target::kFileAsFolder:
      Put(dir / "plain", "kept");
      path = dir / "plain" / "out";
      break;
    case Target::kWriteProtectedFile:
      Put(path, "kept");
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      break;
    case Target::kLinkToFile:
    case Target::kLinkToNothing:
    case Target::kLinkToFolder:
#ifdef _WIN32
      GTEST_SKIP() << "a symbolic link on Windows needs a right that users lack";
#endif
      break;
  }
  switch (GetParam().target) {
    case Target::kLinkToFile:
      Put(dir / "linked", "kept");
      fs::create_symlink("linked", path);
      break;
    case Target::kLinkToNothing:
      fs::create_symlink("missing", path);
      break;
    case Target::kLinkToFolder:
      fs::create_directory(dir / "folder");
      fs::create_symlink("folder", path);
      break;
    default:
      break;
  }
#ifndef _WIN32
  // The superuser may write any file, as with the shell's >: the refusal is checked as an
  // ordinary user, in a child process of that user's.
  if (GetParam().target == Target::kWriteProtectedFile && geteuid() == 0) {
    fs::permissions(dir, fs::perms::all);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      CheckRefusal(path);
      _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the refusal as an ordinary user (above)";
    // The superuser's own write replaces it, as the shell's > does.
    EXPECT_TRUE(platform::WriteWholeFile(path.string(), "new"));
    EXPECT_EQ(Read(path), "new");
    return;
  }
#endif
  CheckRefusal(path);
}

void RefusedPath::CheckRefusal(const fs::path& path) {
  const auto before = Names();
  std::error_code statusError;
  const fs::file_status was = fs::symlink_status(path, statusError);
  const bool existed = fs::exists(was);
  const std::string held = fs::is_regular_file(was) ? Read(path) : std::string();
#ifndef _WIN32
  struct stat wasNode {};
  lstat(path.c_str(), &wasNode);
#endif

  for (WriteMode mode : {WriteMode::kReplace, WriteMode::kCreateNew}) {
    FileWriter out(path.string(), mode);
    EXPECT_FALSE(out.Ok());
    EXPECT_FALSE(out.Write("data"));
    EXPECT_FALSE(out.Commit());
    bool known = false;
    for (const std::string& reason : GetParam().reasons)
      known = known || out.Error() == "cannot write " + path.string() + ": " + reason;
    EXPECT_TRUE(known) << out.Error();
    EXPECT_EQ(out.Error().find('\n'), std::string::npos);
    std::string error;
    EXPECT_FALSE(
        platform::WritePng(platform::Framebuffer{2, 1, {0, 15}}, path.string(), &error, mode));
    EXPECT_EQ(error, out.Error());
  }
  EXPECT_EQ(Names(), before) << "nothing made, nothing removed";
  if (fs::exists(dir / "linked")) {
    EXPECT_EQ(Read(dir / "linked"), "kept");
  }
  if (existed) {
    const fs::file_status is = fs::symlink_status(path, statusError);
    ASSERT_TRUE(fs::exists(is)) << "what was at the path is still there";
    EXPECT_EQ(is.type(), was.type());
    EXPECT_EQ(is.permissions(), was.permissions());
    if (fs::is_regular_file(was)) {
      EXPECT_EQ(Read(path), held);
    }
#ifndef _WIN32
    struct stat isNode {};
    ASSERT_EQ(lstat(path.c_str(), &isNode), 0);
    EXPECT_EQ(isNode.st_mode, wasNode.st_mode);
    EXPECT_EQ(isNode.st_ino, wasNode.st_ino);
#endif
  }
}

// A file's name in a folder that is a file: POSIX says so; Windows finds no such path.
#ifdef _WIN32
const int kFileAsFolderReason = ENOENT;
#else
const int kFileAsFolderReason = ENOTDIR;
#endif

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedPath,
    ::testing::Values(
        Refusal{"Folder", Target::kFolder, {std::strerror(EISDIR)}},
        Refusal{"Fifo", Target::kFifo, {"not a regular file"}},
        Refusal{"Device", Target::kDevice, {"not a regular file"}},
        Refusal{"MissingFolder", Target::kMissingFolder, {std::strerror(ENOENT)}},
        Refusal{"UnwritableFolder",
                Target::kUnwritableFolder,
                {std::strerror(EACCES), std::strerror(EROFS)}},
        Refusal{"FileAsFolder", Target::kFileAsFolder, {std::strerror(kFileAsFolderReason)}},
        // (the no-overwrite mode refuses any file at the name)
        Refusal{"WriteProtectedFile",
                Target::kWriteProtectedFile,
                {std::strerror(EACCES), std::strerror(EEXIST)}},
        Refusal{"LinkToFile", Target::kLinkToFile, {"not a regular file (a symbolic link)"}},
        Refusal{"LinkToNothing", Target::kLinkToNothing, {"not a regular file (a symbolic link)"}},
        Refusal{"LinkToFolder", Target::kLinkToFolder, {std::strerror(EISDIR)}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(FileWriterTest, CreateNewNeverReplacesAFile) {
  const fs::path path = dir / "scatter2d-20261222-184500.png";
  // A free name is taken.
  ASSERT_TRUE(platform::WriteWholeFile(path.string(), "first", WriteMode::kCreateNew));
  EXPECT_EQ(Read(path), "first");
  // A taken name is refused at once...
  std::string error;
  EXPECT_FALSE(platform::WriteWholeFile(path.string(), "second", WriteMode::kCreateNew, &error));
  EXPECT_EQ(error, "cannot write " + path.string() + ": " + std::strerror(EEXIST));
  // ...and so is a name taken by someone else between the start and the commit.
  const fs::path racy = dir / "racy.png";
  FileWriter out(racy.string(), WriteMode::kCreateNew);
  ASSERT_TRUE(out.Ok()) << out.Error();
  out.Write("mine");
  Put(racy, "theirs");
  EXPECT_FALSE(out.Commit());
  EXPECT_EQ(out.ErrorNumber(), EEXIST);
  EXPECT_EQ(Read(racy), "theirs");
  EXPECT_EQ(Read(path), "first");
  EXPECT_EQ(Names(), (std::vector<std::string>{"racy.png", "scatter2d-20261222-184500.png"}));
}

TEST_F(FileWriterTest, APathWithoutAFileNameIsRefused) {
  for (const std::string& path : {std::string(), dir.string() + "/"}) {
    FileWriter out(path);
    EXPECT_FALSE(out.Commit()) << path;
    EXPECT_NE(out.ErrorNumber(), 0) << path;
    EXPECT_EQ(out.Error().rfind("cannot write " + path + ": ", 0), 0u) << out.Error();
  }
  EXPECT_TRUE(Names().empty());
}

// Every name the file system takes can be written, however close to its limit on a name (255
// bytes here): the temporary name beside it is cut short where it would pass the limit.
class LongName : public FileWriterTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LongName, IsWrittenWholeAndLeavesNoTemporaryFile) {
  // Letters, then a two-byte character across the place where a temporary name is cut.
  std::string name(GetParam() - 6, 'n');
  name += "\xc3\xa9.csv";
  ASSERT_EQ(name.size(), GetParam());
  const fs::path path = dir / PathOf(name);
  Put(path, "old");  // the file system takes the name
  FileWriter out(Utf8(path));
  ASSERT_TRUE(out.Ok()) << out.Error();
  out.Write("new");
  ASSERT_TRUE(out.Commit()) << out.Error();
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Bytes, LongName, ::testing::Values(200, 240, 244, 250, 255));

TEST_F(FileWriterTest, WhatIsWrittenAfterACheckpointCanBeTakenBack) {
  const fs::path path = dir / "beams.csv";
  FileWriter out(path.string());
  out.Write("header\n");
  ASSERT_TRUE(out.Checkpoint());
  out.Write("beam 1\n");
  ASSERT_TRUE(out.Checkpoint());
  out.Write(std::string(100000, 'x'));  // a beam cut short, past the buffer
  ASSERT_TRUE(out.Rewind());
  out.Write("beam 2\n");
  ASSERT_TRUE(out.Rewind());
  ASSERT_TRUE(out.Commit()) << out.Error();
  EXPECT_EQ(Read(path), "header\nbeam 1\n");
}

// An ending is the last thing a process does: the tests of one run in a child of their own,
// standard error into a file; the child's checks show in its exit status. (Windows has no
// fork to make such a child: there the programs' endings are tested whole under wine,
// tests/windows/endings_test.sh, an ending always on a thread of the system's.)
class EndingTest : public FileWriterTest {
 protected:
#ifdef _WIN32
  void SetUp() override {
    FileWriterTest::SetUp();
    GTEST_SKIP() << "the endings run in a child made by fork, which Windows has not";
  }
#endif

  // Runs `body` in a child; what it said on standard error.
  template <typename Body>
  std::string InChild(Body body) {
#ifdef _WIN32
    (void)body;
    return {};
#else
    const fs::path said = dir.parent_path() / (dir.filename().string() + ".err");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      FILE* capture = std::fopen(said.c_str(), "w");
      if (capture == nullptr) _exit(3);
      dup2(fileno(capture), STDERR_FILENO);
      body();
      std::fflush(stdout);
      _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks (above)";
    const std::string text = Read(said);
    fs::remove(said);
    return text;
#endif
  }

  static std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

TEST_F(EndingTest, RemovesEveryTemporaryFileAndNamesIt) {
  Put(dir / "first.csv", "the old table\n");
  const std::string said = InChild([&] {
    FileWriter first((dir / "first.csv").string());
    FileWriter second((dir / "sec\x1bond.png").string());
    // (a name's backslash and a C1 control, shown as every message shows them)
    FileWriter third((dir / "th\\ird\xc2\x9b.png").string());
    first.Write("half");
    second.Write("half");
    third.Write("half");
    EXPECT_EQ(Names().size(), 4u);
    platform::DiscardTemporaryFilesNow("scatter2d", "interrupted");
    EXPECT_EQ(Names(), std::vector<std::string>{"first.csv"}) << "no temporary file is left";
    // The writers then end as writers do: nothing at their names.
    EXPECT_FALSE(second.Commit());
    EXPECT_FALSE(first.Commit());
    EXPECT_EQ(Read(dir / "first.csv"), "the old table\n");
  });
  EXPECT_EQ(SortedLines(said),
            (std::vector<std::string>{
                "scatter2d: " + (dir / "first.csv").string() + " not written: interrupted",
                "scatter2d: " + (dir / "sec\\x1bond.png").string() + " not written: interrupted",
                "scatter2d: " + (dir / "th\\\\ird\\xc2\\x9b.png").string() +
                    " not written: interrupted"}));
}

TEST_F(EndingTest, SaysNothingOfAFileAlreadyWrittenAndStartsNoWriterAfterIt) {
  const std::string said = InChild([&] {
    ASSERT_TRUE(platform::WriteWholeFile((dir / "done.png").string(), "a picture"));
    platform::DiscardTemporaryFilesNow("scatter2d-replay", "interrupted");
    std::string error;
    EXPECT_FALSE(platform::WriteWholeFile((dir / "late.png").string(), "too late",
                                          WriteMode::kReplace, &error));
    EXPECT_EQ(error, "cannot write " + (dir / "late.png").string() + ": the program is ending");
    EXPECT_EQ(Names(), std::vector<std::string>{"done.png"});
  });
  EXPECT_EQ(said, "");
  EXPECT_EQ(Read(dir / "done.png"), "a picture");
}

// An ending on another thread than the writing one (a signal that a worker thread takes), at
// a random moment of the writes, round after round: whatever step of a write it meets, each
// file is the old one or the whole new one, the words on standard error and the writer's own
// answer say which, and no temporary file is left.
TEST_F(EndingTest, OnAnotherThreadMeetsTheWritesAtAnyStepAndLeavesNothing) {
  constexpr int kFiles = 200, kRounds = 20;
  std::mt19937 random(std::random_device{}());
  const auto name = [](int i) { return "f" + std::to_string(i); };
  const fs::path answersFile = dir.parent_path() / (dir.filename().string() + ".answers");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    for (int i = 0; i < kFiles; ++i) Put(dir / name(i), "old\n");
    const int pause = std::uniform_int_distribution<int>(0, 3000)(random);  // microseconds
    const std::string said = InChild([&] {
      std::vector<int> answers(kFiles, -1);  // Commit's answer: 1 true, 0 false; -1 not begun
      std::atomic<int> done{0};
      std::thread writer([&] {
        for (int i = 0; i < kFiles; ++i) {
          FileWriter out((dir / name(i)).string());
          if (!out.Ok()) break;  // the program is ending
          out.Write("part 1\n");
          out.Checkpoint();
          out.Write("part 2\n");
          answers[static_cast<std::size_t>(i)] =
              (i % 2 == 0 ? out.Commit() : out.CommitAtCheckpoint());
          done.fetch_add(1);
        }
      });
      while (done.load() < 50) std::this_thread::yield();  // some files are written
      // Then a random moment of the writes that follow (a spin: the writer runs meanwhile).
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pause);
      while (std::chrono::steady_clock::now() < until) {
      }
      platform::DiscardTemporaryFilesNow("scatter2d", "ended by a signal");
      writer.join();
      std::string text;
      for (const int answer : answers) text += std::to_string(answer) + "\n";
      Put(answersFile, text);
    });
    std::istringstream answers(Read(answersFile));
    fs::remove(answersFile);
    const std::vector<std::string> lines = SortedLines(said);
    EXPECT_LE(lines.size(), 1u) << "one file at most is being written when the ending comes";
    int newFiles = 0;
    for (int i = 0; i < kFiles; ++i) {
      const std::string content = Read(dir / name(i));
      const bool isNew = content == (i % 2 == 0 ? "part 1\npart 2\n" : "part 1\n");
      EXPECT_TRUE(isNew || content == "old\n") << name(i) << ": " << content;
      int answer = -1;
      answers >> answer;
      EXPECT_EQ(answer == 1, isNew) << name(i) << ": the writer's answer is what is at the name";
      const std::string prefix = "scatter2d: " + (dir / name(i)).string();
      for (const std::string& line : lines) {
        if (line == prefix + " not written: ended by a signal") {
          EXPECT_FALSE(isNew) << line;
        }
        if (line == prefix + " written, then ended by a signal") {
          EXPECT_TRUE(isNew) << line;
        }
      }
      newFiles += isNew;
    }
    EXPECT_GE(newFiles, 50);
    for (const std::string& line : lines)
      EXPECT_NE(line.find(" written"), std::string::npos) << "no other word: " << line;
    EXPECT_EQ(Names().size(), static_cast<std::size_t>(kFiles)) << "no temporary file is left";
    if (HasFailure()) break;
  }
}

// A temporary file removed under a writer is a failure at the next checkpoint, not at the end;
// what was at the name stays.
enum class Removal { kTemporaryFile, kFolder, kFolderRenamed };

class RemovedUnderTheWriter : public FileWriterTest,
                              public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovedUnderTheWriter, FailsAtTheNextCheckpoint) {
#ifdef _WIN32
  // (Windows itself removes the name of a file removed while open at once, or marks it
  // pending, which the writer reads.)
  GTEST_SKIP() << (GetParam() == Removal::kTemporaryFile
                       ? "wine keeps a file removed while open at its name until it is closed"
                       : "Windows removes and moves no folder in which a file is open");
#endif
  const fs::path folder = dir / "runs";
  fs::create_directory(folder);
  Put(folder / "run.csv", "the old table\n");
  FileWriter out((folder / "run.csv").string());
  out.Write("header\n");
  ASSERT_TRUE(out.Checkpoint()) << out.Error();
  switch (GetParam()) {
    case Removal::kTemporaryFile:
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "run.csv") fs::remove(entry.path());
      break;
    case Removal::kFolder:
      fs::remove_all(folder);
      break;
    case Removal::kFolderRenamed:
      fs::rename(folder, dir / "moved");
      break;
  }
  out.Write("beam 1\n");
  EXPECT_FALSE(out.Checkpoint());
  EXPECT_EQ(out.ErrorNumber(), ENOENT);
  EXPECT_EQ(out.Error(),
            "cannot write " + (folder / "run.csv").string() + ": " + std::strerror(ENOENT));
  EXPECT_EQ(out.Reason(), std::strerror(ENOENT));
  EXPECT_FALSE(out.Commit());
  if (GetParam() == Removal::kTemporaryFile) {
    EXPECT_EQ(Read(folder / "run.csv"), "the old table\n");
  }
  if (GetParam() == Removal::kFolderRenamed) {
    EXPECT_EQ(Read(dir / "moved" / "run.csv"), "the old table\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "moved"), fs::directory_iterator()), 1)
        << "no temporary file is left";
  }
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovedUnderTheWriter,
                         ::testing::Values(Removal::kTemporaryFile, Removal::kFolder,
                                           Removal::kFolderRenamed),
                         [](const ::testing::TestParamInfo<Removal>& info) {
                           return std::string(info.param == Removal::kTemporaryFile
                                                  ? "TemporaryFile"
                                              : info.param == Removal::kFolder ? "Folder"
                                                                               : "FolderRenamed");
                         });

TEST(Escaped, ShowsControlBytesAndInvalidUtf8EscapedAndTextAsItIs) {
  struct Case {
    std::string typed, shown;
  };
  const Case cases[] = {
      {"plain.csv", "plain.csv"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"a\tb", "a\\tb"},
      {"bell\a", "bell\\x07"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9.csv", "caf\xc3\xa9.csv"},  // UTF-8 as it is
      {"c1\xc2\x9b"
       "2J",
       "c1\\xc2\\x9b2J"},       // a C1 control, CSI
      {"cut\xc3", "cut\\xc3"},  // invalid UTF-8
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0x", 5), "nul\\x00x"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Escaped(c.typed), c.shown) << c.shown;
}

// A file's name in a message: as Escaped, but where a backslash separates folders (Windows) it is
// shown single, as the user wrote it.
TEST(EscapedPath, ShowsTheSystemsSeparatorAsItIs) {
  struct Case {
    std::string typed, shown;
  };
#ifdef _WIN32
  const Case cases[] = {
      {"C:\\Users\\run.csv", "C:\\Users\\run.csv"},
      {"sub\\deeper\\", "sub\\deeper\\"},
      {"\\\\server\\share\\caf\xc3\xa9.csv", "\\\\server\\share\\caf\xc3\xa9.csv"},
      {"sub\\\x1b[31m.csv", "sub\\\\x1b[31m.csv"},  // a control byte still escaped
      {"a/b\\c", "a/b\\c"},
  };
#else
  const Case cases[] = {
      {"/home/run.csv", "/home/run.csv"},
      {"back\\slash.csv", "back\\\\slash.csv"},  // a name's own character: doubled
      {"sub/\x1b[31m.csv", "sub/\\x1b[31m.csv"},
  };
#endif
  for (const Case& c : cases) EXPECT_EQ(platform::EscapedPath(c.typed), c.shown) << c.shown;
}

}  // namespace
