// DESCRIPTION: keyboard, speaker, clock, environment, text console, program end and the
// INT 33h-style mouse driver, each carried out by the installed backend.
#include "platform/services.h"

#include <cstdint>

#include "platform/backend.h"
#include "platform/graph.h"

namespace platform {

namespace {

constexpr int kConsoleColumns = 80;
constexpr int kConsoleRows = 25;

struct ServicesState {
  // The driver's cursor counter: visible only at 0; a reset hides the cursor.
  int mouseCounter = -1;
  int consoleColumn = 1;
  int consoleRow = 1;
  int consoleText = 7;
  int consoleBackground = 0;
  // The drawing generation the backend was last shown.
  std::uint64_t presented = 0;
};

ServicesState state;

// Before the program asks for input, or waits, it is looking at the screen: show the backend
// the picture if it changed since the last time. So a program that draws and waits (an
// animation with Delay) is shown each picture for as long as it waits, by every backend.
Backend& Showing() {
  Backend& backend = CurrentBackend();
  const std::uint64_t generation = DrawGeneration();
  if (generation != state.presented) {
    state.presented = generation;
    backend.Present(Screen());
  }
  return backend;
}

}  // namespace

// ---- keyboard ----

bool KeyPressed() { return Showing().KeyWaiting(); }

std::uint8_t ReadKey() { return Showing().ReadKey(); }

// ---- speaker and clock ----

void Sound(int hertz) { CurrentBackend().ToneOn(hertz); }

void NoSound() { CurrentBackend().ToneOff(); }

void Delay(int milliseconds) { Showing().Delay(milliseconds); }

Date GetDate() { return CurrentBackend().Today(); }

// ---- environment ----

std::string GetEnv(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return CurrentBackend().Environment(upper);
}

// ---- text console ----

void SetConsoleColors(int textColor, int backgroundColor) {
  state.consoleText = textColor;
  state.consoleBackground = backgroundColor & 7;
  CurrentBackend().ConsoleColors(state.consoleText, state.consoleBackground);
}

void ConsoleGotoXY(int column, int row) {
  if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return;
  state.consoleColumn = column;
  state.consoleRow = row;
}

void ConsoleWriteLine(std::string_view text) {
  CurrentBackend().ConsoleLine(text);
  // The line end takes the cursor to the start of the next row; at the bottom the console
  // scrolls and the cursor stays on the last row.
  state.consoleColumn = 1;
  if (state.consoleRow < kConsoleRows) ++state.consoleRow;
}

// ---- standard error ----

void ErrorLine(std::string_view text) {
  if (HasBackend()) {
    CurrentBackend().ErrorLine(text);
  } else {
    Backend::WriteStandardError(text);
  }
}

// ---- work in progress ----

void DuringWork() {
  if (HasBackend()) CurrentBackend().DuringWork();
}

// ---- program end ----

void Halt(int status) {
  if (HasBackend()) {
    Backend& backend = CurrentBackend();
    if (DrawGeneration() != state.presented) {
      state.presented = DrawGeneration();
      backend.Present(Screen());  // the last picture stays on view
    }
    backend.ProgramEnding(status);
  }
  throw ProgramEnd{status};
}

// ---- mouse driver ----

void MouseInterrupt(MouseRegisters& registers) {
  // Without a driver the interrupt returns at once and every register keeps its value.
  if (!HasBackend() || !CurrentBackend().MousePresent()) return;
  Backend& backend = CurrentBackend();
  switch (registers.ax) {
    case 0:  // reset
      registers.ax = 0xFFFF;
      registers.bx = 3;
      state.mouseCounter = -1;
      backend.ShowMouseCursor(false);
      break;
    case 1:  // show cursor: undoes one hide, never counts above visible
      if (state.mouseCounter < 0) ++state.mouseCounter;
      backend.ShowMouseCursor(state.mouseCounter == 0);
      break;
    case 2:  // hide cursor: nests
      if (state.mouseCounter > -32768) --state.mouseCounter;
      backend.ShowMouseCursor(state.mouseCounter == 0);
      break;
    case 3: {  // position and buttons
      int x = 0, y = 0, buttons = 0;
      Showing().ReadMouse(x, y, buttons);
      registers.bx = static_cast<std::uint16_t>(buttons);
      registers.cx = static_cast<std::uint16_t>(x);
      registers.dx = static_cast<std::uint16_t>(y);
      break;
    }
    default:  // functions the program does not use
      break;
  }
}

bool MouseCursorShown() { return state.mouseCounter == 0; }

void ResetServices() { state = ServicesState{}; }

}  // namespace platform
