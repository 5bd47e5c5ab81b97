/*
 * Gives each headless test a clean start and end by resetting the program's global state around
 * it, and turns the exception that ends a program into a status the test can check.
 */
#include "fixture.h"

#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/services.h"
#include "programs.h"
#include "screen/reset.h"

namespace testing_support {

void ResetEverything() {
  platform::ResetGraph();
  platform::ResetServices();
  screen::ResetScreenLibrary();
  for (const replay::Program& program : replay::Programs()) program.reset();
}

std::optional<int> RunUntilEnd(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramEnd& end) {
    // An empty result means that the body returned without ending the program.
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
  // The backend is a member of the test object, so the global pointer to it must not outlive the
  // test.
  platform::SetBackend(nullptr);
}

}  // namespace testing_support
