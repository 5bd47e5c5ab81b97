// The list of programs as its callers see it: one reset of everything puts every program back
// at its start (a run after it is a fresh start's, screen, log and data file, where a run
// without it is not), and below the list nothing names a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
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
  const fs::path csv = dir / (std::string(program.name) + ".csv");
  std::optional<shell::CsvRecorder> recorder;
  if (program.data != nullptr) {
    recorder.emplace(csv.string(), *program.data);
    recorder->Observe();
  }
  platform::SetBackend(&backend);
  try {
    program.run();
  } catch (const platform::InputExhausted&) {
  }
  Seen seen{platform::Screen(), backend.Log(), {}};
  platform::SetBackend(nullptr);
  if (recorder) {
    EXPECT_TRUE(recorder->Commit()) << recorder->Error();
    seen.data = e2e::ReadFile(csv);
  }
  return seen;
}

bool Same(const Seen& a, const Seen& b) {
  return e2e::Difference(a.screen, b.screen) == "same" && a.log == b.log && a.data == b.data;
}

// Input that leaves a program in another state than its start, and shows it when it is run
// again without a reset: the pass count in the data file, the plot the menu switched to. A
// program without an entry is run with Enter alone.
struct Probe {
  const char* program;
  const char* input;
};
constexpr Probe kProbes[] = {
    {"scattering", "key Enter\n"},         // the next run's beam would be pass 2
    {"oscillator", "key Enter\nkey p\n"},  // it would start on the phase plot
    {"analysis", "type 2\nkey Enter\n"},   // the next run's measurements would be pass 2
};

std::string ProbeFor(const shell::Program& program) {
  for (const Probe& probe : kProbes) {
    if (std::string(probe.program) == program.name) return probe.input;
  }
  return "key Enter\n";
}

TEST(ProgramList, ResetAllPutsEveryProgramBackAtItsStart) {
  const fs::path dir = e2e::FreshDir("reset");
  for (const shell::Program* program : programs::Programs()) {
    SCOPED_TRACE(program->name);
    const std::string input = ProbeFor(*program);
    programs::ResetAll();
    const Seen fresh = RunOnce(*program, input, dir);
    EXPECT_FALSE(fresh.log.empty() && fresh.data.empty() && fresh.screen.width == 0);

    // Run again after the one reset: what a fresh start gives.
    programs::ResetAll();
    const Seen reset = RunOnce(*program, input, dir);
    EXPECT_TRUE(Same(fresh, reset)) << "a run after ResetAll differs from a fresh start";

    // Run again without it: the state the run left shows (so the check above could fail).
    const Seen kept = RunOnce(*program, input, dir);
    bool probed = false;
    for (const Probe& probe : kProbes)
      probed = probed || std::string(probe.program) == program->name;
    if (probed) {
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

// The words of a file, lower case, split at everything but letters and digits.
std::vector<std::string> Words(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> words;
  std::string word;
  char c = 0;
  while (in.get(c)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The platform and the replay runner run any program and know none: no program's name stands
// in them, not even in a comment (the list is the one place that names them).
TEST(ProgramList, NoProgramIsNamedInThePlatformOrTheReplayRunner) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  std::vector<fs::path> files = {root / "apps/replay/replay.cpp", root / "apps/replay/replay.h"};
  for (const auto& entry : fs::recursive_directory_iterator(root / "src/platform")) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  ASSERT_GT(files.size(), 10u);
  for (const fs::path& file : files) {
    for (const std::string& word : Words(file)) {
      for (const shell::Program* program : programs::Programs())
        EXPECT_NE(word, program->name) << file << " names the program " << program->name;
    }
  }
  // The reader finds a name where one stands.
  const fs::path dir = e2e::FreshDir("words");
  e2e::WriteFile(dir / "a.h", "// runs the Oscillator, (analysis)\n");
  EXPECT_EQ(Words(dir / "a.h"),
            (std::vector<std::string>{"runs", "the", "oscillator", "analysis"}));
  fs::remove_all(dir);
}

}  // namespace
