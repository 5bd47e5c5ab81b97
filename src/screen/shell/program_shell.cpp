// DESCRIPTION: the skeleton every program on the screen library shares (see program_shell.h).
#include "screen/shell/program_shell.h"

#include <cstring>

#include "platform/real.h"
#include "platform/services.h"
#include "screen/forms/field_values.h"
#include "screen/forms/input_port.h"
#include "screen/forms/screen_loop.h"
#include "screen/plot/graphics.h"
#include "screen/ui/slips.h"
#include "screen/ui/topbar.h"

namespace shell {

namespace {

// The slips of a template handed to BuildLeftHalfForm (see there).
void CheckTemplateLines(std::span<const char* const> lines, int count) {
  if (count != static_cast<int>(lines.size())) {
    (ui::SlipText("BuildLeftHalfForm") << "line count " << count << ", but the template has "
                                       << lines.size() << " lines: give the count of its lines")
        .Stop();
  }
  // An empty template given with count 0 agrees with its size, so it gets past the first test and
  // is stopped here.
  if (count < 1 || count > forms::kMaxTemplateLines) {
    (ui::SlipText("BuildLeftHalfForm")
     << "line count " << count << "; a template has 1 to 25 lines")
        .Stop();
  }
  for (int i = 1; i <= count; ++i) {
    const char* line = lines[static_cast<std::size_t>(i - 1)];
    if (line == nullptr) {
      (ui::SlipText("BuildLeftHalfForm")
       << "template line " << i << " of " << lines.size() << " is null")
          .Stop();
    }
    // Measured only after the null test, since strlen needs a real string. A line of 83 characters
    // draws the warning, and the form is still built.
    if (const std::size_t length = std::strlen(line); length > platform::Text80::kCapacity) {
      (ui::SlipText("BuildLeftHalfForm") << "template line " << i << " has " << length
                                         << " characters; a line holds 80: the rest of it is "
                                            "not read")
          .Warn();
    }
  }
}

// The slips of a menu handed to RunMenuUntilDone (see there).
void CheckMenuItems(const ui::MenuBar& menu, std::int16_t newDataItem, std::int16_t quitItem,
                    void (*other)()) {
  const auto inMenu = [&](std::int16_t item) { return item >= 1 && item <= menu.itemCount; };
  if (!inMenu(newDataItem) || !inMenu(quitItem)) {
    (ui::SlipText("RunMenuUntilDone")
     << "New Data item " << newDataItem << " and QUIT item " << quitItem
     << " must be items of the menu (1 to " << menu.itemCount << ")")
        .Stop();
  }
  // A null handler is accepted when the menu holds nothing besides New Data and QUIT. With three
  // items, New Data 1 and QUIT 3, item 2 would have nothing to call, so the program stops before
  // the menu is shown.
  if (other == nullptr) {
    for (std::int16_t i = 1; i <= menu.itemCount; ++i) {
      if (i == newDataItem || i == quitItem) continue;
      (ui::SlipText("RunMenuUntilDone")
       << "menu item " << i << " '" << menu.captions[i].view()
       << "' has no handler: give a function for the items besides New Data and QUIT")
          .Stop();
    }
  }
}

// The item the check of the fields sends the student to must be one of the form's inputs.
void CheckItemToMend(const forms::InputScreen& form, std::int16_t start) {
  // Checked before the form runs again, so a wrong number returned by readFields is reported here
  // and never becomes the starting item.
  if (!forms::IsInputItem(form, start)) {
    ui::SlipText text("ReadForm");
    text << "the check of the fields sends the student to item " << start
         << ", which is no input item of the form (";
    forms::AppendInputItems(text, form);
    (text << ")").Stop();
  }
}

}  // namespace

int RunProgram(const char* banner, void (*setUp)(), bool (*pass)()) {
  try {
    // Comes first so that Real arithmetic in setUp and in the passes is already done in this
    // precision.
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    if (banner != nullptr) ui::SetBanner(banner);
    setUp();
    while (pass()) {
    }
    plot::ClearGraphics();
    plot::CloseGraphics();
    // The normal end leaves through the same exception as an early one, so the status is returned
    // from the catch below. A Halt inside setUp or a pass jumps there directly, past the clearing
    // and closing above. Exceptions of other types are not caught.
    platform::Halt(0);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

void BuildLeftHalfForm(forms::InputScreen& form, std::span<const char* const> lines, int count,
                       int width) {
  using platform::Real;
  CheckTemplateLines(lines, count);
  const Real ten = Real::FromInt(10);
  // The fractions are built from whole numbers: 0 to 5/10 across and 1/10 to 9/10 down the screen.
  forms::DefineInputPort(Real(), Real::FromInt(5) / ten, Real::FromInt(1) / ten,
                         Real::FromInt(9) / ten);
  for (int i = 1; i <= count; ++i) {
    // The lines count from 0 but the template from 1. With width 40, a line of 33 characters gets
    // 7 blanks; a line already longer than width is left as it is, and width 0 adds none.
    platform::Text80 line(lines[static_cast<std::size_t>(i - 1)]);
    while (static_cast<int>(line.size()) < width) line.push_back(' ');
    // Template lines beyond count keep what they held before, so the parser is given the count to
    // know where this form ends.
    forms::ScreenTemplate[i] = line;
  }
  forms::ParseInputScreen(form, static_cast<std::int16_t>(count));
}

bool StartPass(const forms::InputScreen& form, void (*read)()) {
  plot::ClearGraphics();
  ui::DrawDateStamp();
  read();
  // Esc is looked up in the form after read returns, so read has to run this same form, as
  // ReadForm does.
  return !forms::EscapePressed(form);
}

void ReadForm(forms::InputScreen& form, const char* prompt, std::int16_t first,
              std::int16_t (*readFields)(platform::Text80& problem)) {
  ui::ShowMessage(prompt);
  std::int16_t start = first;
  for (;;) {
    forms::RunInputScreen(form, start);
    // Esc is tested before readFields, so the fields of an abandoned form are neither checked nor
    // taken over.
    if (forms::EscapePressed(form)) return;
    platform::Text80 problem;
    start = readFields(problem);
    if (start == 0) return;
    CheckItemToMend(form, start);
    ui::ShowMessage(problem);  // stays on the top bar while the student mends the field
  }
}

void SetMenu(ui::MenuBar& menu, std::span<const char* const> captions) {
  // Checked before anything is stored, because the loop below writes one caption slot for each
  // entry.
  if (captions.size() > static_cast<std::size_t>(ui::kMaxMenuItems)) {
    (ui::SlipText("SetMenu") << captions.size() << " captions; a menu holds 1 to 10 items").Stop();
  }
  menu.itemCount = static_cast<std::int16_t>(captions.size());
  std::int16_t item = 0;
  for (const char* caption : captions) {
    ++item;
    // The null test must precede the assignment and the room check, which both read the caption's
    // characters.
    if (caption == nullptr) (ui::SlipText("SetMenu") << "caption " << item << " is null").Stop();
    menu.captions[item] = caption;
    // Given the caption as passed in, not the stored copy that may have been cut, so the warning
    // can report the full length.
    ui::CheckCaptionRoom("SetMenu", item, caption);
  }
  menu.chosen = 1;
}

// Builds a span over the list's own array, which lasts until the call returns, and leaves all the
// work to the other overload.
void SetMenu(ui::MenuBar& menu, std::initializer_list<const char*> captions) {
  SetMenu(menu, std::span<const char* const>(captions.begin(), captions.size()));
}

bool RunMenuUntilDone(ui::MenuBar& menu, std::int16_t newDataItem, std::int16_t quitItem,
                      void (*other)()) {
  // Done once, ahead of the loop, so a handler that changes the menu's items must itself keep both
  // item numbers valid.
  CheckMenuItems(menu, newDataItem, quitItem, other);
  for (;;) {
    ui::RunMenu(menu);
    if (menu.chosen == newDataItem) return true;
    if (menu.chosen == quitItem) return false;
    // The chosen item is not reset here, so unless other() changes it, the menu comes back with
    // the item just used still selected.
    other();
  }
}

}  // namespace shell
