// The few calls in which the systems differ (POSIX and Windows), for the hosts and the
// backends: the command's name, the local time, the endings asked for from outside the
// program, standard error held quiet, and one key read from the console. Nothing above the
// platform calls the system's own functions for these.
#pragma once

#include <ctime>

namespace platform {

// Whether `c` ends a folder's name in a path: '/', and on Windows '\\' too (where a drive's
// "C:" also stands before a name).
constexpr bool IsFolderSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// The separator a path is joined with: '\\' on Windows, '/' elsewhere.
#ifdef _WIN32
constexpr char kFolderSeparator = '\\';
#else
constexpr char kFolderSeparator = '/';
#endif

// The command's name as it was started, without its folder (nor ".exe" on Windows).
const char* CommandName();

// `when` as the local calendar date and time.
std::tm LocalTime(std::time_t when);

// Endings asked for from outside: on POSIX the signals SIGINT (Ctrl+C in the terminal),
// SIGTERM (a request to end) and SIGHUP (the terminal closed), each unless the program was
// started with it ignored (under nohup, say); on Windows the console's Ctrl+C and Ctrl+Break,
// its window closed, logging off and shutting down. `handler` gets a signal number (SIGINT
// for Ctrl+C and Ctrl+Break, SIGTERM for the console closed, a log-off or a shutdown on
// Windows) and may do only what a signal handler may: on POSIX it runs in the signal's
// context, on Windows on a thread of the system's. Once it has returned from a request that
// ends the session (the console closed, a log-off, a shutdown), Windows ends the process after
// a few seconds: the platform lets the program's own thread run to its end until then.
// Interrupted system calls are restarted on POSIX.
using EndingHandler = void (*)(int signal);
void CatchEndingRequests(EndingHandler handler);

// Ends the process at once as the ending request would have ended it, without running
// anything more of the program (the signal's own ending on POSIX; the exit status of a console
// program interrupted on Windows, STATUS_CONTROL_C_EXIT).
[[noreturn]] void EndAsRequested(int signal);

// Writes the bytes to standard error at once, with no buffer and no lock of the C library's:
// for the ending handler.
void WriteToStandardErrorNow(const char* text, unsigned long size);

// While one lives, what is written to standard error goes nowhere (the complaints of system
// libraries looked into for a device that is not there).
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// One key from standard input, at once and not echoed where it is a terminal (a console),
// otherwise the next byte; -1 at the end of the input or as soon as `stop` says so (asked
// every tenth of a second).
int ReadConsoleKeyUntil(bool (*stop)());

// Whether a key (a byte), or the end of the input, waits on standard input; never waits.
bool ConsoleKeyWaiting();

// Where the program was started without standard output or error of its own but from a
// console (a windowed program on Windows started from a command prompt), they and a missing
// standard input become that console's. Nothing to do on POSIX, where a program has the
// terminal it was started from.
void UseParentConsoleWhereMissing();

// Standard input, output and error pass bytes as they are: on Windows no CR is put before
// each line end, nor taken away, so that what a program writes is the same bytes on every
// system (a console shows UTF-8). Nothing to do on POSIX.
void StandardStreamsAsBytes();

// Whether standard output is a terminal (a console on Windows) that takes ANSI colours.
bool StandardOutputIsTerminal();

}  // namespace platform
