// DESCRIPTION: the menu bar: a row of buttons in the top bar beside the date stamp, chosen by
// keyboard or mouse.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace ui {

constexpr int kMaxMenuItems = 10;  // room in a MenuBar record

// Captions of items 1 to 10, indexed from 1 like the items.
struct MenuCaptions {
  std::array<platform::Text10, kMaxMenuItems> texts{};

  platform::Text10& operator[](int i) { return texts[static_cast<std::size_t>(i - 1)]; }
  const platform::Text10& operator[](int i) const { return texts[static_cast<std::size_t>(i - 1)]; }
};

// Owned and filled by the caller, kept between calls so that each menu starts on the item
// chosen last time.
struct MenuBar {
  std::int16_t chosen = 0;     // on entry the item shown selected first, on return the choice
  std::int16_t itemCount = 0;  // items in use, 0 to 10; more must not be passed
  MenuCaptions captions;       // only items 1 to itemCount are used
};

// Shows the menu in the top bar and returns when an item has been chosen (Enter, the first
// letter of a caption, or a click released on a button); chosen then holds it. Only chosen is
// changed. On return the top bar is blank, the mouse cursor hidden and the drawing colour
// ButtonTextColor. Needs graphics mode on. An itemCount outside 0 to 10 stops the program (a
// slip: the record holds 10).
void RunMenu(MenuBar& menu);

// The characters of a caption that its button shows whole on this adapter: the button's ten
// cells of CharWidth in the menu font's size, at most the 10 a caption holds (10 with the
// default settings on every adapter).
int CaptionRoom();

// A caption longer than CaptionRoom is a warning of `routine` on standard error, naming the
// item, the caption and what shows of it; the program goes on.
void CheckCaptionRoom(const char* routine, int item, std::string_view caption);

// The date stamp and the buttons of the menu that RunMenu is running, the chosen one
// selected. Does nothing outside RunMenu.
void DrawMenuBar();

// A message meant to be read beside a menu: the blanks that bring its first character clear of
// the menu's buttons, and the characters that then fit before the date stamp. The forms
// without an argument take the current menu: the one RunMenu is running, or else the one it
// ran last (none before the first: an indent of 0 and the whole line). With the default
// settings on a 640-pixel-wide screen, two buttons leave 45 characters after 21 blanks and
// three leave 34 after 32 blanks.
int MessageIndent();
int MessageRoom();
int MessageIndent(const MenuBar& menu);
int MessageRoom(const MenuBar& menu);

// No menu running, none run before.
void ResetMenu();

}  // namespace ui
