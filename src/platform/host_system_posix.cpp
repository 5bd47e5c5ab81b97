// DESCRIPTION: the calls in which the systems differ (host_system.h), for POSIX systems.
#ifndef _WIN32
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/host_system.h"

namespace platform {

const char* CommandName() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#else
  return "scatter2d";
#endif
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

void CatchEndingRequests(EndingHandler handler) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Interrupted calls are restarted, so that no write of a file fails half-way for a signal;
  // the waits that must see the signal poll with a timeout.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller set to be ignored (nohup, say) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

void EndAsRequested(int signal) {
  std::signal(signal, SIG_DFL);
  // In its own handler the signal is blocked: let it through, so that it ends the process now.
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);  // should it still be held back: the status a shell gives it
}

void WriteToStandardErrorNow(const char* text, unsigned long size) {
  while (size > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, size);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    text += n;
    size -= static_cast<unsigned long>(n);
  }
}

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  if (null >= 0) ::close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

int ReadConsoleKeyUntil(bool (*stop)()) {
  termios saved{};
  const bool terminal = ::isatty(STDIN_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {  // one key, not a whole line, and not echoed
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  pollfd in{STDIN_FILENO, POLLIN, 0};
  while (!stop()) {
    const int ready = ::poll(&in, 1, 100);
    if (ready > 0 || (ready < 0 && errno != EINTR)) break;
  }
  unsigned char c = 0;
  const ssize_t n = !stop() ? ::read(STDIN_FILENO, &c, 1) : 0;
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? c : -1;
}

bool ConsoleKeyWaiting() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0;
}

void UseParentConsoleWhereMissing() {}

void StandardStreamsAsBytes() {}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

}  // namespace platform
#endif
