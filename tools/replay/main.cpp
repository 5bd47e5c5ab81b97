// DESCRIPTION: scatter2d-replay: runs the program headless from a script; see replay.h.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/real.h"
#include "replay.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scatter2d-replay [--program NAME] [--trajectories FILE.csv] SCRIPT  (SCRIPT "
               "a file, or - for standard input; NAME one of %s)\n",
               replay::ProgramNames().c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  replay::Options options;
  const char* scriptPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--program") == 0) {
      if (++i >= argc) return Usage();
      options.program = argv[i];
    } else if (std::strcmp(argv[i], "--trajectories") == 0) {
      if (++i >= argc) return Usage();
      options.trajectoriesPath = argv[i];
    } else if (scriptPath == nullptr) {
      scriptPath = argv[i];
    } else {
      return Usage();
    }
  }
  if (scriptPath == nullptr) return Usage();

  std::string text, why;
  if (!replay::ReadScriptFile(scriptPath, text, why)) {
    std::fprintf(stderr, "scatter2d-replay: %s\n", why.c_str());
    return 2;
  }

  replay::Script script;
  replay::ParseError error;
  if (!replay::ParseScript(text, script, error)) {
    std::fprintf(stderr, "scatter2d-replay: line %d: %s\n", error.line, error.message.c_str());
    return 2;
  }

  platform::SetExtendedPrecision();
  replay::Result result = replay::Run(script, options);
  for (const std::string& line : result.output) std::printf("%s\n", line.c_str());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "scatter2d-replay: cannot write standard output: %s\n",
                 std::strerror(errno));
    return 2;
  }
  if (result.error) {
    std::fprintf(stderr, "scatter2d-replay: %s\n", result.error->c_str());
    return result.status == 0 ? 2 : result.status;
  }
  return result.status;
}
