// DESCRIPTION: scatter2d-replay: runs the program headless from a script (see replay.h), in its
// steps: the command line read, what it asks instead of a run answered, the script read and
// checked with the run's outputs, the run, and what became of it reported.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_names.h"
#include "platform/file_writer.h"
#include "platform/host_system.h"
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
  platform::EndAsRequested(signal);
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
  if (std::string refusal = platform::FolderRefusal("snaps", line.options.snapDir);
      !refusal.empty())
    return Refuse(refusal);
  replay::Script script;
  if (!ReadScript(line, script)) return 2;
  platform::CatchEndingRequests(&OnInterrupt);
  platform::SetExtendedPrecision();
  return Report(replay::Run(script, line.options));
}
