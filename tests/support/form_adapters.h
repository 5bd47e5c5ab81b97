// A program's form on every adapter, built as the program builds it at its start: every line
// within the port, nothing CheckTemplate finds.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/graph.h"
#include "screen/forms/template_check.h"
#include "screen/plot/graphics.h"
#include "support/fixture.h"

namespace testing_support {

class FormAdaptersTest : public HeadlessTest {
 protected:
  // The form that build() parses, of `lines` template lines, on each adapter in turn.
  void ExpectSoundOnEveryAdapter(void (*build)(), int lines) {
    for (platform::Adapter adapter :
         {platform::Adapter::kVGA, platform::Adapter::kEGA, platform::Adapter::kEGA64,
          platform::Adapter::kCGA, platform::Adapter::kMCGA, platform::Adapter::kHercules}) {
      ResetEverything();
      backend.SetAdapter(adapter);
      plot::OpenGraphics();
      build();
      EXPECT_EQ(forms::CheckTemplate(static_cast<std::int16_t>(lines)),
                std::vector<forms::TemplateProblem>{})
          << "adapter " << static_cast<int>(adapter) << ", " << platform::GetMaxX() + 1 << "x"
          << platform::GetMaxY() + 1;
    }
  }
};

}  // namespace testing_support
