#pragma once

namespace platform {

// SDL ends each of its waits for window events by a message to the window, sent on a second
// connection to the X server. The server may read one such message only after the window has
// been destroyed on the first connection, when the program ends; the X error that follows
// would make Xlib end the program with status 1 after it has said goodbye. Called before SDL
// starts its video (SDL passes on the errors it does not expect to the handler it found, and
// puts that handler back when it ends), this lets the X server refuse such a late message
// without ending the program; every other X error goes to Xlib's own handler as before.
void TolerateLateWakeUps();

}  // namespace platform
