// The list of programs as its callers see it: one reset of everything puts every program back
// at its start (a run after it is a fresh start's, screen, log and data file, where a run
// without it is not), and below the list nothing names a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "replay.h"
#include "screen/shell/csv_recorder.h"
#include "support/program_folders.h"

namespace {

namespace fs = std::filesystem;

// What a user has of one run: the last screen, the tool's log and the program's data file
// (where it has one).
struct Seen {
  platform::Framebuffer screen;
  std::vector<std::string> log;
  std::string data;
};

// One run of the program on a fresh machine with this input, from whatever state its modules
// are in; the run ends when the input runs out. Resets nothing itself.
Seen RunOnce(const shell::Program& program, const std::string& input, const fs::path& dir) {
  replay::Script script;
  replay::ParseError error;
  EXPECT_TRUE(replay::ParseScript(input, script, error)) << error.message;
  platform::HeadlessBackend backend(script.adapter, script.mouse, platform::Date{2026, 12, 21});
  for (const replay::Step& step : script.steps) replay::QueueInput(step, backend);
  std::list<shell::CsvRecorder> recorders;
  for (const shell::DataFile* file : program.dataFiles) {
    recorders
        .emplace_back((dir / (std::string(program.name) + "-" + file->option + ".csv")).string(),
                      *file)
        .Observe();
  }
  platform::SetBackend(&backend);
  try {
    program.run();
  } catch (const platform::InputExhausted&) {
  }
  Seen seen{platform::Screen(), backend.Log(), {}};
  platform::SetBackend(nullptr);
  for (shell::CsvRecorder& recorder : recorders) {
    const std::string path = recorder.Path();
    EXPECT_TRUE(recorder.Commit()) << recorder.Error();
    seen.data += e2e::ReadFile(path);
  }
  return seen;
}

bool Same(const Seen& a, const Seen& b) {
  return e2e::Difference(a.screen, b.screen) == "same" && a.log == b.log && a.data == b.data;
}

// The input that leaves a program in another state than its start, and shows it when it is run
// again without a reset (the pass count in the data file, the plot the menu switched to), as
// the program's folder registers it (tests/replays/checks.cpp); nullptr where it has none: the
// program is then run with Enter alone.
const char* ProbeOf(const shell::Program& program) {
  const auto checks = e2e::RegisteredChecks().find(program.name);
  return checks == e2e::RegisteredChecks().end() ? nullptr : checks->second.resetProbe;
}

TEST(ProgramList, ResetAllPutsEveryProgramBackAtItsStart) {
  const fs::path dir = e2e::FreshDir("reset");
  for (const shell::Program* program : programs::Programs()) {
    SCOPED_TRACE(program->name);
    const char* probe = ProbeOf(*program);
    const std::string input = probe != nullptr ? probe : "key Enter\n";
    programs::ResetAll();
    const Seen fresh = RunOnce(*program, input, dir);
    EXPECT_FALSE(fresh.log.empty() && fresh.data.empty() && fresh.screen.width == 0);

    // Run again after the one reset: what a fresh start gives.
    programs::ResetAll();
    const Seen reset = RunOnce(*program, input, dir);
    EXPECT_TRUE(Same(fresh, reset)) << "a run after ResetAll differs from a fresh start";

    // Run again without it: the state the run left shows (so the check above could fail).
    const Seen kept = RunOnce(*program, input, dir);
    if (probe != nullptr) {
      EXPECT_FALSE(Same(fresh, kept)) << "the probe leaves nothing to reset";
    }
  }
  programs::ResetAll();
  if (!HasFailure()) fs::remove_all(dir);
}

TEST(ProgramList, EveryProgramIsFoundByItsNameAndTheUnknownNameIsSaidOnce) {
  for (const shell::Program* program : programs::Programs())
    EXPECT_EQ(programs::FindProgram(program->name), program);
  EXPECT_EQ(programs::Programs().front(), programs::FindProgram(programs::DefaultProgram()));
  EXPECT_EQ(programs::FindProgram("pendulum"), nullptr);
  EXPECT_EQ(programs::UnknownProgram("pen\x1b"),
            "no program 'pen\\x1b' (there are: " + programs::ProgramNames() + ")");
}

// A script's adapters are the platform's, by the names it lists, and "none": one table of
// names, which --version shows.
TEST(ScriptAdapters, AreThePlatformsByTheirListedNamesAndNone) {
  std::string listed = platform::kAdapterNames;
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= listed.size();) {
    const std::size_t comma = std::min(listed.find(", ", at), listed.size());
    names.push_back(listed.substr(at, comma - at));
    at = comma + 2;
  }
  ASSERT_EQ(names.size(), 6u);
  for (const std::string& name : names) {
    platform::Adapter fromScript{}, fromPlatform{};
    EXPECT_TRUE(replay::ScriptAdapter(name, fromScript)) << name;
    ASSERT_TRUE(platform::AdapterByName(name, fromPlatform)) << name;
    EXPECT_EQ(fromScript, fromPlatform) << name;
  }
  platform::Adapter none{};
  EXPECT_TRUE(replay::ScriptAdapter("none", none));
  EXPECT_EQ(none, platform::Adapter::kNone);
  for (const char* refused : {"VGA", "Herc", "", "vga ", "ega6", "xga", "none,", "vga, ega"}) {
    platform::Adapter adapter{};
    EXPECT_FALSE(replay::ScriptAdapter(refused, adapter)) << "'" << refused << "'";
  }
  EXPECT_EQ(replay::ScriptAdapterNames(), listed + ", none");
}

// The names that C++ code uses, its comments left out: each identifier, and each string or
// character literal's text ("scattering", "scattering/state.h" as written). A comment's words
// ("no drag on the stage") name nothing.
std::vector<std::string> NamesInCode(const std::string& code) {
  std::vector<std::string> names;
  const auto identifierChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
    } else if (code.compare(i, 2, "/*") == 0) {
      const std::size_t end = code.find("*/", i + 2);
      i = end == std::string::npos ? end : end + 2;
    } else if (c == 'R' && code.compare(i + 1, 1, "\"") == 0 &&
               (i == 0 || !identifierChar(code[i - 1]))) {
      // R"delimiter( ... )delimiter"
      const std::size_t open = code.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = code.find(close, open + 1);
      names.push_back(code.substr(open + 1, end == std::string::npos ? end : end - open - 1));
      i = end == std::string::npos ? end : end + close.size();
    } else if (c == '"' || c == '\'') {
      std::string text;
      std::size_t j = i + 1;
      for (; j < code.size() && code[j] != c && code[j] != '\n'; ++j) {
        if (code[j] == '\\' && j + 1 < code.size()) ++j;
        text += code[j];
      }
      names.push_back(text);
      i = j + 1;
    } else if (identifierChar(c)) {
      std::size_t j = i;
      while (j < code.size() && identifierChar(code[j])) ++j;
      names.push_back(code.substr(i, j - i));
      i = j;
    } else {
      ++i;
    }
  }
  return names;
}

// Whether a name of the code names the program: the identifier or literal itself, or a path
// into the program's folder ("NAME/header.h").
bool NamesProgram(const std::string& name, const std::string& program) {
  return name == program || name.rfind(program + "/", 0) == 0;
}

// The platform and the hosts (the window, the replay tool and its runner, the page's C++, the
// list as the hosts see it) run any program and know none: no program's name stands in their
// code (the list is the one place that names them); a comment may speak of anything.
TEST(ProgramList, NoProgramIsNamedInTheCodeOfThePlatformOrTheHosts) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  std::vector<fs::path> files;
  for (const char* folder : {"src/platform", "apps"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (extension == ".cpp" || extension == ".h" || extension == ".in"))
        files.push_back(entry.path());
    }
  }
  ASSERT_GT(files.size(), 10u);
  for (const fs::path& file : files) {
    for (const std::string& name : NamesInCode(e2e::ReadFile(file))) {
      for (const shell::Program* program : programs::Programs())
        EXPECT_FALSE(NamesProgram(name, program->name))
            << file << " names the program " << program->name;
    }
  }
}

// The page's scripts and its page, and the page's tests, know no program either: the tests
// take a program's name from the list or the module's names, and each program's own cases of
// the page stand in its folder (DIR/tests/web). JavaScript's comments and strings read as C++'s.
TEST(ProgramList, NoProgramIsNamedInThePageOrItsTests) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  std::vector<fs::path> files;
  for (const char* folder : {"apps/page", "tests/web"}) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (extension == ".js" || extension == ".mjs" || extension == ".html"))
        files.push_back(entry.path());
    }
  }
  ASSERT_GT(files.size(), 20u);
  for (const fs::path& file : files) {
    for (const std::string& name : NamesInCode(e2e::ReadFile(file))) {
      for (const shell::Program* program : programs::Programs())
        EXPECT_FALSE(NamesProgram(name, program->name))
            << file << " names the program " << program->name;
    }
  }
}

// The reader of names finds a name where code uses it and none in a comment.
TEST(ProgramList, ANameInCodeIsFoundAndAWordOfACommentIsNot) {
  struct Case {
    const char* code;
    bool names;  // the program "drag"
  };
  const Case cases[] = {
      {"// no drag on the stage\nint x;\n", false},
      {"/* drag\n   more */ int x;", false},
      {"int drag = 0;", true},
      {"x = drag::Run();", true},
      {"int dragon = 1; // drag", false},
      {"f(\"drag\");", true},
      {"#include \"drag/drag.h\"", true},
      {"s = \"no drag here\";", false},
      {"s = \"a \\\" drag\";", false},
      {"s = R\"x(drag)x\";", true},
      {"s = R\"(// drag)\"; int y;", false},
      {"c = '\"'; int drag;", true},
      {"int Drag;", false},
  };
  for (const Case& c : cases) {
    bool found = false;
    for (const std::string& name : NamesInCode(c.code)) found = found || NamesProgram(name, "drag");
    EXPECT_EQ(found, c.names) << c.code;
  }
}

// The folder's name in an include line ("NAME/header.h" gives NAME), or "" for none.
std::string IncludedFolder(const std::string& line) {
  if (line.rfind("#include", 0) != 0) return {};
  const std::size_t open = line.find_first_not_of(" \t", 8);
  if (open == 8 || open == std::string::npos || line[open] != '"') return {};
  const std::size_t slash = line.find_first_of("/\"", open + 1);
  if (slash == std::string::npos || line[slash] != '/' || slash == open + 1) return {};
  return line.substr(open + 1, slash - open - 1);
}

// The lines of the C++ sources (and the build's templates of them) under a folder, each with
// its file and number, but those of a program's tests (which may compare it with another).
template <typename Check>
void ForEachSourceLine(const fs::path& folder, Check check) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() ||
        (extension != ".cpp" && extension != ".h" && extension != ".in"))
      continue;
    bool inTests = false;
    for (const fs::path& part : fs::relative(entry.path(), folder))
      inTests = inTests || part == "tests";
    if (inTests) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) check(entry.path(), ++number, line);
  }
}

// A host runs programs by their descriptors, through the list: it includes no program's header.
// A program includes no other program's header.
TEST(ProgramList, HostsIncludeNoProgramAndProgramsNoOther) {
  const std::vector<testing_support::ListedProgram>& listed = testing_support::ListedPrograms();
  const auto isProgram = [&](const std::string& name) {
    for (const testing_support::ListedProgram& program : listed)
      if (program.name == name) return true;
    return false;
  };
  int lines = 0;
  ForEachSourceLine(fs::path(SCATTER2D_SOURCE_DIR) / "apps", [&](const fs::path& path, int number,
                                                                 const std::string& line) {
    ++lines;
    EXPECT_FALSE(isProgram(IncludedFolder(line))) << path << ":" << number << ": " << line;
  });
  EXPECT_GT(lines, 0);
  for (const testing_support::ListedProgram& program : listed) {
    ForEachSourceLine(program.folder,
                      [&](const fs::path& path, int number, const std::string& line) {
                        const std::string included = IncludedFolder(line);
                        EXPECT_FALSE(isProgram(included) && included != program.name)
                            << path << ":" << number << ": " << line;
                      });
  }
  const std::pair<const char*, const char*> includes[] = {
      {"#include \"pendulum/state.h\"", "pendulum"},
      {"#include  \"a/b/c.h\"", "a"},
      {"#include <vector>", ""},
      {"#include \"replay.h\"", ""},
      {"#includes \"x/y.h\"", ""},
      {"// #include \"x/y.h\"", ""},
  };
  for (const auto& [line, folder] : includes) EXPECT_EQ(IncludedFolder(line), folder) << line;
}

}  // namespace
