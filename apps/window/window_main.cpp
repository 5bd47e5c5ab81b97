// DESCRIPTION: the one main of every program in a window (see window_main.h), in its steps:
// the command line read, what it asks instead of a run answered, the outputs checked and the
// data files opened, the run in the window, the data put at their names.
#include "window/window_main.h"

#include <cstdio>
#include <list>
#include <string>

#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/file_names.h"
#include "platform/file_writer.h"
#include "programs/programs.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"
#include "screen/shell/command_line.h"
#include "window/window_line.h"

namespace window {
namespace {

// The run's data files, each put at its name when the program ends, however it ends.
std::list<shell::CsvRecorder> data;
const char* commandName = "";

// Puts the data at their names; false, with one line on standard error for each that cannot be.
bool CommitData() {
  bool committed = true;
  for (shell::CsvRecorder& file : data) {
    if (file.Commit()) continue;
    std::fprintf(stderr, "%s: %s\n", commandName, file.Error().c_str());
    committed = false;
  }
  return committed;
}

// The X connection is lost: the process ends from inside Xlib, but the data are kept.
void CommitDataAtLostDisplay() { CommitData(); }

// --help, --version or a refusal, asked instead of a run: its exit status.
int Answer(const Command& command, const WindowLine& line) {
  const std::string usage = WindowUsage(command, *line.program);
  switch (line.action) {
    case WindowLine::Action::kHelp:
      std::fputs(usage.c_str(), stdout);
      break;
    case WindowLine::Action::kVersion:
      std::fputs(shell::VersionText(command.name, platform::kAdapterNames).c_str(), stdout);
      break;
    default:
      std::fprintf(stderr, "%s: %s\n%s", command.name, line.error.c_str(), usage.c_str());
      return 2;
  }
  return platform::StandardOutputWritten(command.name) ? 0 : 2;
}

// Why the data files cannot be written, or "" when each is open at its temporary name: two
// options that name one file, or a name that cannot be written.
std::string OpenDataFiles(const WindowLine& line) {
  for (auto a = line.dataPaths.begin(); a != line.dataPaths.end(); ++a) {
    for (auto b = std::next(a); b != line.dataPaths.end(); ++b) {
      if (platform::SameFile(a->second, b->second))
        return "--" + a->first + " and --" + b->first + " name one file, '" +
               platform::EscapedPath(a->second) + "'";
    }
  }
  for (const shell::DataFile* file : line.program->dataFiles) {
    const auto path = line.dataPaths.find(file->option);
    if (path == line.dataPaths.end()) continue;
    if (!data.emplace_back(path->second, *file).Ok()) return data.back().Error();
  }
  return {};
}

// A data file that can no longer be written is said at once where the user looks, the
// window's title and the terminal; the program goes on.
void SayWhenNotRecording(platform::SdlBackend& backend) {
  const std::string title = backend.Title();
  for (shell::CsvRecorder& file : data) {
    file.OnFailure([&backend, title](const shell::CsvRecorder& failed) {
      backend.SetTitle(title + " \xe2\x80\x94 not recording: " + failed.Reason());
      std::fprintf(stderr, "%s: not recording: %s\n", commandName, failed.Error().c_str());
    });
  }
}

// The program in its window; its exit status, 1 where its data could not be written.
int RunInWindow(const WindowLine& line) {
  platform::WindowOptions options{line.adapter, line.fullScreen, line.shotsFolder};
  options.atLostDisplay = &CommitDataAtLostDisplay;
  platform::SdlBackend backend(shell::TitleOf(*line.program), options);
  SayWhenNotRecording(backend);
  forms::WarnOfTemplateProblems(true);  // a form that will not show as written is named
  platform::SetBackend(&backend);
  for (shell::CsvRecorder& file : data) file.Observe();
  int status = line.program->run();
  platform::SetBackend(nullptr);
  forms::WarnOfTemplateProblems(false);
  for (shell::CsvRecorder& file : data) file.OnFailure(nullptr);

  if (!data.empty() && status == plot::kGraphicsStartFailed) {
    // The program never ran: no file of nothing.
    for (shell::CsvRecorder& file : data) {
      file.Discard();
      std::fprintf(stderr, "%s: %s not written: the program could not start\n", commandName,
                   platform::EscapedPath(file.Path()).c_str());
    }
  } else if (!CommitData()) {
    status = 1;  // the data of the run are not lost without a word
  }
  return status;
}

}  // namespace

int WindowMain(int argc, char** argv, const char* command, const shell::Program& program,
               bool otherPrograms) {
  platform::HoldStandardDescriptors();
  commandName = command;
  const Command window{command, &program, otherPrograms};
  const WindowLine line = ReadWindowLine(window, argc, argv);
  if (line.action != WindowLine::Action::kRun) return Answer(window, line);
  // Outputs that cannot be written are refused before any window opens.
  std::string refusal = platform::FolderRefusal("shots", line.shotsFolder);
  if (refusal.empty()) refusal = OpenDataFiles(line);
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", command, refusal.c_str(),
                 WindowUsage(window, *line.program).c_str());
    return 2;
  }
  return RunInWindow(line);
}

}  // namespace window
