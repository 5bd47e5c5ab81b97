// scatter2d-replay: the real program on the headless backend, driven by a script.
//
// A script is one command a line; blank lines and lines starting with # are skipped.
//   set-up (before any other command): adapter NAME, mouse on|off, date YYYY-MM-DD, env NAME=VALUE
//   input: key NAME [COUNT], type TEXT, code N [M], move X Y, press, release, click X Y
//   observation: idle N, snap FILE.png
// What a script names (snap) is a plain file name in the folder the tool writes to; the
// outputs of a run (the script's and the command line's) are checked before anything runs.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "programs/programs.h"

namespace replay {

// Bounds on one script's work, far above any real session (a long lesson is a few hundred lines).
// A script past one is refused, with the line that crosses it, before anything runs.
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;  // the whole file
inline constexpr std::size_t kMaxLineBytes = 4096;         // one line
inline constexpr int kMaxKeyCount = 10'000;                // the count of one key line
inline constexpr long long kMaxInputSteps = 1'000'000;     // keys (every repeat, every typed
                                                           // character) and mouse steps in all
inline constexpr long long kMaxTypedCharacters = 100'000;  // characters of every type line
inline constexpr int kMaxIdlePasses = 10'000'000;          // passes of every idle line
inline constexpr long long kMaxSnapshots = 10'000;         // snap lines
inline constexpr long long kMaxInputLines = 1'000'000;     // lines after the set-up: keys, texts,
                                                           // mouse steps, idles and snaps
// The data files a run may write in all, unless --max-output says otherwise: past it the run
// stops, with every whole unit of work so far kept.
inline constexpr long long kDefaultMaxOutput = 2LL << 30;  // 2 GiB
inline constexpr int kMinCoordinate = -32768;  // a mouse step's X and Y: the range of the
inline constexpr int kMaxCoordinate = 32767;   // mouse driver's numbers

struct Step {
  enum Kind { kKey, kExtendedKey, kText, kMove, kPress, kRelease, kIdle, kSnap } kind;
  int code = 0;  // character code, or the scan code of an extended key
  int x = 0, y = 0;
  int count = 1;     // times a key comes in a row; idle passes
  std::string text;  // typed characters (kText), one key each
  std::string file;  // snapshot: a plain file name, as written in the script
  int line = 0;      // snapshot: its line in the script
};

struct Script {
  platform::Adapter adapter = platform::Adapter::kVGA;
  bool mouse = true;
  std::optional<platform::Date> date;  // default: today
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<Step> steps;
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Reads a script: the file's bytes, or standard input for "-". False, with one line ("cannot read
// PATH: REASON", the system's reason), for a folder, an unreadable file or one too large.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

// The adapter a script's `adapter` line names: one of platform::kAdapterNames as listed there,
// or "none" (no graphics hardware); false for any other text.
inline constexpr const char* kNoAdapter = "none";
bool ScriptAdapter(std::string_view name, platform::Adapter& adapter);
// The names `adapter` takes, joined by ", " (--version's list).
std::string ScriptAdapterNames();

// Parses the whole script before anything runs. False, with the first error, on a malformed line.
bool ParseScript(const std::string& text, Script& script, ParseError& error);

struct Options {
  std::string program = programs::DefaultProgram();  // a name of programs::Programs()
  // The data files asked for, by their option (a data file's `option`, --trajectories FILE):
  // each for a program that has it.
  std::map<std::string, std::string> dataPaths;
  std::string snapDir;  // the folder of the script's snapshots (--snaps); empty: the current one
  int workers = -1;  // threads the program's work may take (where it has any); -1: by the machine
  long long maxOutput = kDefaultMaxOutput;  // bytes the data files may hold in all
};

// Where a snapshot of the script goes: its name in the folder of the snapshots.
std::string SnapshotPath(const Options& options, const std::string& name);

// Why the run's outputs cannot be written, or "" when they can, checked before anything runs:
// an output that is the script itself (`scriptPath`; "-" is standard input), two outputs that
// are one file (a snapshot named more than once is one output), or a snapshot's name that
// holds something other than a regular file it may replace. A snapshot's refusal begins
// "line N: ".
std::string OutputRefusal(const Script& script, const Options& options,
                          const std::string& scriptPath);

// Every data file the programs of the list declare, each option once, in the list's order:
// the replay tool's options beside its own.
std::vector<const shell::DataFile*> DataFileOptions();

// Why the program cannot write what is asked of it ("--data writes the measurements of ...;
// NAME has none", after the program whose data file it is), or "" when it can.
std::string DataRefusal(const shell::Program& program, const Options& options);

struct Result {
  // The tool's own exit status: 0, 2 when the program stopped at a slip of its own or the
  // data files reached --max-output, 3 when the script ran out.
  int status = 0;
  std::vector<std::string> output;   // the lines for standard output, in order
  std::optional<std::string> error;  // a file that could not be written, the output's limit
  // What the program wrote to standard error, in order: "warning: template line L, column C:
  // ..." for each problem of a template it parsed (once), its other warnings, and the "error:"
  // of a slip that stopped it.
  std::vector<std::string> errorLines;
};

// The tool's exit status for a run: 3 when the script ran out while the program waited, 2
// when the program stopped at a slip of its own (status 2 and an "error:" line on standard
// error), 0 for every other end of the program (its own status is the log's "exit" line).
int ToolStatus(bool ended, int programStatus, const std::vector<std::string>& errorLines);

// Runs the program once with the script's set-up and input. An unknown program, or
// trajectories (or data) asked of a program that has none, runs nothing: status 2 with the
// reason. Where the data files would pass options.maxOutput bytes, the program is stopped
// there: status 2, each file holding its whole units of work so far.
Result Run(const Script& script, const Options& options);

// A piece of a script as a message shows it: in single quotes, anything but printable ASCII
// escaped (\t, \xHH), cut after 60 bytes with "...".
std::string Shown(std::string_view text);

// Queues one input step of a script on the machine: keys, texts, mouse steps and idle passes.
// False for a snapshot, which is no input and is left to the caller.
bool QueueInput(const Step& step, platform::HeadlessBackend& backend);

}  // namespace replay
