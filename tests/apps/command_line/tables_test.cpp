// The executables' tables of options as they run, without a display: every window
// executable's --help (each program as itself, and through the default program's --program)
// and the replay tool's is its table's usage; every manual page the build makes carries its
// table's synopsis and options; each option of the window is taken by each program as itself
// and before and after --program, each of its data files too, and another program's data file
// is refused with the same words everywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "programs/programs.h"
#include "support/temp_dir.h"
#include "tool_line.h"
#include "window/window_line.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each program's window executable by its name ("name=path|name=path", as the build gives it).
std::map<std::string, fs::path> Windows() {
  std::map<std::string, fs::path> windows;
  std::string list = SCATTER2D_WINDOWS;
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    const std::string entry = list.substr(0, bar);
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos) windows[entry.substr(0, equals)] = entry.substr(equals + 1);
    list = bar == std::string::npos ? "" : list.substr(bar + 1);
  }
  return windows;
}

const shell::Program& Default() { return *programs::Programs().front(); }

// The window executable of a program, as the build made it (`name` kept while it is used).
window::Command CommandOf(const shell::Program& program, const std::string& name) {
  return window::Command{name.c_str(), &program, &program == &Default()};
}

struct Ran {
  int status = -1;
  std::string out, err;
};

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The executable with the arguments and no display to open, its input empty.
Ran RunWithoutDisplay(const fs::path& dir, const fs::path& executable,
                      const std::vector<std::string>& args) {
  std::string command = "cd " + Quoted(dir.string()) +
                        " && env -u DISPLAY -u WAYLAND_DISPLAY -u SCATTER2D_TRACE "
                        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                        Quoted(executable.string());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " < /dev/null > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  Ran run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(dir / "out.txt");
  run.err = ReadFile(dir / "err.txt");
  return run;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class OptionTables : public ::testing::Test {
 protected:
  void SetUp() override {
    windows = Windows();
    ASSERT_EQ(windows.size(), programs::Programs().size()) << SCATTER2D_WINDOWS;
    dir = testing_support::UniqueTempDir("option-tables");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  // The executable of the program, and its name.
  const fs::path& Exe(const shell::Program& program) { return windows.at(program.name); }
  std::string Name(const shell::Program& program) { return Exe(program).filename().string(); }

  std::map<std::string, fs::path> windows;
  fs::path dir;
};

TEST_F(OptionTables, EveryHelpIsItsTablesUsage) {
  const std::string defaultName = Name(Default());
  const window::Command byDefault = CommandOf(Default(), defaultName);
  for (const shell::Program* program : programs::Programs()) {
    const std::string name = Name(*program);
    const Ran own = RunWithoutDisplay(dir, Exe(*program), {"--help"});
    EXPECT_EQ(own.status, 0) << name;
    EXPECT_EQ(own.out, window::WindowUsage(CommandOf(*program, name), *program)) << name;
    for (const auto& args : {std::vector<std::string>{"--program", program->name, "--help"},
                             std::vector<std::string>{std::string("--program=") + program->name,
                                                      "--fullscreen", "--help"}}) {
      const Ran chosen = RunWithoutDisplay(dir, Exe(Default()), args);
      EXPECT_EQ(chosen.status, 0) << program->name;
      EXPECT_EQ(chosen.out, window::WindowUsage(byDefault, *program)) << program->name;
    }
  }
  const Ran replay = RunWithoutDisplay(dir, SCATTER2D_REPLAY_EXE, {"--help"});
  EXPECT_EQ(replay.status, 0);
  EXPECT_EQ(replay.out, replay::ToolUsage());
}

TEST_F(OptionTables, EveryManualPageCarriesItsTablesSynopsisAndOptions) {
  const fs::path pages = SCATTER2D_MAN_DIR;
  int checked = 0;
  for (const shell::Program* program : programs::Programs()) {
    const fs::path page = pages / (Name(*program) + ".1");
    if (!fs::exists(page)) continue;  // a program without a manual page of its own
    window::WindowLine unused;
    const command_line::Table table =
        window::WindowTable(CommandOf(*program, Name(*program)), *program, unused);
    const std::string text = ReadFile(page);
    EXPECT_NE(text.find(".SH SYNOPSIS\n" + command_line::ManualSynopsis(table) + ".SH "),
              std::string::npos)
        << page;
    EXPECT_NE(text.find(".SH OPTIONS\n" + command_line::ManualOptions(table) + ".SH "),
              std::string::npos)
        << page;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no manual page of a program in " << pages;
  replay::ToolLine unused;
  const command_line::Table table = replay::ToolTable(unused);
  const std::string text = ReadFile(pages / "scatter2d-replay.1");
  EXPECT_NE(text.find(".SH SYNOPSIS\n" + command_line::ManualSynopsis(table) + ".SH "),
            std::string::npos);
  EXPECT_NE(text.find(".SH OPTIONS\n" + command_line::ManualOptions(table) + ".SH "),
            std::string::npos);
}

// Each option of the window with a value it takes, for a program: every listed option of its
// table but those that end the parse and --program.
std::vector<std::vector<std::string>> TakenOptions(const command_line::Table& table,
                                                   const fs::path& dir) {
  std::vector<std::vector<std::string>> taken;
  for (const command_line::Option& option : table.options) {
    if (!option.listed || option.ends || option.name == "program") continue;
    std::vector<std::string> words = {"--" + option.name};
    if (option.value == "NAME") words.push_back("cga");  // an adapter
    if (option.value == "DIR") words.push_back(dir.string());
    if (option.value == "FILE") words.push_back((dir / (option.name + ".csv")).string());
    taken.push_back(words);
  }
  return taken;
}

TEST_F(OptionTables, EachWindowOptionIsTakenByEachProgramBeforeAndAfterProgram) {
  for (const shell::Program* program : programs::Programs()) {
    window::WindowLine unused;
    const command_line::Table table =
        window::WindowTable(CommandOf(*program, Name(*program)), *program, unused);
    const std::vector<std::vector<std::string>> options = TakenOptions(table, dir);
    ASSERT_GE(options.size(), 3u) << program->name << ": --adapter, --fullscreen, --shots";
    for (const std::vector<std::string>& option : options) {
      const std::vector<std::string> programWords = {"--program", program->name};
      std::vector<std::string> before = programWords, after = option;
      before.insert(before.end(), option.begin(), option.end());
      after.insert(after.end(), programWords.begin(), programWords.end());
      const std::pair<const fs::path*, std::vector<std::string>> forms[] = {
          {&Exe(*program), option}, {&Exe(Default()), before}, {&Exe(Default()), after}};
      for (const auto& [executable, args] : forms) {
        std::string shown = executable->filename().string();
        for (const std::string& arg : args) shown += " " + arg;
        // Taken: the program starts, here to its graphics error, status 1.
        const Ran run = RunWithoutDisplay(dir, *executable, args);
        EXPECT_EQ(run.status, 1) << shown << ": " << run.err;
        EXPECT_EQ(FirstLine(run.out), "Graphics Error: Graphics hardware not detected") << shown;
        // A data file of a program that never ran is not made.
        if (option.size() < 2 || !option[1].ends_with(".csv")) continue;
        EXPECT_FALSE(fs::exists(option[1])) << shown;
        EXPECT_NE(run.err.find(option[1] + " not written: the program could not start"),
                  std::string::npos)
            << shown << ": " << run.err;
      }
    }
  }
}

TEST_F(OptionTables, AnotherProgramsDataFileIsRefusedByNameEverywhere) {
  int refused = 0;
  for (const shell::Program* program : programs::Programs()) {
    for (const shell::DataFile* file : programs::DataFiles()) {
      if (programs::DataFileOf(*program, file->option) != nullptr) continue;
      const std::string option = std::string("--") + file->option;
      const std::string csv = (dir / "other.csv").string();
      const std::string line = programs::DataRefusal(*program, file->option);
      const std::pair<const fs::path*, std::vector<std::string>> forms[] = {
          {&Exe(*program), {option, csv}},
          {&Exe(Default()), {option, csv, "--program", program->name}},
          {&Exe(Default()), {"--program", program->name, option, csv}}};
      for (const auto& [executable, args] : forms) {
        const Ran run = RunWithoutDisplay(dir, *executable, args);
        EXPECT_EQ(run.status, 2) << program->name << " " << option;
        EXPECT_EQ(run.out, "") << "the program started";
        EXPECT_EQ(FirstLine(run.err), executable->filename().string() + ": " + line);
        EXPECT_FALSE(fs::exists(csv));
      }
      ++refused;
    }
  }
  EXPECT_GT(refused, 0) << "every program of the list writes every data file";
}

}  // namespace
