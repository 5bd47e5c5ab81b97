// What a slip of a program looks like from outside: the program stopped with status 2 and its
// "error: ..." as the last line on standard error, or a warning there and the program going on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "support/fixture.h"

namespace testing_support {

// The call stops the program with status 2, having written `line` last on standard error; no
// key is waited for (none queued is read) and the top bar keeps what it showed.
inline void ExpectStopOnSlip(platform::HeadlessBackend& backend, const std::function<void()>& call,
                             const std::string& line) {
  const std::size_t before = backend.ErrorLines().size();
  const std::vector<std::uint8_t> screen = platform::Screen().pixels;
  const std::optional<int> status = RunUntilEnd(call);
  EXPECT_EQ(status, 2) << "for " << line;
  ASSERT_EQ(backend.ErrorLines().size(), before + 1) << "for " << line;
  EXPECT_EQ(backend.ErrorLines().back(), line);
  EXPECT_TRUE(platform::Screen().pixels == screen) << "nothing drawn for " << line;
}

// The call returns, having written `line` last on standard error.
inline void ExpectWarning(platform::HeadlessBackend& backend, const std::function<void()>& call,
                          const std::string& line) {
  const std::optional<int> status = RunUntilEnd(call);
  EXPECT_EQ(status, std::nullopt) << "for " << line;
  ASSERT_FALSE(backend.ErrorLines().empty()) << "for " << line;
  EXPECT_EQ(backend.ErrorLines().back(), line);
}

}  // namespace testing_support
