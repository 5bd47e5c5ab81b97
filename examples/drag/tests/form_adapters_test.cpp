// The form of Projectile with Air Drag on every adapter: every line within the port, nothing
// CheckTemplate finds.
#include "support/form_adapters.h"

#include <gtest/gtest.h>

#include "drag/drag.h"

namespace {

using DragFormTest = testing_support::FormAdaptersTest;

TEST_F(DragFormTest, TheTemplateIsSoundOnEveryAdapter) {
  ExpectSoundOnEveryAdapter(&drag::BuildForm, drag::kTemplateLines);
}

}  // namespace
