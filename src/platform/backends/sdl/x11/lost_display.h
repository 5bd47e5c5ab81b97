#pragma once

namespace platform {

// When the connection to the X server is lost (the server ended, a remote display dropped),
// Xlib calls its handler of input and output errors, which must not return. This one first
// runs `lastWords` once (the program puts the files it writes at their names there), then hands
// over to the handler it found (Xlib's own says "X connection ... broken" and ends the process
// with status 1); should that return, the process ends with status 1. Called after SDL has
// started its video, so that it comes before any handler SDL sets.
void CatchLostDisplay(void (*lastWords)());

}  // namespace platform
