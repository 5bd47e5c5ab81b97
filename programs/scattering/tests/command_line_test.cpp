// scatter2d's command line as parsed: the choices each option makes, the forms getopt_long
// takes (--name value, --name=value, unique abbreviations), the last of a repeated option, and
// a parse that can be run again (the replay of a second command line starts afresh).
#include "scattering/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Action = scattering::CommandLine::Action;
using platform::Adapter;

scattering::CommandLine Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "scatter2d");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return scattering::ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, EachOptionMakesItsChoice) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  struct Case {
    std::vector<std::string> words;
    Action action;
    std::optional<Adapter> adapter;
    bool fullScreen;
    std::string trajectories, shots;
  };
  const Case cases[] = {
      {{}, Action::kRun, std::nullopt, false, "", ""},
      {{"--adapter", "ega64"}, Action::kRun, Adapter::kEGA64, false, "", ""},
      {{"--adapter=HERC"}, Action::kRun, Adapter::kHercules, false, "", ""},
      {{"--adapter", "cga", "--adapter", "mcga"}, Action::kRun, Adapter::kMCGA, false, "", ""},
      {{"--full"}, Action::kRun, std::nullopt, true, "", ""},
      {{"--trajectories", "run.csv", "--shots=" + folder, "--fullscreen"},
       Action::kRun,
       std::nullopt,
       true,
       "run.csv",
       folder},
      {{"--traj=a b.csv", "--adapter", "vga"}, Action::kRun, Adapter::kVGA, false, "a b.csv", ""},
      {{"--adapter", "ega", "--help", "--bogus"}, Action::kHelp, Adapter::kEGA, false, "", ""},
      {{"--vers"}, Action::kVersion, std::nullopt, false, "", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& w : c.words) shown += w + " ";
    const scattering::CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, c.action) << shown << line.error;
    EXPECT_EQ(line.adapter, c.adapter) << shown;
    EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
    const auto path = line.dataPaths.find("trajectories");
    EXPECT_EQ(path == line.dataPaths.end() ? "" : path->second, c.trajectories) << shown;
    EXPECT_LE(line.dataPaths.size(), 1u) << shown;
    EXPECT_EQ(line.shotsFolder, c.shots) << shown;
    EXPECT_EQ(line.error, "") << shown;
  }
}

TEST(CommandLine, ARefusedOptionNamesWhatWasTyped) {
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  const Case cases[] = {
      {{"--fullscreen", "--adaptor", "cga"}, "unknown option '--adaptor'"},
      {{"--f=1"}, "option '--f' takes no value"},
      {{"-h"}, "unknown option '-h'"},
      {{"--shots"}, "option '--shots' needs a value"},
      {{"--adapter", ""}, "--adapter takes vga, ega, ega64, cga, mcga, herc, not ''"},
      {{"--", "--help"}, "unexpected argument '--help'"},
  };
  for (const Case& c : cases) {
    const scattering::CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, Action::kError) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
