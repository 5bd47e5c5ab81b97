// Projectile with Air Drag through the replay tool: its form parses with no template warning on
// any adapter.
#include <gtest/gtest.h>

#include <string>

#include "e2e/session.h"

namespace e2e {
namespace {

TEST(DragReplayTool, WarnsOfNoProblemOfTheFormOnAnyAdapter) {
  const fs::path dir = FreshDir("drag-warnings");
  for (const char* adapter : {"vga", "ega", "ega64", "cga", "mcga", "herc"}) {
    SCOPED_TRACE(adapter);
    WriteFile(dir / "esc.script", std::string("adapter ") + adapter + "\nkey Esc\n");
    const ToolRun run = RunTool(dir, "--program drag esc.script");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "exit 0\n");
    EXPECT_EQ(run.err, "");
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
