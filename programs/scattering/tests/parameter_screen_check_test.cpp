// The parameter screen's template checked on every adapter: sound where its 19 rows fit the
// port, and on the adapters where they do not, exactly the lines that are never seen (the
// screen is kept as it always was; the check says what a student there cannot see).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scattering/parameter_screen.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"
#include "support/fixture.h"

namespace {

class ParameterScreenCheckTest : public testing_support::HeadlessTest {};

TEST_F(ParameterScreenCheckTest, OnEveryAdapter) {
  struct Case {
    platform::Adapter adapter;
    const char* name;
    std::vector<int> hidden;  // template lines reported below the port
    int rowsShown;
  };
  const Case cases[] = {
      {platform::Adapter::kVGA, "vga", {}, 19},
      {platform::Adapter::kEGA64, "ega64", {}, 19},
      {platform::Adapter::kMCGA, "mcga", {}, 19},
      {platform::Adapter::kCGA, "cga", {18, 19}, 17},
      {platform::Adapter::kEGA, "ega", {15, 16, 18, 19}, 13},
      {platform::Adapter::kHercules, "herc", {15, 16, 18, 19}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ResetEverything();
    backend.SetAdapter(c.adapter);
    plot::OpenGraphics();
    scattering::BuildParameterScreen();
    const std::vector<forms::TemplateProblem> problems =
        forms::CheckTemplate(scattering::kParameterLines);
    std::vector<int> lines;
    for (const forms::TemplateProblem& problem : problems) {
      lines.push_back(problem.line);
      EXPECT_NE(problem.text.find("shows rows 1 to " + std::to_string(c.rowsShown) + " "),
                std::string::npos)
          << problem.text;
    }
    EXPECT_EQ(lines, c.hidden);
  }
}

}  // namespace
