// DESCRIPTION: the form as the page reads and types it. The screen library tells the page of
// the form the program lets the student edit (its record: the input items and the labels, as
// the program holds them); the page reads its values item by item (Copy link, Start again, the
// printed page) and, to type a set-up, goes to a field directly by a click on its first
// character, the form's own way to put the cursor there, found where it was made whatever the
// pointer does meanwhile.
//
// The page calls these while the program sleeps between frames; none of them sleeps.
#include "form_items.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "names_text.h"
#include "screen/forms/field_editor.h"
#include "screen/forms/screen_loop.h"
#include "screen/ui/settings.h"

// clang-format off
EM_JS(void, scatter2d_reply_form, (const char* text, int size), {
  Module.scatter2dReply = UTF8ToString(text, size);
});
// clang-format on

namespace {

platform::WebBackend* clickingBackend = nullptr;
const forms::InputScreen* editing = nullptr;  // the form the student may edit now
forms::InputScreen lastForm;                  // as it was when its run last returned
bool formSeen = false;

void NoteForm(forms::InputScreen* running) {
  if (running == nullptr && editing != nullptr) lastForm = *editing;
  editing = running;
  formSeen = true;
}

}  // namespace

namespace page {

void ReadFormFor(platform::WebBackend& backend) {
  clickingBackend = &backend;
  forms::SetRunObserver(&NoteForm);
}

}  // namespace page

extern "C" {

// The form, as page::FormText gives it (the one being edited, else the last one run), in the
// reply; -1 and no reply before the program has run one.
EMSCRIPTEN_KEEPALIVE int scatter2d_form() {
  if (!formSeen) return -1;
  const std::string text =
      page::FormText(editing != nullptr ? *editing : lastForm, editing != nullptr);
  scatter2d_reply_form(text.data(), static_cast<int>(text.size()));
  return static_cast<int>(text.size());
}

// A click on the first character of entry `item` of the form being edited, behind the input
// before it: the item becomes current there (a switch toggles). 1 when queued; 0 when it cannot
// be queued now (the button is held, or no room: try again shortly); -1 when it never will: no
// form is being edited, the entry is no input item, or the program takes no clicks.
EMSCRIPTEN_KEEPALIVE int scatter2d_go_to_item(int item) {
  std::int16_t x = 0, y = 0;
  if (editing == nullptr || clickingBackend == nullptr || !ui::Display.MouseActive || item < 1 ||
      item > forms::kMaxItems ||
      !forms::ItemClickPoint(*editing, static_cast<std::int16_t>(item), x, y))
    return -1;
  return clickingBackend->TypeClick(x, y) ? 1 : 0;
}

}  // extern "C"
