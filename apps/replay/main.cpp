// DESCRIPTION: scatter2d-replay: runs the program headless from a script (see replay.h), in its
// steps: the command line read, what it asks instead of a run answered, the script read and
// checked with the run's outputs, the run, and what became of it reported.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_writer.h"
#include "platform/real.h"
#include "replay.h"
#include "screen/shell/command_line.h"
#include "tool_line.h"

namespace {

constexpr const char* kTool = "scatter2d-replay";

// A refused command line: one line and the usage on standard error, status 2.
int Refuse(const std::string& error) {
  std::fprintf(stderr, "%s: %s\n%s", kTool, error.c_str(), replay::ToolUsage().c_str());
  return 2;
}

// --help, --version or a refusal, asked instead of a run: its exit status.
int Answer(const replay::ToolLine& line) {
  if (line.action == replay::ToolLine::Action::kError) return Refuse(line.error);
  std::fputs(line.action == replay::ToolLine::Action::kHelp
                 ? replay::ToolUsage().c_str()
                 : shell::VersionText(kTool, replay::ScriptAdapterNames().c_str()).c_str(),
             stdout);
  return platform::StandardOutputWritten(kTool) ? 0 : 2;
}

// Why the snapshots' folder cannot take them, or "" when it can (or is the current one).
std::string SnapsRefusal(const std::string& folder) {
  if (folder.empty()) return {};
  const std::string shown = "'" + platform::Escaped(folder) + "'";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return "--snaps: no folder " + shown;
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "--snaps: cannot write in " + shown + ": " + std::strerror(errno);
  return {};
}

// The script read and parsed, and the run's outputs checked against it: false, with one line
// on standard error, when anything keeps it from running.
bool ReadScript(const replay::ToolLine& line, replay::Script& script) {
  std::string text, why;
  if (!replay::ReadScriptFile(line.script, text, why)) {
    std::fprintf(stderr, "%s: %s\n", kTool, why.c_str());
    return false;
  }
  replay::ParseError error;
  if (!replay::ParseScript(text, script, error)) {
    std::fprintf(stderr, "%s: line %d: %s\n", kTool, error.line, error.message.c_str());
    return false;
  }
  if (std::string refusal = replay::OutputRefusal(script, line.options, line.script);
      !refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", kTool, refusal.c_str());
    return false;
  }
  return true;
}

// Ctrl+C, a request to end or a closed terminal in the middle of a run: no output is finished,
// so none is put at its name; the temporary files are removed, each named on standard error,
// and the tool ends by the signal.
void OnInterrupt(int signal) {
  platform::DiscardTemporaryFilesNow(kTool, "interrupted");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = &OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller set to be ignored (nohup, say) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

// The run's lines on standard error and output; the tool's exit status.
int Report(const replay::Result& result) {
  for (const std::string& line : result.errorLines) std::fprintf(stderr, "%s\n", line.c_str());
  for (const std::string& line : result.output) std::printf("%s\n", line.c_str());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", kTool, std::strerror(errno));
    return 2;
  }
  if (result.error) {  // a file not written is the failure to report, however the run ended
    std::fprintf(stderr, "%s: %s\n", kTool, result.error->c_str());
    return 2;
  }
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::HoldStandardDescriptors();
  const replay::ToolLine line = replay::ReadToolLine(argc, argv);
  if (line.action != replay::ToolLine::Action::kRun) return Answer(line);
  if (std::string refusal = SnapsRefusal(line.options.snapDir); !refusal.empty())
    return Refuse(refusal);
  replay::Script script;
  if (!ReadScript(line, script)) return 2;
  CatchInterrupts();
  platform::SetExtendedPrecision();
  return Report(replay::Run(script, line.options));
}
