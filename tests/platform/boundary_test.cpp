// Nothing above the platform layer may know which backend runs: no file under src/screen,
// src/sim or examples includes SDL, Emscripten or a backend header (a program's entry,
// main.cpp, which installs the window backend, is the one exception).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
