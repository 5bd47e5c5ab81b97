// scatter2d's command line as its window reads it (the window's one table of options): the
// choices each option makes, the forms getopt_long takes (--name value, --name=value, unique
// abbreviations), the last of a repeated option, and a parse that can be run again (the replay
// of a second command line starts afresh).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scattering/program.h"
#include "window/window_line.h"

namespace {

using Action = window::WindowLine::Action;
using platform::Adapter;

// Builds an argv as main would get it and hands it to ReadWindowLine. The words are taken by value
// because argv holds writable pointers into their buffers. The program name goes in first, since
// inserting after the pointers were taken could move the strings. The closing null is not counted
// in the argument count.
window::WindowLine Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "scatter2d");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const window::Command command{"scatter2d", &scattering::kProgram, true};
  return window::ReadWindowLine(command, static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, EachOptionMakesItsChoice) {
  // An existing directory, so that the value given to --shots names a real folder on whatever
  // machine runs the test.
  const std::string folder = std::filesystem::temp_directory_path().string();
  struct Case {
    std::vector<std::string> words;
    Action action;
    std::optional<Adapter> adapter;
    bool fullScreen;
    std::string trajectories, shots;
  };
  // Of two adapters the last wins: cga then mcga gives kMCGA. In the --help row the adapter read
  // before it is kept, while --bogus after it raises no error, so reading ends at --help.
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
    const window::WindowLine line = Parse(c.words);
    EXPECT_EQ(line.action, c.action) << shown << line.error;
    EXPECT_EQ(line.adapter, c.adapter) << shown;
    EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
    // Looked up with find, so that a missing entry compares as the empty string; the size check
    // below then rules out a path stored under some other name.
    const auto path = line.dataPaths.find("trajectories");
    EXPECT_EQ(path == line.dataPaths.end() ? "" : path->second, c.trajectories) << shown;
    EXPECT_LE(line.dataPaths.size(), 1u) << shown;
    EXPECT_EQ(line.shotsFolder, c.shots) << shown;
    EXPECT_EQ(line.error, "") << shown;
    EXPECT_EQ(line.program, &scattering::kProgram) << shown;
  }
}

TEST(CommandLine, ARefusedOptionNamesWhatWasTyped) {
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  // The message quotes the option as typed when it is unknown or wrongly given a value, so '--f'
  // stays '--f', but uses the full name when an output is given twice, so --traj is reported as
  // --trajectories. After a bare -- even --help is a plain argument.
  const Case cases[] = {
      {{"--fullscreen", "--adaptor", "cga"}, "unknown option '--adaptor'"},
      {{"--f=1"}, "option '--f' takes no value"},
      {{"-h"}, "unknown option '-h'"},
      {{"--shots"}, "option '--shots' needs a value"},
      {{"--adapter", ""}, "--adapter takes vga, ega, ega64, cga, mcga, herc, not ''"},
      {{"--", "--help"}, "unexpected argument '--help'"},
      // An output is one file: named twice, it is refused, whichever form each takes.
      {{"--trajectories", "a.csv", "--traj=b.csv"},
       "--trajectories given twice: 'a.csv' and 'b.csv'"},
      {{"--shots", "a", "--shots", "a"}, "--shots given twice: 'a' and 'a'"},
  };
  // Just the action and the message are compared; what earlier valid options, such as --fullscreen
  // in the first row, leave in the line is not checked.
  for (const Case& c : cases) {
    const window::WindowLine line = Parse(c.words);
    EXPECT_EQ(line.action, Action::kError) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
