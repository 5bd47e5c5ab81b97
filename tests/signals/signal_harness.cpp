// DESCRIPTION: random signals at random moments against the programs' files, run after run:
// after each, no temporary file is left, "FILE not written" is said only of a file that still
// holds what it held, and every file at its name is whole (its old bytes or the new ones).
//
//   signal_harness snapshots REPLAY WORK_DIR RUNS SNAPSHOTS SEED
//     scatter2d-replay writes SNAPSHOTS pictures over names that exist already; each run is
//     ended by SIGINT, SIGTERM or SIGHUP at a random moment (after a random snapshot has been
//     put at its name, and a random fraction of a snapshot's time more).
//   signal_harness endings TARGET WORK_DIR RUNS SEED
//     TARGET (ending_target.cpp) fills a CSV over an existing one with whole units, as the
//     window fills its --trajectories CSV with beams, and ends on a signal as the window does;
//     each run sends a first signal after a random number of units and a second one at a
//     random moment around the final commit. The file at the name must then be the old one
//     (and said to be not written) or hold every unit completed before the first signal.
//
// Each run has a folder of its own under WORK_DIR, removed when the run was sound and kept
// (and named) when it was not. The last line sums the runs up; the status is 0 only when every
// run was sound.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Names in the folder that a writer's temporary file has (".NAME.tmp-PID-N").
std::vector<std::string> TemporaryFiles(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name[0] == '.' && name.find(".tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// The harness runs on one processor and its children on the others (where there are others),
// so that its spin to a random moment (RunOnFor) never keeps a child from running.
cpu_set_t childProcessors;

void SeparateProcessors() {
  cpu_set_t all;
  CPU_ZERO(&all);
  if (::sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) < 2) {
    childProcessors = all;
    return;
  }
  int mine = 0;
  while (!CPU_ISSET(mine, &all)) ++mine;
  cpu_set_t own;
  CPU_ZERO(&own);
  CPU_SET(mine, &own);
  ::sched_setaffinity(0, sizeof own, &own);
  childProcessors = all;
  CPU_CLR(mine, &childProcessors);
}

// A child in `dir` running argv, standard error into err.txt, standard output into `out` (a
// pipe's end or /dev/null), standard input from `in` (or /dev/null for -1), every signal at
// its default and unblocked.
pid_t Start(const fs::path& dir, const std::vector<std::string>& argv, int out, int in = -1) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::chdir(dir.c_str()) != 0) ::_exit(120);
  ::sched_setaffinity(0, sizeof childProcessors, &childProcessors);
  const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(err, STDERR_FILENO);
  ::dup2(out, STDOUT_FILENO);
  if (in >= 0)
    ::dup2(in, STDIN_FILENO);
  else
    ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// A random moment: the caller runs on for up to `most` microseconds (a spin, not a sleep, so
// that the moment falls anywhere in the child's work, at a finer grain than the scheduler's).
void RunOnFor(std::mt19937_64& random, int most) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(std::uniform_int_distribution<int>(0, most)(random));
  while (std::chrono::steady_clock::now() < until) {
  }
}

// The seed given, or one from the clock for 0; said, so that a run can be repeated.
std::mt19937_64 Seeded(const char* text) {
  std::uint64_t seed = std::strtoull(text, nullptr, 10);
  if (seed == 0)
    seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  return std::mt19937_64(seed);
}

int RandomEndingSignal(std::mt19937_64& random) {
  static const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  return kSignals[std::uniform_int_distribution<int>(0, 2)(random)];
}

// ---- snapshots ----

struct SnapshotTally {
  int runs = 0, interrupted = 0;
  int temporaryLeft = 0;    // runs that left a temporary file
  int falseNotWritten = 0;  // runs that said "not written" of a file that was replaced
  int broken = 0;           // runs that left a file neither old nor the whole new picture
  int otherFaults = 0;      // a message of no known form, or an unexpected status
  int writtenAtTheEnd = 0;  // runs whose signal came while a picture was being put at its name
};

// Waits until `name` is put in the folder watched by `watch` (a rename to it), or the child
// has ended. False when the child ended first.
bool AwaitArrival(int watch, const std::string& name, pid_t child, int* status) {
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 50) > 0) {
      const ssize_t n = ::read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name == event->name) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    } else if (::waitpid(child, status, WNOHANG) == child) {
      return false;
    }
  }
}

std::string SnapshotScript(int snapshots) {
  std::string script = "date 2026-01-01\n";
  for (int i = 0; i < snapshots; ++i) script += "snap s" + std::to_string(i) + ".png\n";
  return script;
}

std::string OldSnapshot(int i) { return "the old picture s" + std::to_string(i) + ".png\n"; }

// One run; what went wrong, if anything, goes to `faults`.
void RunSnapshots(const std::string& replay, const fs::path& dir,
                  const std::vector<std::string>& pictures, std::mt19937_64& random,
                  SnapshotTally& tally, std::vector<std::string>& faults) {
  const int snapshots = static_cast<int>(pictures.size());
  for (int i = 0; i < snapshots; ++i)
    WriteFile(dir / ("s" + std::to_string(i) + ".png"), OldSnapshot(i));
  WriteFile(dir / "snaps.script", SnapshotScript(snapshots));

  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ::inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO | IN_CREATE);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = Start(dir, {replay, "snaps.script"}, devNull);
  ::close(devNull);
  const int after = std::uniform_int_distribution<int>(0, snapshots - 1)(random);
  const int signal = RandomEndingSignal(random);
  int status = 0;
  bool ended = !AwaitArrival(watch, "s" + std::to_string(after) + ".png", child, &status);
  ::close(watch);
  if (!ended) {
    RunOnFor(random, 1500);  // about two snapshots' time
    ::kill(child, signal);
    ::waitpid(child, &status, 0);
  }
  ++tally.runs;

  // Each kind of fault counts once a run.
  bool badStatus = false, left = false, falseNotWritten = false, broken = false, other = false;
  if (WIFSIGNALED(status) && WTERMSIG(status) == signal) {
    ++tally.interrupted;
  } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 3)) {  // the script ran out
    badStatus = true;
    faults.push_back("status " + std::to_string(status));
  }
  if (const auto temporary = TemporaryFiles(dir); !temporary.empty()) {
    left = true;
    faults.push_back("a temporary file is left: " + temporary[0]);
  }
  for (const std::string& line : Lines(ReadFile(dir / "err.txt"))) {
    int i = -1;
    char tail[64] = "";
    const bool named =
        std::sscanf(line.c_str(), "scatter2d-replay: s%d.png %63[^\n]", &i, tail) == 2 && i >= 0 &&
        i < snapshots;
    const std::string content =
        named ? ReadFile(dir / ("s" + std::to_string(i) + ".png")) : std::string();
    if (named && std::string(tail) == "not written: interrupted") {
      if (content != OldSnapshot(i)) {
        falseNotWritten = true;
        faults.push_back("said \"s" + std::to_string(i) + ".png not written\" of a replaced file");
      }
    } else if (named && std::string(tail) == "written, then interrupted" &&
               content == pictures[static_cast<std::size_t>(i)]) {
      ++tally.writtenAtTheEnd;
    } else {
      other = true;
      faults.push_back("said: " + line);
    }
  }
  for (int i = 0; i < snapshots; ++i) {
    const std::string content = ReadFile(dir / ("s" + std::to_string(i) + ".png"));
    if (content != OldSnapshot(i) && content != pictures[static_cast<std::size_t>(i)]) {
      broken = true;
      faults.push_back("s" + std::to_string(i) + ".png is neither the old file nor the picture");
    }
  }
  tally.temporaryLeft += left;
  tally.falseNotWritten += falseNotWritten;
  tally.broken += broken;
  tally.otherFaults += badStatus || other;
}

int Snapshots(char** argv) {
  const std::string replay = fs::absolute(argv[0]);
  const fs::path work = argv[1];
  const int runs = std::atoi(argv[2]), snapshots = std::atoi(argv[3]);
  std::mt19937_64 random = Seeded(argv[4]);
  fs::remove_all(work);
  fs::create_directories(work);

  // The pictures the snapshots hold once written (the program's screen changes as the script
  // goes on): those of the same script, uninterrupted.
  const fs::path whole = work / "uninterrupted";
  fs::create_directory(whole);
  WriteFile(whole / "snaps.script", SnapshotScript(snapshots));
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  ::waitpid(Start(whole, {replay, "snaps.script"}, devNull), &status, 0);
  ::close(devNull);
  std::vector<std::string> pictures;
  for (int i = 0; i < snapshots; ++i)
    pictures.push_back(ReadFile(whole / ("s" + std::to_string(i) + ".png")));
  // (the script runs out: status 3)
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 3 || pictures.back().rfind("\x89PNG", 0) != 0) {
    std::printf("the uninterrupted replay wrote no pictures: %s",
                ReadFile(whole / "err.txt").c_str());
    return 1;
  }
  fs::remove_all(whole);

  SnapshotTally tally;
  for (int run = 0; run < runs; ++run) {
    const fs::path dir = work / ("run-" + std::to_string(run));
    fs::create_directory(dir);
    std::vector<std::string> faults;
    RunSnapshots(replay, dir, pictures, random, tally, faults);
    if (faults.empty()) {
      fs::remove_all(dir);
      continue;
    }
    std::printf("run %d (kept in %s):\n", run, dir.c_str());
    for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
  }
  std::printf(
      "snapshots: %d runs of %d snapshots over existing names, %d ended by a signal (%d while a "
      "picture was being put at its name): %d left a temporary file, %d said \"not written\" of "
      "a replaced file, %d left a file neither old nor whole, %d other faults\n",
      tally.runs, snapshots, tally.interrupted, tally.writtenAtTheEnd, tally.temporaryLeft,
      tally.falseNotWritten, tally.broken, tally.otherFaults);
  return tally.temporaryLeft + tally.falseNotWritten + tally.broken + tally.otherFaults == 0 ? 0
                                                                                             : 1;
}

// ---- endings: a CSV of whole units, two signals ----

struct EndingTally {
  int runs = 0;
  int temporaryLeft = 0, falseNotWritten = 0, notWhole = 0, lostSilently = 0, otherFaults = 0;
  int keptAtTheEnd = 0;    // the second signal came during the final commit; the units kept
  int notWrittenLate = 0;  // "not written" though the second signal was sent once the commit
                           // was announced (where the writer keeps its promise, it came in
                           // the instant before the commit began)
  int committedFirst = 0;  // the program had ended before the second signal
};

// The units the target writes (ending_target.cpp writes the same).
std::string UnitRows(int unit) {
  std::string rows;
  for (int row = 1; row <= 200; ++row)
    rows += std::to_string(unit) + "," + std::to_string(row) +
            ",a row of a completed unit of work, as long as a trajectory's row\n";
  return rows;
}
constexpr const char* kHeader = "unit,row,text\n";
constexpr const char* kOldTable = "the old table\n";

// The number of whole units the CSV holds, or -1 when it is not a header and whole units.
int WholeUnits(const std::string& csv) {
  if (csv.rfind(kHeader, 0) != 0) return -1;
  std::size_t at = std::strlen(kHeader);
  int units = 0;
  while (at < csv.size()) {
    const std::string unit = UnitRows(units + 1);
    if (csv.compare(at, unit.size(), unit) != 0) return -1;
    at += unit.size();
    ++units;
  }
  return units;
}

// Reads the target's lines ("unit N" after each completed unit, "committing" before its final
// commit) until unit `wanted` has been completed (wanted > 0) or until "committing" (wanted 0);
// the last unit seen in *units. False at the end of the output.
bool ReadUntil(FILE* out, int wanted, int* units) {
  char line[64];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    if (std::sscanf(line, "unit %d", units) == 1) {
      if (wanted > 0 && *units >= wanted) return true;
    } else if (wanted == 0 && std::strcmp(line, "committing\n") == 0) {
      return true;
    }
  }
  return false;
}

void RunEnding(const std::string& target, const fs::path& dir, std::mt19937_64& random,
               EndingTally& tally, std::vector<std::string>& faults) {
  WriteFile(dir / "run.csv", kOldTable);
  int said[2], asked[2];
  if (::pipe2(said, O_CLOEXEC) != 0 || ::pipe2(asked, O_CLOEXEC) != 0) std::abort();
  const pid_t child = Start(dir, {target, "run.csv"}, said[1], asked[0]);
  ::close(said[1]);
  ::close(asked[0]);
  FILE* out = ::fdopen(said[0], "r");
  const int first = RandomEndingSignal(random), second = RandomEndingSignal(random);
  const int wanted = std::uniform_int_distribution<int>(1, 40)(random);
  const bool waitForCommit = std::uniform_int_distribution<int>(0, 3)(random) != 0;
  const std::string go(static_cast<std::size_t>(wanted), 'u');
  if (::write(asked[1], go.data(), go.size()) != static_cast<ssize_t>(go.size())) std::abort();
  int units = 0;
  ReadUntil(out, wanted, &units);
  const int unitsBeforeEnd = units;
  ::kill(child, first);
  ::close(asked[1]);
  bool sentAfterCommitBegan = false;
  if (waitForCommit) {
    if (ReadUntil(out, 0, &units)) {
      RunOnFor(random, 4000);
      sentAfterCommitBegan = true;
    }
  }
  ::kill(child, second);
  std::fclose(out);
  int status = 0;
  ::waitpid(child, &status, 0);
  ++tally.runs;

  const std::string csv = ReadFile(dir / "run.csv");
  const bool old = csv == kOldTable;
  const int whole = WholeUnits(csv);
  const auto fault = [&](int& count, const std::string& what) {
    ++count;
    faults.push_back(what);
  };
  if (const auto left = TemporaryFiles(dir); !left.empty())
    fault(tally.temporaryLeft, "a temporary file is left: " + left[0]);
  if (!old && whole < unitsBeforeEnd)
    fault(tally.notWhole, "run.csv is neither the old table nor " + std::to_string(unitsBeforeEnd) +
                              " or more whole units");
  bool saidNotWritten = false, saidWritten = false;
  for (const std::string& line : Lines(ReadFile(dir / "err.txt"))) {
    if (line == "ending_target: run.csv not written: ended by a signal") {
      saidNotWritten = true;
    } else if (line == "ending_target: run.csv written, then ended by a signal") {
      saidWritten = true;
    } else {
      fault(tally.otherFaults, "said: " + line);
    }
  }
  if (saidNotWritten && !old) fault(tally.falseNotWritten, "said \"not written\" of a new file");
  if (saidWritten && (old || whole < 0)) fault(tally.otherFaults, "said \"written\" of no file");
  // (two signals pending at once come in the order of their numbers)
  const bool signalled =
      WIFSIGNALED(status) && (WTERMSIG(status) == second || WTERMSIG(status) == first);
  const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!signalled && !exited) fault(tally.otherFaults, "status " + std::to_string(status));
  if (old && !saidNotWritten) fault(tally.lostSilently, "the units were lost without a word");
  if (exited && old) fault(tally.otherFaults, "ended normally without the file");
  if (saidWritten) ++tally.keptAtTheEnd;
  if (saidNotWritten && sentAfterCommitBegan) ++tally.notWrittenLate;
  if (exited) ++tally.committedFirst;
}

int Endings(char** argv) {
  const std::string target = fs::absolute(argv[0]);
  const fs::path work = argv[1];
  const int runs = std::atoi(argv[2]);
  std::mt19937_64 random = Seeded(argv[3]);
  std::signal(SIGPIPE, SIG_IGN);
  fs::remove_all(work);
  fs::create_directories(work);
  EndingTally tally;
  for (int run = 0; run < runs; ++run) {
    const fs::path dir = work / ("run-" + std::to_string(run));
    fs::create_directory(dir);
    std::vector<std::string> faults;
    RunEnding(target, dir, random, tally, faults);
    if (faults.empty()) {
      fs::remove_all(dir);
      continue;
    }
    std::printf("run %d (kept in %s):\n", run, dir.c_str());
    for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
  }
  std::printf(
      "endings: %d runs of two signals: %d ended before the second, %d kept the units when the "
      "second came during the final commit, %d said \"not written\" of a second signal sent "
      "once the commit was announced; %d left a temporary file, %d said \"not written\" of a new "
      "file, %d "
      "left a file neither old nor whole, %d lost the units without a word, %d other faults\n",
      tally.runs, tally.committedFirst, tally.keptAtTheEnd, tally.notWrittenLate,
      tally.temporaryLeft, tally.falseNotWritten, tally.notWhole, tally.lostSilently,
      tally.otherFaults);
  return tally.temporaryLeft + tally.falseNotWritten + tally.notWhole + tally.lostSilently +
                     tally.otherFaults ==
                 0
             ? 0
             : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  SeparateProcessors();
  if (mode == "snapshots" && argc == 7) return Snapshots(argv + 2);
  if (mode == "endings" && argc == 6) return Endings(argv + 2);
  std::fprintf(stderr,
               "usage: signal_harness snapshots REPLAY WORK_DIR RUNS SNAPSHOTS SEED\n"
               "       signal_harness endings TARGET WORK_DIR RUNS SEED\n");
  return 2;
}
