// DESCRIPTION: the programs on the screen library that the window, the replay tool, the page,
// the tests and the benchmarks can run, each by its descriptor (screen/shell/program.h), the
// default first. A new program is a folder of its own that exports its descriptor, and one
// line in programs/list.txt; from then on it has scripted runs, snapshots, end-to-end tests,
// the page and `scatter2d --program` like the others.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screen/shell/program.h"

namespace programs {

// The name of the program that runs when none is named: the list's first.
const char* DefaultProgram();

// Every program, the default first.
std::span<const shell::Program* const> Programs();

// The program of that name; nullptr when there is none.
const shell::Program* FindProgram(std::string_view name);

// The names, joined by ", " (for messages and help).
const std::string& ProgramNames();

// "no program 'NAME' (there are: scattering, ...)", NAME escaped: the one message for a name
// that is not in the list.
std::string UnknownProgram(std::string_view name);

// Every data file the programs declare, each option once, in the list's order: every host
// knows each of them as an option, so that asking a program for another's is refused by name.
std::span<const shell::DataFile* const> DataFiles();

// The program's data file of that option; nullptr where it has none.
const shell::DataFile* DataFileOf(const shell::Program& program, std::string_view option);

// Why the program cannot write the data file of that option ("--data writes the measurements
// of ...; NAME has none", after the program whose file it is), or "" when it can.
std::string DataRefusal(const shell::Program& program, std::string_view option);

// Every module back to its initial values: the graphics library, the machine services, the
// screen library and every program of the list.
void ResetAll();

}  // namespace programs
