// What the layers may not know of one another. Above the platform, which backend runs (no
// file under src/screen, src/physics, programs or examples includes SDL, Emscripten or a
// backend header) and the platform's long double; the physics knows nothing of the screen
// library, the backends or files; every folder of programs/ or examples/ that holds a program
// is in the list. (That no host includes a program's header and no program another's is the
// list's check, tests/e2e/program_list_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "support/program_folders.h"

namespace {

namespace fs = std::filesystem;

// Calls check(path, line number, line) for every line of every file under the directories of
// the source tree; returns how many files it read.
template <typename Check>
int ForEachLine(std::initializer_list<const char*> dirs, bool (*wanted)(const fs::path&),
                Check check) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  int filesRead = 0;
  for (const char* dir : dirs) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file() || !wanted(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      ++filesRead;
      while (std::getline(in, line)) check(entry.path(), ++number, line);
    }
  }
  return filesRead;
}

// A file of a program's tests (under its folder's tests/), which may hold what tests need: a
// backend to run the program on, a model in long double, another program to compare with.
bool InTests(const fs::path& path) {
  for (const fs::path& part : fs::relative(path, SCATTER2D_SOURCE_DIR)) {
    if (part == "tests") return true;
  }
  return false;
}

TEST(Boundary, ScreenPhysicsAndProgramsKnowNoBackend) {
  const int filesRead = ForEachLine(
      {"src/screen", "src/physics", "programs", "examples"},
      [](const fs::path& path) { return path.filename() != "main.cpp" && !InTests(path); },
      [](const fs::path& path, int number, const std::string& line) {
        if (line.rfind("#include", 0) != 0) return;
        EXPECT_EQ(line.find("SDL"), std::string::npos) << path << ":" << number;
        EXPECT_EQ(line.find("emscripten"), std::string::npos) << path << ":" << number;
        EXPECT_EQ(line.find("backends/"), std::string::npos) << path << ":" << number;
      });
  EXPECT_GT(filesRead, 0);
}

// Extended precision above the platform layer goes through platform::Extended, whose results
// are the same on every machine: no file under src/screen, src/sim, tools or examples names
// long double, writes a long double literal (1.5L, 0x1p63L) or calls a long double function
// of the C library (expl, sqrtl, strtold, ...).
TEST(Boundary, NoLongDoubleAbovePlatform) {
  const std::regex forbidden(
      R"(long\s+double|\b(\d+\.\d*|\.\d+|\d+[eE][-+]?\d+|0[xX][0-9a-fA-F.]+[pP][-+]?\d+)([eE][-+]?\d+)?[lL]\b)"
      R"(|\b(std::)?(expl|exp2l|logl|sqrtl|powl|fabsl|floorl|ceill|truncl|roundl|nearbyintl|rintl)"
      R"(|ldexpl|frexpl|strtold|fmal)\s*\()");
  const int filesRead = ForEachLine(
      {"src/screen", "src/physics", "programs", "apps", "tools", "examples"},
      [](const fs::path& path) {
        // A program's tests may hold a model in long double to check its numbers against.
        return (path.extension() == ".cpp" || path.extension() == ".h") && !InTests(path);
      },
      [&](const fs::path& path, int number, const std::string& line) {
        EXPECT_FALSE(std::regex_search(line, forbidden)) << path << ":" << number << ": " << line;
      });
  EXPECT_GT(filesRead, 0);
  // The pattern itself finds what it is for.
  for (const char* line : {"long double x;", "f(0.1L)", "1e9L", "0x1.8p63L", "std::expl(p)",
                           "strtold(buffer, nullptr)", "long  double"}) {
    EXPECT_TRUE(std::regex_search(std::string(line), forbidden)) << line;
  }
  for (const char* line : {"0.1_ext", "Extended(1e9)", "2L * y", "std::exp(p)", "labels(2)"}) {
    EXPECT_FALSE(std::regex_search(std::string(line), forbidden)) << line;
  }
}

// The calls in which the systems differ stay in the platform (platform/host_system.h), so that
// everything above it builds for Windows as it is: no file above src/platform includes a
// header that only POSIX systems or only Windows have, nor sets a signal's handler. (A
// program's own tests may: they say where they are skipped, as the tests under tests/ do.)
TEST(Boundary, SystemCallsStayInThePlatform) {
  const std::regex forbidden(
      R"(^#\s*include\s*<(unistd|fcntl|termios|poll|sched|fpu_control|signal|dirent|pwd|windows|io)\.h>)"
      R"(|^#\s*include\s*<sys/(wait|resource|mman|select|socket|ioctl|time|sysmacros)\.h>)"
      R"(|^#\s*include\s*<csignal>|\b(sigaction|localtime_r|program_invocation_short_name)\b)");
  const int filesRead = ForEachLine(
      {"src/screen", "src/sim", "src/physics", "src/scattering", "src/analysis", "src/programs",
       "programs", "apps", "tools", "examples", "web"},
      [](const fs::path& path) {
        return (path.extension() == ".cpp" || path.extension() == ".h") &&
               path.parent_path().filename() != "tests";
      },
      [&](const fs::path& path, int number, const std::string& line) {
        EXPECT_FALSE(std::regex_search(line, forbidden)) << path << ":" << number << ": " << line;
      });
  EXPECT_GT(filesRead, 0);
  for (const char* line : {"#include <unistd.h>", "#include <sys/wait.h>", "#include <csignal>",
                           "#include <windows.h>", "  ::sigaction(SIGINT, &action, nullptr);",
                           "localtime_r(&now, &local);"}) {
    EXPECT_TRUE(std::regex_search(std::string(line), forbidden)) << line;
  }
  for (const char* line : {"#include <sys/stat.h>", "#include <getopt.h>", "#include <ctime>",
                           "platform::LocalTime(now)", "#include \"platform/host_system.h\""}) {
    EXPECT_FALSE(std::regex_search(std::string(line), forbidden)) << line;
  }
}

// A header of the screen library brings no other namespace's names into its own namespace, and
// so into every file that includes it: no using-declaration or using-directive at namespace
// scope (which clang-format leaves unindented). An alias (using TicLabel = ...) names a type of
// the library's own; a using inside a function stays there.
TEST(Boundary, ScreenHeadersBringInNoNames) {
  const std::regex leaking(R"(^using\s+(namespace\s|[\w:]*::))");
  const int filesRead = ForEachLine(
      {"src/screen"}, [](const fs::path& path) { return path.extension() == ".h"; },
      [&](const fs::path& path, int number, const std::string& line) {
        EXPECT_FALSE(std::regex_search(line, leaking)) << path << ":" << number << ": " << line;
      });
  EXPECT_GT(filesRead, 0);
  for (const char* line : {"using platform::Real;", "using namespace platform::keys;",
                           "using ::platform::Text80;", "using platform::operator\"\"_ext;"}) {
    EXPECT_TRUE(std::regex_search(std::string(line), leaking)) << line;
  }
  for (const char* line : {"using TicLabel = platform::ShortText<5>;", "  using platform::Floor;",
                           "// using platform::Real;"}) {
    EXPECT_FALSE(std::regex_search(std::string(line), leaking)) << line;
  }
}

bool IsSource(const fs::path& path) {
  return path.extension() == ".cpp" || path.extension() == ".h" || path.extension() == ".in";
}

// Every folder of programs/ or examples/ that holds a program (a source that defines its
// descriptor, kProgram) has its line in the list; one without is named.
TEST(Boundary, EveryProgramFolderIsInTheList) {
  const fs::path root = SCATTER2D_SOURCE_DIR;
  const std::vector<std::string> parents = {"programs", "examples"};
  EXPECT_GE(testing_support::ProgramFoldersIn(root, parents).size(), 2u)
      << "the descriptors are found";
  for (const std::string& folder :
       testing_support::UnlistedProgramFolders(root, parents, root / "programs/list.txt"))
    ADD_FAILURE() << folder << " holds a program but has no line in programs/list.txt";
}

// The physics includes only itself, the number types and the standard library.
TEST(Boundary, PhysicsIncludesNoScreenBackendOrFile) {
  const std::regex allowed(
      R"(^#include\s+(<[^>]+>|"physics/[^"]+"|"platform/(real|real_math|extended[a-z_]*|text|processors)\.h"))");
  const int filesRead = ForEachLine(
      {"src/physics"}, [](const fs::path& path) { return IsSource(path); },
      [&](const fs::path& path, int number, const std::string& line) {
        if (line.rfind("#include", 0) != 0) return;
        EXPECT_TRUE(std::regex_search(line, allowed)) << path << ":" << number << ": " << line;
      });
  EXPECT_GT(filesRead, 0);
  for (const char* line : {"#include \"screen/ui/topbar.h\"", "#include \"platform/file_writer.h\"",
                           "#include \"platform/graph.h\"", "#include \"pendulum/state.h\""}) {
    EXPECT_FALSE(std::regex_search(std::string(line), allowed)) << line;
  }
}

}  // namespace
