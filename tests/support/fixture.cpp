/*
 * Turns a ProgramEnd thrown by the body into its exit status, and resets the modules around each
 * test's backend.
 */
#include "fixture.h"

#include "platform/backend.h"

namespace testing_support {

// Exceptions other than ProgramEnd pass through to the caller.
std::optional<int> RunUntilEnd(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
  return std::nullopt;
}

void HeadlessTest::SetUp() {
  ResetEverything();
  platform::SetBackend(&backend);
}

void HeadlessTest::TearDown() {
  ResetEverything();
  platform::SetBackend(nullptr);
}

}  // namespace testing_support
