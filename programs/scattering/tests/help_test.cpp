// The program's Help, as its descriptor gives it to the page, says what the user's guide
// (docs/USER.md) and the manual page say: every line of its sections stands in both, word for word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scattering/program.h"
#include "support/manual_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HelpLines;
using testing_support::ManualText;
using testing_support::ReadText;
using testing_support::Words;

TEST(Help, EveryLineStandsInTheUsersGuideAndInTheManualPage) {
  const std::string guide = Words(ReadText(fs::path(SCATTER2D_SOURCE_DIR) / "docs" / "USER.md"));
  const std::string manual = ManualText(ReadText(fs::path(SCATTER2D_PROGRAM_DIR) / "scatter2d.1"));
  ASSERT_FALSE(guide.empty());
  ASSERT_FALSE(manual.empty());
  const std::vector<std::string> lines = HelpLines(scattering::kProgram.help);
  EXPECT_GE(lines.size(), 15u) << "the form, the menu, the seven force fields, the numbers";
  for (const std::string& line : lines) {
    EXPECT_NE(guide.find(Words(line)), std::string::npos) << "docs/USER.md: " << line;
    EXPECT_NE(manual.find(Words(line)), std::string::npos) << "scatter2d.1: " << line;
  }
}

}  // namespace
