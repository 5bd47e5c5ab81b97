// Machine services besides graphics: keyboard, speaker, clock, environment, text console,
// program end and the mouse driver. Each forwards to the backend installed at start-up;
// nothing above src/platform knows which backend that is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// keyboard
bool KeyPressed();  // a character is waiting (also the second code of an extended key); never waits
std::uint8_t ReadKey();  // waits for a key; an extended key reads as 0, then its scan code

// speaker and clock
void Sound(int hertz);         // tone on: the speaker sounds until NoSound
void NoSound();                // tone off
void Delay(int milliseconds);  // returns after that time, the picture drawn so far shown
struct Date {
  int year;   // four digits
  int month;  // 1..12
  int day;    // 1..31
};
Date GetDate();  // from the system clock

// environment: the value of the variable, empty when it is not set; the name is matched in upper
// case
std::string GetEnv(std::string_view name);

// text console (80 columns, 25 rows)
void SetConsoleColors(int textColor,
                      int backgroundColor);  // the background keeps its three low bits
void ConsoleGotoXY(int column, int row);  // from 1; a position outside the screen (0, 0) is ignored
void ConsoleWriteLine(std::string_view text);  // written where the cursor stands, then a line end

// standard error: one line of the program's own diagnostics (a slip in a program written on
// the library, a warning of a template problem), for whoever runs it: the terminal of the
// window, the replay tool's standard error, the browser's console. Never on the screen.
void ErrorLine(std::string_view text);

// work in progress: the program calls it after each step of a long computation (a projectile
// of the beam, once drawn). It draws nothing and reads no input: the backend may show the
// picture as it stands, take in events for later reads, give the machine its turn, or end the
// program (the window was closed: Halt). Cheap when there is nothing to do.
void DuringWork();

// program end: ends the program at once with this exit status. Carried out by throwing
// ProgramEnd, which the program's entry catches, so that tests and the replay tool can
// observe the end without their process ending.
struct ProgramEnd {
  int status;
};
[[noreturn]] void Halt(int status);

// the mouse driver, called the way INT 33h was: AX = function number on entry
//   0 reset: AX = 0xFFFF when a driver is present (BX = buttons), unchanged (0) when none is;
//     the cursor is hidden afterwards
//   1 show cursor, 2 hide cursor: nested by a counter, visible only at counter 0
//     (reset sets it to -1; show never raises it above 0)
//   3 state: BX = buttons held (bit 0 left, bit 1 right, bit 2 middle), CX = column, DX = row,
//     in whole-screen pixels
struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};
void MouseInterrupt(MouseRegisters& registers);
bool MouseCursorShown();  // the driver's counter says the cursor is visible

// Back to the state at program start (console cursor and colours, mouse counter).
void ResetServices();

}  // namespace platform
