// The form of the Driven Oscillator on every adapter: every line within the port, nothing
// CheckTemplate finds.
#include "support/form_adapters.h"

#include <gtest/gtest.h>

#include "oscillator/oscillator.h"

namespace {

using FormAdaptersTest = testing_support::FormAdaptersTest;

TEST_F(FormAdaptersTest, TheTemplateIsSoundOnEveryAdapter) {
  ExpectSoundOnEveryAdapter(&oscillator::BuildForm, oscillator::kTemplateLines);
}

}  // namespace
