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
#include <set>

#include "platform/backend.h"
#include "platform/file_names.h"
#include "platform/file_writer.h"
#include "platform/host_system.h"
#include "platform/png.h"
#include "platform/utf8.h"
#include "programs/programs.h"
#include "screen/forms/template_check.h"
#include "screen/ui/slips.h"

namespace replay {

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

platform::Date Today() {
  const std::tm local = platform::LocalTime(std::time(nullptr));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The run's data files would pass their limit: the program is stopped where it writes (an
// exception from its observer, as a script that runs out stops it from a read).
struct OutputLimitReached {};

// A data file's rows on their way to its recorder, counted against the limit of all the
// run's data files together.
class BoundedSink final : public shell::RowSink {
 public:
  BoundedSink(shell::CsvRecorder& file, long long& written, long long limit)
      : file_(file), written_(written), limit_(limit) {}
  bool Ok() const override { return file_.Ok(); }
  void Append(const std::string& rows) override {
    written_ += static_cast<long long>(rows.size());
    if (written_ > limit_) throw OutputLimitReached{};
    file_.Append(rows);
  }
  void Checkpoint() override { file_.Checkpoint(); }

 private:
  shell::CsvRecorder& file_;
  long long& written_;
  long long limit_;
};

}  // namespace

std::string SnapshotPath(const Options& options, const std::string& name) {
  if (options.snapDir.empty()) return name;
  return options.snapDir.back() == '/' ? options.snapDir + name : options.snapDir + "/" + name;
}

std::string OutputRefusal(const Script& script, const Options& options,
                          const std::string& scriptPath) {
  const bool fromFile = scriptPath != "-";
  // The command line's outputs: neither the script nor one another.
  std::vector<std::pair<std::string, std::string>> files;  // the option ("--data"), the name
  for (const auto& [option, path] : options.dataPaths) {
    if (path.empty()) continue;
    const std::string shown = "'" + platform::Escaped(path) + "'";
    if (fromFile && platform::SameFile(path, scriptPath))
      return "--" + option + " " + shown + " is the script itself";
    for (const auto& [other, otherPath] : files) {
      if (platform::SameFile(path, otherPath))
        return other + " and --" + option + " name one file, " + shown;
    }
    files.emplace_back("--" + option, path);
  }
  // The snapshots: each name (however often the script takes it) one output of its own, at a
  // name that holds nothing, or a regular file it may replace.
  std::set<std::string> seen;
  for (const Step& step : script.steps) {
    if (step.kind != Step::kSnap || !seen.insert(step.file).second) continue;
    const std::string path = SnapshotPath(options, step.file);
    const std::string at = "line " + std::to_string(step.line) + ": ";
    const std::string snap = at + "snap " + Shown(step.file);
    if (fromFile && platform::SameFile(path, scriptPath)) return snap + " is the script itself";
    for (const auto& [option, otherPath] : files) {
      if (platform::SameFile(path, otherPath)) return snap + " is the " + option + " file too";
    }
    if (std::string why = platform::FinalNameRefusal(path); !why.empty())
      return at + "cannot write " + platform::Escaped(path) + ": " + why;
  }
  return {};
}

std::vector<const shell::DataFile*> DataFileOptions() {
  const auto files = programs::DataFiles();
  return {files.begin(), files.end()};
}

std::string DataRefusal(const shell::Program& program, const Options& options) {
  for (const auto& [option, path] : options.dataPaths) {
    if (path.empty()) continue;
    if (std::string refusal = programs::DataRefusal(program, option); !refusal.empty())
      return refusal;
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
  platform::HeadlessBackend backend(script.adapter, script.mouse, script.date.value_or(Today()));
  for (const auto& [name, value] : script.env) backend.SetEnv(name, value);

  for (const Step& step : script.steps) {
    if (QueueInput(step, backend)) continue;
    backend.QueueAction(
        [&backend, &result, path = SnapshotPath(options, step.file), file = step.file] {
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
  if (program->setWorkers != nullptr) program->setWorkers(options.workers);

  // The CSVs of the run (--trajectories, --data, ...): every completed unit, put at its name
  // at the end; their rows counted against the limit of the run's output.
  std::list<shell::CsvRecorder> csvs;
  std::list<BoundedSink> sinks;
  long long written = 0;
  for (const auto& [option, path] : options.dataPaths) {
    if (path.empty()) continue;
    const shell::DataFile& file = *programs::DataFileOf(*program, option);
    shell::CsvRecorder& csv = csvs.emplace_back(path, file);
    if (!csv.Ok()) {
      result.status = 2;
      result.error = csv.Error();
      return result;
    }
    written += static_cast<long long>(std::strlen(file.header));
    file.attach(&sinks.emplace_back(csv, written, options.maxOutput));
  }

  forms::WarnOfTemplateProblems(true);
  platform::SetBackend(&backend);
  bool ended = false, stopped = false;
  int status = 0;
  try {
    status = program->run();
    ended = true;
  } catch (const platform::InputExhausted&) {
    ended = false;
  } catch (const OutputLimitReached&) {
    stopped = true;
  }
  platform::SetBackend(nullptr);
  forms::WarnOfTemplateProblems(false);
  for (const auto& [option, path] : options.dataPaths) {
    if (!path.empty()) programs::DataFileOf(*program, option)->attach(nullptr);
  }
  for (shell::CsvRecorder& csv : csvs) {
    if (!csv.Commit() && !result.error) result.error = csv.Error();
  }

  result.output = backend.Log();
  result.errorLines = backend.ErrorLines();
  if (stopped) {
    result.status = 2;
    std::string kept;
    for (const shell::CsvRecorder& csv : csvs)
      kept += (kept.empty() ? "" : ", ") + platform::Escaped(csv.Path());
    if (!result.error)
      result.error = "stopped: the data files would pass --max-output (" +
                     std::to_string(options.maxOutput) + " bytes); " + kept +
                     (csvs.size() == 1 ? " keeps" : " keep") + " the work completed before";
    return result;
  }
  if (ended) {
    if (!backend.ExitStatus()) result.output.push_back("exit " + std::to_string(status));
  } else {
    result.output.push_back("script ended");
  }
  result.status = ToolStatus(ended, status, result.errorLines);
  return result;
}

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
