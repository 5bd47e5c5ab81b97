// Nothing above the platform layer may know which backend runs: no file under src/screen,
// src/sim or examples includes SDL, Emscripten or a backend header (a program's entry,
// main.cpp, which installs the window backend, is the one exception).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(Boundary, ScreenSimAndExamplesKnowNoBackend) {
  namespace fs = std::filesystem;
  const fs::path root = SCATTER2D_SOURCE_DIR;
  int filesRead = 0;
  for (const char* dir : {"src/screen", "src/sim", "examples"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file()) continue;
      if (entry.path().filename() == "main.cpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      ++filesRead;
      while (std::getline(in, line)) {
        ++number;
        if (line.rfind("#include", 0) != 0) continue;
        EXPECT_EQ(line.find("SDL"), std::string::npos) << entry.path() << ":" << number;
        EXPECT_EQ(line.find("emscripten"), std::string::npos) << entry.path() << ":" << number;
        EXPECT_EQ(line.find("backends/"), std::string::npos) << entry.path() << ":" << number;
      }
    }
  }
  EXPECT_GT(filesRead, 0);
}

// Extended precision above the platform layer goes through platform::Extended, whose results
// are the same on every machine: no file under src/screen, src/sim, tools or examples names
// long double, writes a long double literal (1.5L, 0x1p63L) or calls a long double function
// of the C library (expl, sqrtl, strtold, ...).
TEST(Boundary, NoLongDoubleAbovePlatform) {
  namespace fs = std::filesystem;
  const fs::path root = SCATTER2D_SOURCE_DIR;
  const std::regex forbidden(
      R"(long\s+double|\b(\d+\.\d*|\.\d+|\d+[eE][-+]?\d+|0[xX][0-9a-fA-F.]+[pP][-+]?\d+)([eE][-+]?\d+)?[lL]\b)"
      R"(|\b(std::)?(expl|exp2l|logl|sqrtl|powl|fabsl|floorl|ceill|truncl|roundl|nearbyintl|rintl)"
      R"(|ldexpl|frexpl|strtold|fmal)\s*\()");
  int filesRead = 0;
  for (const char* dir : {"src/screen", "src/sim", "tools", "examples"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      ++filesRead;
      while (std::getline(in, line)) {
        ++number;
        EXPECT_FALSE(std::regex_search(line, forbidden))
            << entry.path() << ":" << number << ": " << line;
      }
    }
  }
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

}  // namespace
