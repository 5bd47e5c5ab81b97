// DESCRIPTION: the end of the Windows session runs the program's last words (its files put at
// their names) before the process ends.
#include "platform/backends/sdl/windows/session_end.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

WNDPROC sdlProcedure = nullptr;
void (*programLastWords)() = nullptr;
std::atomic<bool> spoken{false};

LRESULT CALLBACK OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) return TRUE;  // nothing to ask the user: the files are kept
  if (message == WM_ENDSESSION && wParam) {
    if (programLastWords != nullptr && !spoken.exchange(true)) programLastWords();
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return ::CallWindowProcW(sdlProcedure, window, message, wParam, lParam);
}

}  // namespace

void CatchSessionEnd(SDL_Window* window, void (*lastWords)()) {
  programLastWords = lastWords;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WINDOWS)
    return;
  const HWND handle = info.info.win.window;
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(handle, GWLP_WNDPROC)) == &OnWindowMessage)
    return;
  sdlProcedure = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OnWindowMessage)));
}

}  // namespace platform
