// The room for a message beside a menu: the blanks that bring it clear of the buttons and the
// characters that then fit before the date stamp, for menus of two and of three items on
// every adapter, checked on the screen while the menu is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "screen/plot/graphics.h"
#include "screen/shell/program_shell.h"
#include "screen/ui/menu.h"
#include "screen/ui/settings.h"
#include "screen/ui/topbar.h"
#include "support/canvas.h"
#include "support/fixture.h"

namespace {

using platform::Adapter;
using testing_support::Canvas;
using testing_support::Difference;

struct RoomCase {
  const char* menu;
  std::vector<const char*> captions;
  Adapter adapter;
  int indent, room;
};

class MessageRoomTest : public testing_support::HeadlessTest {};

TEST_F(MessageRoomTest, BesideMenusOfTwoAndThreeItemsOnEveryAdapter) {
  // Two buttons end at 173 (130 + 40 and the 3-pixel depth face), three at 263; the date
  // stamp's box begins at GetMaxX - 100: 539, or 619 on Hercules, 10 characters more. Messages
  // begin at column 11, 8 pixels a character.
  struct Menu {
    const char* name;
    std::vector<const char*> captions;
    int indent, room;  // the room on a 640-pixel-wide screen
  };
  const Menu menus[] = {
      {"two items", {"New Data", "QUIT"}, 21, 45},
      {"three items", {"New Data", "Phase plot", "QUIT"}, 32, 34},
  };
  std::vector<RoomCase> cases;
  for (const Menu& m : menus) {
    for (Adapter adapter : {Adapter::kVGA, Adapter::kEGA, Adapter::kEGA64, Adapter::kCGA,
                            Adapter::kMCGA, Adapter::kHercules}) {
      const int wider = adapter == Adapter::kHercules ? 10 : 0;
      cases.push_back({m.name, m.captions, adapter, m.indent, m.room + wider});
    }
  }
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " on adapter " +
                 std::to_string(static_cast<int>(c.adapter)));
    testing_support::ResetEverything();
    backend.SetAdapter(c.adapter);
    plot::OpenGraphics();
    ui::MenuBar menu;
    shell::SetMenu(menu, c.captions);
    EXPECT_EQ(ui::MessageIndent(menu), c.indent);
    EXPECT_EQ(ui::MessageRoom(menu), c.room);
    EXPECT_EQ(ui::MessageIndent(), 0) << "no menu run yet: the whole line";
    EXPECT_EQ(ui::MessageRoom(), ui::MessageCapacity());

    // The message as it stands beside the menu: every one of its characters clear of the
    // buttons and of the date stamp, and one more would reach the stamp.
    const std::string text = std::string(static_cast<std::size_t>(c.indent), ' ') +
                             std::string(static_cast<std::size_t>(c.room), 'M') + "ZZZ";
    ui::ShowMessage(std::string_view(text));
    const int top = static_cast<int>(std::lround(0.4 * ui::Display.RowHeight));
    const int first = 11 + 8 * c.indent, end = first + 8 * c.room;  // the M's: [first, end)
    const int lastButtonFace = 90 * menu.itemCount - 50 + 40 + 3;
    const int stampLeft = platform::GetMaxX() - 100;
    EXPECT_GT(first, lastButtonFace);
    EXPECT_LE(first - 8, lastButtonFace) << "one blank fewer would touch the buttons";
    EXPECT_LE(end, stampLeft);
    EXPECT_GT(end + 8, stampLeft) << "one character more would reach the stamp";
    backend.QueueAction([&] {
      Canvas expected = Canvas::OfScreen();
      expected.Fill(first, top, stampLeft - 1, top + 7,
                    platform::DisplayColor(ui::Display.ButtonColor));
      expected.Text(first, top, std::string(static_cast<std::size_t>(c.room), 'M'),
                    platform::DisplayColor(ui::Display.TextColor));
      EXPECT_EQ(Difference(expected, lastButtonFace + 1, top, stampLeft - 1, top + 7), "same");
      EXPECT_EQ(ui::MessageIndent(), c.indent) << "the menu running is the current one";
      EXPECT_EQ(ui::MessageRoom(), c.room);
    });
    backend.QueueKey(13);
    ui::RunMenu(menu);
    EXPECT_EQ(ui::MessageRoom(), c.room) << "the menu run last stays the current one";
  }
}

}  // namespace
