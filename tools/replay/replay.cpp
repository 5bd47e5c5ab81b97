// DESCRIPTION: runs the program on the headless backend with a parsed script (script.cpp).
#include "replay.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>

#include "analysis/analysis.h"
#include "analysis/data_csv.h"
#include "platform/backend.h"
#include "platform/file_writer.h"
#include "platform/graph.h"
#include "platform/png.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "programs.h"
#include "screen/reset.h"
#include "sim/beam_workers.h"
#include "sim/program.h"
#include "sim/state.h"
#include "sim/trajectory_csv.h"
#include "template_warnings.h"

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
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

Result Run(const Script& script, const Options& options) {
  Result result;
  const Program* program = FindProgram(options.program);
  if (program == nullptr) {
    result.status = 2;
    result.error = "no program '" + platform::Escaped(options.program) +
                   "' (there are: " + ProgramNames() + ")";
    return result;
  }
  if (!options.trajectoriesPath.empty() && options.program != kDefaultProgram) {
    result.status = 2;
    result.error = "--trajectories writes the projectiles of the scattering program; " +
                   options.program + " has none";
    return result;
  }
  if (!options.dataPath.empty() && options.program != analysis::kProgramName) {
    result.status = 2;
    result.error =
        "--data writes the measurements of the analysis program; " + options.program + " has none";
    return result;
  }
  platform::HeadlessBackend backend(script.adapter, script.mouse, script.date.value_or(Today()));
  for (const auto& [name, value] : script.env) backend.SetEnv(name, value);

  for (const Step& step : script.steps) {
    if (QueueInput(step, backend)) continue;
    std::string path = step.file;
    if (!options.snapDir.empty() && !path.empty() && path[0] != '/')
      path = options.snapDir + "/" + path;
    std::string file = step.file;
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
  platform::ResetGraph();
  platform::ResetServices();
  screen::ResetScreenLibrary();
  for (const Program& each : Programs()) each.reset();
  sim::SetBeamWorkerCount(options.workers);

  // The CSV of integrated projectiles: every completed beam, put at its name at the end.
  std::optional<sim::TrajectoryCsvFile> csv;
  if (!options.trajectoriesPath.empty()) {
    csv.emplace(options.trajectoriesPath);
    if (!csv->Ok()) {
      result.status = 2;
      result.error = csv->Error();
      return result;
    }
    csv->Observe();
  }

  // The CSV of the analysis program's measurements: every measured pass.
  std::optional<analysis::DataCsvFile> data;
  if (!options.dataPath.empty()) {
    data.emplace(options.dataPath);
    if (!data->Ok()) {
      result.status = 2;
      result.error = data->Error();
      return result;
    }
    data->Observe();
  }

  const TemplateWarnings warnings(result.warnings);
  platform::SetBackend(&backend);
  bool ended = false;
  int status = 0;
  try {
    status = program->run();
    ended = true;
  } catch (const platform::InputExhausted&) {
    ended = false;
  }
  platform::SetBackend(nullptr);
  if (csv && !csv->Commit() && !result.error) result.error = csv->Error();
  if (data && !data->Commit() && !result.error) result.error = data->Error();

  result.output = backend.Log();
  if (ended) {
    if (!backend.ExitStatus()) result.output.push_back("exit " + std::to_string(status));
    result.status = 0;
  } else {
    result.output.push_back("script ended");
    result.status = 3;
  }
  return result;
}

}  // namespace replay
