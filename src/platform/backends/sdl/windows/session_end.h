#pragma once

struct SDL_Window;

namespace platform {

// When Windows ends the session (the user logs off, the machine shuts down), it asks each
// window (WM_QUERYENDSESSION), tells it the session ends (WM_ENDSESSION) and may end the
// process as soon as the window has answered; SDL tells the program nothing of it. This runs
// `lastWords` once at that moment (the program puts the files it writes at their names there)
// and ends the process with status 0. A session end that is called off changes nothing.
void CatchSessionEnd(SDL_Window* window, void (*lastWords)());

}  // namespace platform
