// The form of Scattering Analysis on every adapter: every line within the port, nothing
// CheckTemplate finds.
#include "support/form_adapters.h"

#include <gtest/gtest.h>

#include "analysis/analysis.h"

namespace {

using FormAdaptersTest = testing_support::FormAdaptersTest;

TEST_F(FormAdaptersTest, TheTemplateIsSoundOnEveryAdapter) {
  ExpectSoundOnEveryAdapter(&analysis::BuildForm, analysis::kTemplateLines);
}

}  // namespace
