// A signal after each system call of a write, in turn. The process that writes (a child) is
// traced from one system call to the next (ptrace) and sent SIGTERM right after the n-th, for
// every n from the first to the last; its handler ends as the programs' do, through
// DiscardTemporaryFilesNow. After each run: no temporary file is left, "not written" is said only
// of a file that holds what it held, "written, then" only of the whole new file, nothing is lost
// without a word once the temporary file exists, and once the commit has begun the new file is
// at its name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_writer.h"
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

struct Scenario {
  const char* name;
  const char* old;      // at the name before the write; nullptr: nothing
  const char* written;  // at the name once the write is complete
  void (*write)(const char* path);
};

void ReplaceAFile(const char* path) {
  FileWriter out(path);
  out.Write("first part\n");
  out.Checkpoint();
  out.Write("second part\n");
  out.Commit();
}

void CommitACsvAtItsCheckpoint(const char* path) {
  FileWriter out(path);
  out.Write("header\n");
  out.Checkpoint();
  out.Write("unit 1\n");
  out.Checkpoint();
  out.Write("a unit cut short by the end");
  out.CommitAtCheckpoint();
}

void CreateANewFile(const char* path) {
  FileWriter out(path, WriteMode::kCreateNew);
  out.Write("a picture");
  out.Commit();
}

void OnEnding(int signal) {
  platform::DiscardTemporaryFilesNow("writer", "ended by a signal");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// One system call of the child: its number and whether it created a file.
struct Call {
  long number;
  bool creates;
};

struct Traced {
  std::vector<Call> calls;  // up to the signal
  int status = 0;
};

// Starts the child, stopped before the write; standard error into `err`.
pid_t StartTraced(const Scenario& scenario, const fs::path& path, const fs::path& err) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, STDERR_FILENO);
  struct sigaction action {};
  action.sa_handler = &OnEnding;
  sigfillset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  ::raise(SIGSTOP);
  scenario.write(path.c_str());
  ::_exit(0);
}

// Runs the child from one system call to the next; right after the end of system call
// `signalAt` (counted from 1; 0: never) sends SIGTERM and lets the child go on untraced.
Traced RunTraced(pid_t child, int signalAt) {
  Traced run;
  int status = 0;
  ::waitpid(child, &status, 0);  // the child's own SIGSTOP
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
  int ended = 0;
  for (;;) {
    if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) break;
    int pass = 0;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        const long number = static_cast<long>(info.entry.nr);
        const bool creates = (number == SYS_openat && (info.entry.args[2] & O_CREAT) != 0) ||
                             (number == SYS_open && (info.entry.args[1] & O_CREAT) != 0);
        run.calls.push_back({number, creates});
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && ++ended == signalAt) {
        ::kill(child, SIGTERM);
        ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
        ::waitpid(child, &status, 0);
        break;
      }
    } else {
      pass = WSTOPSIG(status);  // a signal of the child's own
    }
    ::ptrace(PTRACE_SYSCALL, child, nullptr, pass);
  }
  run.status = status;
  return run;
}

class WriterUnderSignals : public ::testing::TestWithParam<Scenario> {};

TEST_P(WriterUnderSignals, AfterEverySystemCallSaysWhatHappenedAndLeavesNoTemporaryFile) {
  const Scenario& scenario = GetParam();
  const fs::path dir =
      testing_support::UniqueTempDir(std::string("writer-signals-") + scenario.name);
  const fs::path path = dir / "out", err = dir.string() + ".err";
  const auto prepare = [&] {
    fs::remove(path);
    if (scenario.old != nullptr) std::ofstream(path, std::ios::binary) << scenario.old;
  };

  // After call 1, 2, 3, ... until the write ends before the signal (the calls of a write may
  // differ a little from run to run: each run is judged by the calls it made).
  const std::string notWritten = "writer: " + path.string() + " not written: ended by a signal\n";
  const std::string written = "writer: " + path.string() + " written, then ended by a signal\n";
  int signalled = 0, keptAfterCommitBegan = 0;
  for (int at = 1; at < 1000; ++at) {
    SCOPED_TRACE("SIGTERM after system call " + std::to_string(at));
    prepare();
    const Traced run = RunTraced(StartTraced(scenario, path, err), at);
    const bool isNew = fs::exists(path) && Read(path) == scenario.written;
    if (WIFEXITED(run.status)) {  // every call of the write has been met
      EXPECT_EQ(WEXITSTATUS(run.status), 0);
      EXPECT_TRUE(isNew);
      EXPECT_EQ(Read(err), "");
      break;
    }
    ++signalled;
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status;
    // Where the write was: its temporary file created; its commit begun (the commit's first
    // call cuts the file to what it keeps).
    bool created = false, committing = false;
    for (const Call& call : run.calls) {
      created = created || call.creates;
      committing = committing || call.number == SYS_ftruncate;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>(fs::exists(path) ? 1 : 0, "out"))
        << "no temporary file is left";
    const std::string said = Read(err);
    const bool isOld = scenario.old != nullptr ? fs::exists(path) && Read(path) == scenario.old
                                               : !fs::exists(path);
    EXPECT_TRUE(isNew || isOld) << "the name holds neither the old file nor the whole new one";
    if (said == notWritten) {
      EXPECT_TRUE(isOld) << said;
    } else if (said == written) {
      EXPECT_TRUE(isNew) << said;
    } else {
      EXPECT_EQ(said, "") << "no other word";
    }
    if (created && isOld) {
      EXPECT_EQ(said, notWritten) << "nothing lost without a word";
    }
    if (committing) {
      EXPECT_TRUE(isNew) << "once the commit has begun the new file is kept";
      keptAfterCommitBegan += said == written;
    }
  }
  EXPECT_GT(signalled, 10) << "a write takes more system calls than that";
  // The signal came during the commit (before the rename) at least once: the ending finished it.
  EXPECT_GT(keptAfterCommitBegan, 0);
  fs::remove(err);
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriterUnderSignals,
    ::testing::Values(Scenario{"ReplaceAFile", "the old file\n", "first part\nsecond part\n",
                               &ReplaceAFile},
                      Scenario{"CommitACsvAtItsCheckpoint", "the old table\n", "header\nunit 1\n",
                               &CommitACsvAtItsCheckpoint},
                      Scenario{"CreateANewFile", nullptr, "a picture", &CreateANewFile}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
