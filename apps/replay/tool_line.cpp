// DESCRIPTION: the replay tool's one table of options, and its --help.
#include "tool_line.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/file_writer.h"
#include "programs/data_options.h"
#include "programs/programs.h"

namespace replay {
namespace {

using command_line::Option;

// The smallest limit on a run's data files: room for any file's header and a row or two.
constexpr long long kMinMaxOutput = 1024;

}  // namespace

// Reads a whole number, then at most one suffix letter that becomes a left shift: "2G" gives 2 <<
// 30 = 2147483648. Only capital letters count, so "2g" is refused, as are an empty text and a bare
// "K". `bytes` is written only on success, so a caller's value survives a refusal.
bool ParseSize(std::string_view text, long long& bytes) {
  long long number = 0;
  const char* end = text.data() + text.size();
  // from_chars works between two pointers, so the view needs no terminating zero. It takes no
  // leading space or plus sign, but it does take a minus, which is why negative numbers are tested
  // for separately.
  const auto [rest, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || number < 0) return false;
  int shift = 0;
  if (rest != end) {
    // Exactly one character may follow the digits: "1KB" stops here.
    if (rest + 1 != end) return false;
    switch (*rest) {
      case 'K':
        shift = 10;
        break;
      case 'M':
        shift = 20;
        break;
      case 'G':
        shift = 30;
        break;
      case 'T':
        shift = 40;
        break;
      default:
        return false;
    }
  }
  // Tested before shifting, because the shifted value could overflow. With T the bound is max >>
  // 40 = 8388607, so "8388607T" passes and "8388608T" is refused; without a suffix the bound is
  // the full range.
  if (number > (std::numeric_limits<long long>::max() >> shift)) return false;
  bytes = number << shift;
  return true;
}

// The handlers keep a reference to `line`, so it must outlive the table and any parse made with
// it. A handler returns an empty string to accept a value, or the text of the error, and it stores
// nothing when it refuses.
command_line::Table ToolTable(ToolLine& line) {
  command_line::Table table;
  table.command = "scatter2d-replay";
  table.operands = "SCRIPT";
  table.about =
      "Runs a program headless, driven by SCRIPT (a file, or - for standard input); one line\n"
      "per event on standard output.\n";
  std::vector<Option>& options = table.options;
  const std::string names = programs::ProgramNames();
  options.push_back({.name = "program",
                     .value = "NAME",
                     .help = "the program to run, one of " + names,
                     .manual = "The program to run, one of the list: " +
                               command_line::Troff(names) + " (the first is the default).\n",
                     // The run refuses a name it does not know, once the line is read.
                     .take = [&line](const std::string& value) -> std::string {
                       line.options.program = value;
                       return {};
                     }});
  // Whether the chosen program can write these files is left to ReadToolLine, since --program may
  // come after them on the line.
  programs::AddDataOptions(options, nullptr, line.options.dataPaths);
  options.push_back(
      {.name = "workers",
       .value = "N",
       .help = "integrate the beam on N threads besides the program's own\n"
               "(0 to 256; by default one fewer than the processors, at most 8)",
       .manual = "Do a program's work (a beam, say) on\n.I N\nthreads besides the "
                 "program's own (0 to 256; 0: on its own thread alone). By default one\nfewer "
                 "than the processors the tool may run on, at most eight. The results are the "
                 "same\neither way.\n",
       .take = [&line](const std::string& value) -> std::string {
         char* end = nullptr;
         errno = 0;
         // strtol reports overflow only through errno and never clears it, hence the reset above.
         // An empty value needs its own test: strtol would return 0 with `end` on the terminating
         // zero, and it would pass as a count of 0.
         const long count = std::strtol(value.c_str(), &end, 10);
         if (value.empty() || *end != '\0' || errno != 0 || count < 0 || count > 256)
           return "--workers takes a count from 0 to 256, not '" + platform::Escaped(value) + "'";
         line.options.workers = static_cast<int>(count);
         return {};
       }});
  options.push_back(
      {.name = "snaps",
       .value = "DIR",
       .help = "the script's snapshots go to DIR (default: the current folder)",
       .manual = "The folder the script's snapshots go to, instead of the current folder. A "
                 "script names a\nsnapshot by a plain file name, never a folder: it writes in "
                 "this folder and nowhere else.\nA folder that is not there, or that cannot be "
                 "written, is refused before the script is read.\n",
       .take = [&line](const std::string& value) -> std::string {
         if (value.empty()) return "--snaps: no folder ''";
         line.options.snapDir = value;
         return {};
       },
       .once = true});
  options.push_back(
      {.name = "max-output",
       .value = "SIZE",
       .help = "stop the run when its data files would pass SIZE bytes\n"
               "(K, M, G, T after it: 1024, 1024^2, ...; default 2G)",
       .manual = "Stop the run, with status 2, when its data files would hold more than\n.I "
                 "SIZE\nbytes in all, each keeping the whole units of work (beams, passes) "
                 "completed before; SIZE\nis a number of bytes, or of KiB, MiB, GiB or TiB "
                 "with K, M, G or T after it (at least 1K;\nthe default 2G).\n",
       .take = [&line](const std::string& value) -> std::string {
         long long bytes = 0;
         // The parse comes first, so `bytes` is compared only when it holds a real size. "1K" and
         // "1024" are the smallest values taken; "1023" parses but is refused.
         if (!ParseSize(value, bytes) || bytes < kMinMaxOutput)
           return "--max-output takes a size of 1K or more (bytes, or with K, M, G or T), not '" +
                  platform::Escaped(value) + "'";
         line.options.maxOutput = bytes;
         return {};
       }});
  command_line::AddHelpAndVersion(
      options, [&line] { line.action = ToolLine::Action::kHelp; },
      [&line] { line.action = ToolLine::Action::kVersion; });
  return table;
}

// Checks run from the general to the particular: the parse itself, --help or --version, the
// program, its data files, then the script. The first failure is the one reported, so a wrong
// program name hides a missing script.
ToolLine ReadToolLine(int argc, char* const argv[]) {
  ToolLine line;
  const command_line::Parsed parsed = command_line::Parse(ToolTable(line), argc, argv);
  const auto refuse = [&line](std::string error) {
    line.action = ToolLine::Action::kError;
    line.error = std::move(error);
    return line;
  };
  if (!parsed.error.empty()) return refuse(parsed.error);
  // --help or --version ended the parse, and its handler has already set the action. Returning
  // here lets them work without a script or a valid program.
  if (parsed.ended != nullptr) return line;
  // The program is known before the script is read.
  const shell::Program* program = programs::FindProgram(line.options.program);
  if (program == nullptr) return refuse(programs::UnknownProgram(line.options.program));
  // This needs both the program found above and the complete set of data options, so it cannot be
  // done inside the handlers.
  if (std::string refusal = DataRefusal(*program, line.options); !refusal.empty())
    return refuse(refusal);
  if (parsed.operands.empty()) return refuse("no script given");
  if (parsed.operands.size() > 1)
    return refuse("one script only, not also '" + platform::Escaped(parsed.operands[1]) + "'");
  line.script = parsed.operands.front();
  return line;
}

// The table cannot be built without a line for its handlers to refer to; this one is thrown away
// once the text is made.
std::string ToolUsage() {
  ToolLine unused;
  return command_line::Usage(ToolTable(unused));
}

}  // namespace replay
