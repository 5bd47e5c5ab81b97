// DESCRIPTION: the one main of every program in a window (see window_main.h).
#include "window/window_main.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/file_writer.h"
#include "programs/programs.h"
#include "screen/plot/graphics.h"
#include "screen/shell/command_line.h"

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

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The X connection is lost: the process ends from inside Xlib, but the data are kept.
void CommitDataAtLostDisplay() { CommitData(); }

std::string Usage(const shell::Program& program, const std::string& names) {
  return program.commandLine != nullptr ? program.commandLine->usage(names) : std::string();
}

}  // namespace

int WindowMain(int argc, char** argv, const char* command, const shell::Program& chosen,
               bool otherPrograms) {
  platform::HoldStandardDescriptors();
  commandName = command;
  const std::string names = otherPrograms ? programs::ProgramNames() : std::string();

  // --program NAME, taken out of the command line that the program itself reads.
  const shell::Program* program = &chosen;
  std::vector<char*> args(argv, argv + argc);
  if (otherPrograms) {
    for (std::size_t i = 1; i < args.size(); ++i) {
      const std::string arg = args[i];
      if (arg == "--" || arg == "--help" || arg == "--version") break;  // they end the parse
      std::optional<std::string> name;
      std::size_t taken = 0;
      if (arg == "--program") {
        taken = 2;
        if (i + 1 < args.size()) name = std::string(args[i + 1]);
      } else if (arg.rfind("--program=", 0) == 0) {
        taken = 1;
        name = arg.substr(10);
      }
      if (taken == 0) continue;
      if (!name || name->empty()) {
        std::fprintf(stderr, "%s: --program takes one of %s\n%s", command, names.c_str(),
                     Usage(chosen, names).c_str());
        return 2;
      }
      program = programs::FindProgram(*name);
      if (program == nullptr) {
        std::fprintf(stderr, "%s: %s\n%s", command, programs::UnknownProgram(*name).c_str(),
                     Usage(chosen, names).c_str());
        return 2;
      }
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i + taken));
      --i;
    }
  }
  args.push_back(nullptr);
  const int count = static_cast<int>(args.size()) - 1;

  shell::WindowLine line;
  if (program->commandLine != nullptr) {
    line = program->commandLine->parse(count, args.data());
  } else if (program != &chosen && count > 1) {
    // A program without options of its own, chosen by --program: nothing else is taken.
    line.action = shell::WindowLine::Action::kError;
    line.error =
        std::string(program->name) + " takes no options, not '" + platform::Escaped(args[1]) + "'";
  }
  const std::string usage = Usage(*program, program == &chosen ? names : std::string());
  switch (line.action) {
    case shell::WindowLine::Action::kHelp:
      std::fputs(usage.c_str(), stdout);
      return platform::StandardOutputWritten(command) ? 0 : 2;
    case shell::WindowLine::Action::kVersion:
      std::fputs(shell::VersionText(command, platform::kAdapterNames).c_str(), stdout);
      return platform::StandardOutputWritten(command) ? 0 : 2;
    case shell::WindowLine::Action::kError:
      std::fprintf(stderr, "%s: %s\n%s", command, line.error.c_str(), usage.c_str());
      return 2;
    case shell::WindowLine::Action::kRun:
      break;
  }

  // PrintScreen's folder, and a file that cannot be written, are refused before any window opens.
  if (!line.shotsFolder.empty() && !IsFolder(line.shotsFolder)) {
    std::fprintf(stderr, "%s: --shots: no folder '%s'\n%s", command,
                 platform::EscapedPath(line.shotsFolder).c_str(), usage.c_str());
    return 2;
  }
  for (const shell::DataFile* file : program->dataFiles) {
    const auto path = line.dataPaths.find(file->option);
    if (path == line.dataPaths.end() || path->second.empty()) continue;
    if (!data.emplace_back(path->second, *file).Ok()) {
      std::fprintf(stderr, "%s: %s\n%s", command, data.back().Error().c_str(), usage.c_str());
      return 2;
    }
  }

  platform::WindowOptions options{line.adapter, line.fullScreen, line.shotsFolder};
  options.atLostDisplay = &CommitDataAtLostDisplay;
  platform::SdlBackend backend(shell::TitleOf(*program), options);
  platform::SetBackend(&backend);
  for (shell::CsvRecorder& file : data) file.Observe();
  int status = program->run();
  platform::SetBackend(nullptr);

  if (!data.empty() && status == plot::kGraphicsStartFailed) {
    // The program never ran: no file of nothing.
    for (shell::CsvRecorder& file : data) {
      file.Discard();
      std::fprintf(stderr, "%s: %s not written: the program could not start\n", command,
                   platform::EscapedPath(file.Path()).c_str());
    }
  } else if (!CommitData()) {
    status = 1;  // the data of the run are not lost without a word
  }
  return status;
}

}  // namespace window
