// The one way every executable reads its command line: a table of its options, from which the
// parse, --help and the manual page's synopsis and options are all made. Parsed with
// getopt_long (the C library's): --name value or --name=value, and a unique prefix of a name
// for the name (--adap=herc); the options and the other arguments in any order; "--" ends the
// options. Every refusal is one line that shows what was typed with its control bytes escaped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace command_line {

struct Option {
  std::string name{};   // "adapter": --adapter
  std::string value{};  // what it takes, as --help names it ("NAME", "FILE"); "" for a switch
  std::string help{};   // --help's words; each '\n' starts a line under the first
  // The manual page's paragraph for it (troff); "" for the help's words.
  std::string manual{};
  // The value's name in the manual's synopsis and heading ("FILE.csv"); "" for `value`.
  std::string manualValue{};
  // Takes the value ("" for a switch): "" when taken, or the one line that refuses it.
  std::function<std::string(const std::string& value)> take{};
  bool once = false;      // an output: given twice, refused ("--data given twice: ...")
  bool listed = true;     // in --help and the manual page (false: known, so refused by name)
  bool ends = false;      // ends the parse: what follows it is not looked at (--help)
  std::string missing{};  // the line when its value is missing; "" for "option '--x' needs a value"
};

struct Table {
  std::string command;   // "scatter2d": the usage's and the synopsis' command
  std::string before;    // words between the command and [OPTION]... ("--program NAME")
  std::string operands;  // after [OPTION]... ("SCRIPT"); "" for none
  std::string about;     // --help's lines after the usage line, each with its line end
  std::vector<Option> options;
  std::string notes;  // --help's lines after the options, each with its line end
};

struct Parsed {
  std::string error;                  // "" or the one line of the refusal
  const Option* ended = nullptr;      // the option that ended the parse (--help, --version)
  std::vector<std::string> operands;  // the arguments that are no options, in order
};

// The two options every executable ends its table with: --help and --version, each ending the
// parse; `help` and `version` run when given (they note the action chosen).
void AddHelpAndVersion(std::vector<Option>& options, std::function<void()> help,
                       std::function<void()> version);

// Reads the command line (argv[0] the command) through the table, calling each option's take
// in the order given; stops at the first refusal, or at an option that ends the parse. Any
// number of times: every parse starts afresh.
Parsed Parse(const Table& table, int argc, char* const argv[]);

// --help: "usage: COMMAND [OPTION]... OPERANDS", the about lines, the listed options (names
// in a column, help beside them) and the notes.
std::string Usage(const Table& table);

// The manual page's synopsis (the command with its listed options, then a line of the
// options that end the parse) and its options (a .TP paragraph each), in troff.
std::string ManualSynopsis(const Table& table);
std::string ManualOptions(const Table& table);

// Fills a manual page: each line ".\" SYNOPSIS from the option table" and ".\" OPTIONS from
// the option table" of `page` replaced by the table's synopsis or options.
std::string FillManualPage(std::string_view page, const Table& table);

// The line for an option getopt_long refused ('?' or ':' as it returned it), naming the option
// as typed: "unknown option '--x'", "option '--adapter' needs a value", ...
std::string OptionError(int result, int argc, char* const argv[]);

// Text for troff: backslashes doubled, '-' as \-, a leading '.' or '\'' kept from being a request.
std::string Troff(std::string_view text);

}  // namespace command_line
