// DESCRIPTION: the calls in which the systems differ (host_system.h), for Windows.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h
#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host_system.h"

namespace platform {

namespace {

std::atomic<EndingHandler> endingHandler{nullptr};

// The console's requests, on a thread of the system's. Ctrl+C and Ctrl+Break are handled and
// the program goes on (the handler has asked it to end); after the console was closed, or at
// a log-off or a shutdown, the system ends the process as soon as this returns, so it waits:
// the program's own thread ends the process first, or the system does when its time is up.
BOOL WINAPI OnConsoleRequest(DWORD request) {
  const EndingHandler handler = endingHandler.load();
  if (handler == nullptr) return FALSE;
  switch (request) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      handler(SIGINT);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      handler(SIGTERM);
      ::Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

const char* CommandName() {
  static char name[MAX_PATH] = "";
  if (name[0] == '\0') {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const wchar_t* start = path;
    for (DWORD i = 0; i < length; ++i)
      if (path[i] == L'\\' || path[i] == L'/') start = path + i + 1;
    std::wstring_view base(start, static_cast<std::size_t>(path + length - start));
    if (base.size() > 4 &&
        (base.substr(base.size() - 4) == L".exe" || base.substr(base.size() - 4) == L".EXE"))
      base.remove_suffix(4);
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, base.data(), static_cast<int>(base.size()),
                                        name, sizeof name - 1, nullptr, nullptr);
    name[n > 0 ? n : 0] = '\0';
    if (name[0] == '\0') std::strcpy(name, "scatter2d");
  }
  return name;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

void CatchEndingRequests(EndingHandler handler) {
  endingHandler.store(handler);
  ::SetConsoleCtrlHandler(&OnConsoleRequest, TRUE);
}

void EndAsRequested(int) {
  // At once, from whichever thread: nothing of the C library's (whose locks the program's
  // thread may hold) runs any more.
  ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

void WriteToStandardErrorNow(const char* text, unsigned long size) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(error, text, size, &written, nullptr) || written == 0) return;
    text += written;
    size -= written;
  }
}

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  saved_ = ::_dup(2);
  const int null = ::_open("NUL", _O_WRONLY);
  if (saved_ >= 0 && null >= 0) ::_dup2(null, 2);
  if (null >= 0) ::_close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::_dup2(saved_, 2);
  ::_close(saved_);
}

int ReadConsoleKeyUntil(bool (*stop)()) {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (in != nullptr && in != INVALID_HANDLE_VALUE && ::GetConsoleMode(in, &mode)) {
    // A console: its next key, as it is typed.
    while (!stop()) {
      if (::WaitForSingleObject(in, 100) != WAIT_OBJECT_0) continue;
      if (_kbhit()) return _getch();
      // Not a key (the mouse, a change of size): taken away.
      INPUT_RECORD record;
      DWORD count = 0;
      if (::PeekConsoleInputW(in, &record, 1, &count) && count == 1)
        ::ReadConsoleInputW(in, &record, 1, &count);
    }
    return -1;
  }
  // A pipe or a file: its next byte (a pipe is waited for in steps).
  while (!stop()) {
    DWORD available = 0;
    if (::GetFileType(in) == FILE_TYPE_PIPE &&
        ::PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr) && available == 0) {
      ::Sleep(100);
      continue;
    }
    unsigned char c = 0;
    DWORD read = 0;
    if (!::ReadFile(in, &c, 1, &read, nullptr) || read != 1) return -1;
    return c;
  }
  return -1;
}

bool ConsoleKeyWaiting() {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return true;  // no input: its end
  if (::GetConsoleMode(in, &mode)) return _kbhit() != 0;
  if (::GetFileType(in) != FILE_TYPE_PIPE) return true;  // a file: a byte or its end
  DWORD available = 0;
  // A pipe closed at the other end is the end of the input.
  return !::PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr) || available > 0;
}

void UseParentConsoleWhereMissing() {
  const auto missing = [](DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
  };
  const bool out = missing(STD_OUTPUT_HANDLE), error = missing(STD_ERROR_HANDLE);
  if (!out && !error) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from no console
  if (out) std::freopen("CONOUT$", "w", stdout);
  if (error) std::freopen("CONOUT$", "w", stderr);
  if (missing(STD_INPUT_HANDLE)) std::freopen("CONIN$", "r", stdin);
}

void StandardStreamsAsBytes() {
  for (int fd = 0; fd <= 2; ++fd) ::_setmode(fd, _O_BINARY);
  // A console shows the UTF-8 the program writes; its own code page comes back at the end.
  static UINT consoleCodePage = 0;
  consoleCodePage = ::GetConsoleOutputCP();
  if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit([] { ::SetConsoleOutputCP(consoleCodePage); });
}

bool StandardOutputIsTerminal() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out == nullptr || out == INVALID_HANDLE_VALUE || !::GetConsoleMode(out, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace platform
#endif
