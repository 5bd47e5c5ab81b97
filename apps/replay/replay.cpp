// DESCRIPTION: runs the program on the headless backend with a parsed script (script.cpp).
#include "replay.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <list>
#include <map>

#include "platform/backend.h"
#include "platform/file_writer.h"
#include "platform/host_system.h"
#include "platform/png.h"
#include "platform/utf8.h"
#include "programs/programs.h"
#include "screen/forms/template_check.h"
#include "screen/ui/slips.h"

namespace replay {

// Turns a parsed script into one headless run of a program. Run refuses an unknown program or a
// data file the program lacks, fills a HeadlessBackend with the script's environment and steps,
// resets the modules, opens the CSV recorders, and then lets the program consume the queue.
// QueueInput handles the input steps and returns false for a snapshot, which Run queues as an
// action in its place among them. The backend must stay installed while the program runs, and its
// log and error lines are collected afterwards. ToolStatus turns the way the run ended into the
// tool's exit status.
bool QueueInput(const Step& step, platform::HeadlessBackend& backend) {
  switch (step.kind) {
    case Step::kKey:
      backend.QueueKey(static_cast<std::uint8_t>(step.code), step.count);
      return true;
    case Step::kExtendedKey:
      backend.QueueExtendedKey(static_cast<std::uint8_t>(step.code), step.count);
      return true;
    case Step::kText:
      backend.QueueText(step.text);
      return true;
    case Step::kMove:
      backend.QueueMove(step.x, step.y);
      return true;
    case Step::kPress:
      backend.QueuePress();
      return true;
    case Step::kRelease:
      backend.QueueRelease();
      return true;
    case Step::kIdle:
      backend.QueueIdle(step.count);
      return true;
    case Step::kSnap:
      return false;
  }
  return false;
}

namespace {

// tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become year 2024, month
// 1.
platform::Date Today() {
  const std::tm local = platform::LocalTime(std::time(nullptr));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

std::vector<const shell::DataFile*> DataFileOptions() {
  std::vector<const shell::DataFile*> files;
  for (const shell::Program* program : programs::Programs()) {
    for (const shell::DataFile* declared : program->dataFiles) {
      bool known = false;
      // The options are compared as text, not as pointers, so two programs that declare the same
      // option share one entry: the descriptor of the earlier program.
      for (const shell::DataFile* file : files)
        known = known || std::string_view(file->option) == declared->option;
      if (!known) files.push_back(declared);
    }
  }
  return files;
}

namespace {

// The program's data file of that option; nullptr where it has none.
const shell::DataFile* DataFileOf(const shell::Program& program, std::string_view option) {
  for (const shell::DataFile* file : program.dataFiles) {
    // The view on the right makes this a comparison of characters, not of addresses.
    if (file->option == option) return file;
  }
  return nullptr;
}

}  // namespace

std::string DataRefusal(const shell::Program& program, const Options& options) {
  for (const auto& [option, path] : options.dataPaths) {
    // An empty path counts as not asked for, the same rule by which Run opens no recorder for it.
    if (path.empty() || DataFileOf(program, option) != nullptr) continue;
    // Named after the program that writes it.
    for (const shell::DataFile* file : DataFileOptions()) {
      if (file->option == option)
        return "--" + option + " writes " + file->what + "; " + program.name + " has none";
    }
    // Reached only for an option that no program of the list declares, so there is nothing to say
    // about what it writes.
    return "--" + option + ": " + program.name + " has none";
  }
  return {};
}

Result Run(const Script& script, const Options& options) {
  Result result;
  const shell::Program* program = programs::FindProgram(options.program);
  if (program == nullptr) {
    result.status = 2;
    result.error = programs::UnknownProgram(options.program);
    return result;
  }
  if (std::string refusal = DataRefusal(*program, options); !refusal.empty()) {
    result.status = 2;
    result.error = refusal;
    return result;
  }
  // A script without a date line runs on the local day, so output that depends on the date differs
  // from day to day unless the script sets one.
  platform::HeadlessBackend backend(script.adapter, script.mouse, script.date.value_or(Today()));
  for (const auto& [name, value] : script.env) backend.SetEnv(name, value);

  for (const Step& step : script.steps) {
    if (QueueInput(step, backend)) continue;
    std::string path = step.file;
    if (!options.snapDir.empty() && !path.empty() && path[0] != '/')
      path = options.snapDir + "/" + path;
    std::string file = step.file;
    // The action runs later, inside the program's run: path and file are copied because they end
    // with this pass of the loop, while backend and result outlive the run and are taken by
    // reference. The log gets the name as the script wrote it, without the snapshot folder.
    backend.QueueAction([&backend, &result, path, file] {
      std::string why;
      if (platform::WritePng(platform::Screen(), path, &why)) {
        backend.AppendLog("snap " + file);
      } else if (!result.error) {
        result.error = why;  // the log names only the files that were written
      }
    });
  }

  // Every module starts from its initial values; the observer is installed after this, since
  // resetting the program clears it.
  programs::ResetAll();
  // Comes after the reset, which puts the modules back to their initial values. A program with no
  // setWorkers simply takes no count.
  if (program->setWorkers != nullptr) program->setWorkers(options.workers);

  // The CSVs of the run (--trajectories, --data, ...): every completed unit, put at its name
  // at the end.
  std::list<shell::CsvRecorder> csvs;
  for (const auto& [option, path] : options.dataPaths) {
    if (path.empty()) continue;
    // DataFileOf cannot give nullptr here, since DataRefusal above has already turned away an
    // option this program lacks. The list keeps each recorder at one address while others are
    // added, which a vector would not.
    shell::CsvRecorder& csv = csvs.emplace_back(path, *DataFileOf(*program, option));
    if (!csv.Ok()) {
      result.status = 2;
      result.error = csv.Error();
      return result;
    }
    csv.Observe();
  }

  forms::WarnOfTemplateProblems(true);
  platform::SetBackend(&backend);
  bool ended = false;
  int status = 0;
  try {
    status = program->run();
    ended = true;
  } catch (const platform::InputExhausted&) {
    ended = false;
  }
  // The backend is a local of this function, so the platform must let go of it before Run returns.
  platform::SetBackend(nullptr);
  forms::WarnOfTemplateProblems(false);
  for (shell::CsvRecorder& csv : csvs) {
    // Commit stands first in the condition so that each file is put at its name even after another
    // has failed; only the first error is kept. This also happens when the script ran out.
    if (!csv.Commit() && !result.error) result.error = csv.Error();
  }

  result.output = backend.Log();
  result.errorLines = backend.ErrorLines();
  if (ended) {
    // The program's own status is logged here only where the backend holds no exit status.
    if (!backend.ExitStatus()) result.output.push_back("exit " + std::to_string(status));
  } else {
    result.output.push_back("script ended");
  }
  // The status does not reflect result.error: after a failed snapshot in a script that ran out it
  // is 3 here, and main reports the error and ends with 2.
  result.status = ToolStatus(ended, status, result.errorLines);
  return result;
}

// Both signs of a slip are needed: a program that ends with kSlipStatus but wrote only warnings
// gives 0, and so does one that wrote an "error: " line but ended with another status.
int ToolStatus(bool ended, int programStatus, const std::vector<std::string>& errorLines) {
  if (!ended) return 3;
  // A program stopped by a slip of its own has failed, and so has the tool's run of it.
  const bool slip = programStatus == ui::kSlipStatus &&
                    std::any_of(errorLines.begin(), errorLines.end(), [](const std::string& line) {
                      return line.rfind("error: ", 0) == 0;
                    });
  return slip ? ui::kSlipStatus : 0;
}

}  // namespace replay
