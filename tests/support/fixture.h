// The common fixture: a fresh headless backend installed and every module back at its
// initial values, before and after each test, so tests never leak into each other.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/backends/headless/headless_backend.h"
#include "support/real_print.h"

namespace testing_support {

// Every module of platform, screen library and the programs on it back to its initial values:
// programs::ResetAll in the tests that run programs (reset_everything.cpp); the platform and
// the screen library alone in those of the layers below, which link no program
// (reset_layers.cpp).
void ResetEverything();

// Runs body; returns the exit status if it ended the program (ProgramEnd), nullopt if it
// returned normally.
std::optional<int> RunUntilEnd(const std::function<void()>& body);

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::HeadlessBackend backend;
};

}  // namespace testing_support
