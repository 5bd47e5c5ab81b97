// The forms of the programs on the screen library on every adapter: every line within the
// port, nothing CheckTemplate finds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "oscillator/oscillator.h"
#include "platform/graph.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"
#include "support/fixture.h"

namespace {

struct Form {
  const char* program;
  void (*build)();
  // CheckTemplate is given only this count and not the form, so it must belong to the same program
  // as build, and build must have run first.
  int lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Form's namespace; without
// it a failure would print the struct's raw bytes.
void PrintTo(const Form& form, std::ostream* os) { *os << form.program; }

class TemplateAdaptersTest : public testing_support::HeadlessTest,
                             public ::testing::WithParamInterface<Form> {};

TEST_P(TemplateAdaptersTest, TheTemplateIsSoundOnEveryAdapter) {
  const Form& form = GetParam();
  for (platform::Adapter adapter :
       {platform::Adapter::kVGA, platform::Adapter::kEGA, platform::Adapter::kEGA64,
        platform::Adapter::kCGA, platform::Adapter::kMCGA, platform::Adapter::kHercules}) {
    // Each adapter starts from a reset, and is chosen before graphics open and the form is built.
    testing_support::ResetEverything();
    backend.SetAdapter(adapter);
    plot::OpenGraphics();
    form.build();
    // An expectation rather than an assertion, so a failure on one adapter still lets the later
    // ones run.
    EXPECT_EQ(forms::CheckTemplate(form.lines), std::vector<forms::TemplateProblem>{})
        << "adapter " << static_cast<int>(adapter) << ", " << platform::GetMaxX() + 1 << "x"
        << platform::GetMaxY() + 1;
  }
}

// The program string ends the test's name, as in
// Programs/TemplateAdaptersTest.TheTemplateIsSoundOnEveryAdapter/analysis, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Programs, TemplateAdaptersTest,
    ::testing::Values(Form{"oscillator", &oscillator::BuildForm, oscillator::kTemplateLines},
                      Form{"analysis", &analysis::BuildForm, analysis::kTemplateLines}),
    [](const ::testing::TestParamInfo<Form>& info) { return std::string(info.param.program); });

}  // namespace
