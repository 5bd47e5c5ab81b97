// The form as the page reads and types it (form_items.cpp): the values its items hold, from the
// program's own record of the form, and a click on an item's first character.
#pragma once

#include "platform/backends/web/web_backend.h"

namespace page {

// From the program's start on: the form the program runs is noted for the page to read, and the
// clicks the page makes for the student go to `backend`.
void ReadFormFor(platform::WebBackend& backend);

}  // namespace page
