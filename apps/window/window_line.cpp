// DESCRIPTION: the window executables' one table of options, and its --help.
#include "window/window_line.h"

#include <cctype>

#include "platform/file_writer.h"
#include "programs/data_options.h"
#include "programs/programs.h"

namespace window {
namespace {

using command_line::Option;

// Manual page source, where a line starting with a dot is a macro and \(mu prints a multiplication
// sign. The newlines matter: a macro must start its own line, and .BR alternates bold and roman
// between its arguments, so the quoted spaces are part of the text.
constexpr const char* kAdapterManual =
    "Show the program as it looked on another graphics adapter:\n"
    ".BR vga \" (640\\(mu480, the default), \" ega \" (640\\(mu350), \" ega64 \", \" cga "
    "\" (640\\(mu200), \"\n"
    ".BR mcga \" or \" herc \" (Hercules, 720\\(mu348).\"\n"
    "The same choice as the environment variable\n"
    ".BR SCATTER2D_ADAPTER ;\n"
    "the option wins.\n";

// Also manual page source: each .I, .B or .IR line sets one name in its font, and the plain lines
// between them are joined into running text. The backslash before the hyphen keeps it a literal
// minus in the file name.
constexpr const char* kShotsManual =
    "Save the pictures taken with PrintScreen in the folder\n"
    ".I DIR\n"
    "instead of the Pictures folder (the\n"
    ".B XDG_PICTURES_DIR\n"
    "of\n"
    ".IR ~/.config/user\\-dirs.dirs ,\n"
    "else\n"
    ".I ~/Pictures\n"
    "where there is one, else the home folder).\n"
    "A folder that is not there, or that cannot be written, is refused before any window\n"
    "opens, with the reason.\n";

// "--program NAME" names the programs of the list, each with its title.
std::string ProgramManual(const shell::Program& own) {
  std::string text = "Run another program of the same screen library in the window instead:\n";
  const auto list = programs::Programs();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const shell::Program& program = *list[i];
    // Each entry is a bold name, then its title and marks in brackets. The first program, when it
    // is also `own`, gives "(TITLE, this program, the default)," and the last entry ends with a
    // full stop instead of a comma. Names and titles go through Troff because they are put into
    // manual source. `own` is recognised by address, so it must be the very object in the list,
    // not a copy.
    text += ".B " + command_line::Troff(program.name) + "\n(" +
            command_line::Troff(shell::TitleOf(program)) +
            (&program == &own ? ", this program" : "") + (i == 0 ? ", the default" : "") + ")" +
            (i + 1 < list.size() ? ",\n" : ".\n");
  }
  return text +
         "The window's options go with it, before or after\n"
         ".BR \\-\\-program ;\n"
         "the data files it writes are its own.\n"
         "A name that is not a program is refused with the names there are, status 2.\n";
}

}  // namespace

// `program` shapes the help texts, while the handlers write to `line` whichever program is given.
// `line` must outlive the table, since the handlers hold a reference to it. `command.own` may be
// null only if the command offers no other programs, because ProgramManual dereferences it.
command_line::Table WindowTable(const Command& command, const shell::Program& program,
                                WindowLine& line) {
  const bool own = &program == command.own;
  command_line::Table table;
  table.command = command.name;
  if (!own) table.before = std::string("--program ") + program.name;
  // An empty `about` falls back to the title, as in "TITLE in a window."; the pointer itself must
  // not be null, as its first character is read.
  table.about = program.about[0] != '\0' ? program.about
                                         : std::string(shell::TitleOf(program)) + " in a window.\n";
  table.notes =
      "In the window: PrintScreen saves the screen as scatter2d-YYYYMMDD-HHMMSS.png;\n"
      "Alt+Enter toggles full screen; closing the window ends the program.\n";

  std::vector<Option>& options = table.options;
  options.push_back({.name = "adapter",
                     .value = "NAME",
                     .help = std::string("look as on another graphics adapter: ") +
                             platform::kAdapterNames +
                             "\n(as SCATTER2D_ADAPTER does; the option wins)",
                     .manual = kAdapterManual,
                     .take = [&line](const std::string& value) -> std::string {
                       // Looked up into a local first, so that `line.adapter` stays empty unless a
                       // known name was given. Empty means that the option made no choice.
                       platform::Adapter adapter{};
                       if (!platform::AdapterByName(value, adapter))
                         return std::string("--adapter takes ") + platform::kAdapterNames +
                                ", not '" + platform::Escaped(value) + "'";
                       line.adapter = adapter;
                       return {};
                     }});
  options.push_back({.name = "fullscreen",
                     .help = "start in full screen (Alt+Enter switches back)",
                     .manual = "Start in full screen; Alt+Enter switches between full screen "
                               "and the window.\n",
                     .take = [&line](const std::string&) -> std::string {
                       line.fullScreen = true;
                       return {};
                     }});
  programs::AddDataOptions(options, &program, line.dataPaths);
  options.push_back({.name = "shots",
                     .value = "DIR",
                     .help = "PrintScreen saves its pictures in DIR (default: the Pictures "
                             "folder)",
                     .manual = kShotsManual,
                     // That it is a folder that can be written is the window's to check.
                     .take = [&line](const std::string& value) -> std::string {
                       // An empty folder has to be refused here, because an empty `shotsFolder`
                       // already stands for the Pictures folder and the option would be silently
                       // ignored.
                       if (value.empty()) return "--shots: no folder ''";
                       line.shotsFolder = value;
                       return {};
                     },
                     .once = true});
  // Other commands do not get this option in their table at all. The handler copies `names` rather
  // than referring to it, since the local string is gone by the time the returned table is parsed.
  if (command.offersPrograms) {
    const std::string names = programs::ProgramNames();
    options.push_back({.name = "program",
                       .value = "NAME",
                       .help = "run another program in the window: " + names,
                       .manual = ProgramManual(*command.own),
                       .take = [&line, names](const std::string& value) -> std::string {
                         if (value.empty()) return "--program takes one of " + names;
                         const shell::Program* chosen = programs::FindProgram(value);
                         if (chosen == nullptr) return programs::UnknownProgram(value);
                         line.program = chosen;
                         return {};
                       },
                       .listed = own,
                       .missing = "--program takes one of " + names});
  }
  command_line::AddHelpAndVersion(
      options, [&line] { line.action = WindowLine::Action::kHelp; },
      [&line] { line.action = WindowLine::Action::kVersion; });
  return table;
}

WindowLine ReadWindowLine(const Command& command, int argc, char* const argv[]) {
  WindowLine line;
  // Set before the parse, so that the --program handler can replace it and a line without that
  // option keeps the command's own program.
  line.program = command.own;
  // --program changes only what --help lists, never what the options mean: one table.
  const command_line::Parsed parsed =
      command_line::Parse(WindowTable(command, *command.own, line), argc, argv);
  const auto refuse = [&line](std::string error) {
    line.action = WindowLine::Action::kError;
    line.error = std::move(error);
    return line;
  };
  if (!parsed.error.empty()) return refuse(parsed.error);
  // The action is already set, and `program` holds any choice made before --help, so the caller
  // can show the help of that program. Operands and data files are not checked in this case.
  if (parsed.ended != nullptr) return line;
  if (!parsed.operands.empty())
    return refuse("unexpected argument '" + platform::Escaped(parsed.operands.front()) + "'");
  // Done after the whole line is read, because --program may follow a data option: in "--data FILE
  // --program NAME" the file must be judged against NAME, not the command's own program. The map
  // is ordered by option name, so when several are refused the first in that order is reported,
  // not the first typed.
  for (const auto& [option, path] : line.dataPaths) {
    if (std::string refusal = programs::DataRefusal(*line.program, option); !refusal.empty())
      return refuse(refusal);
  }
  return line;
}

// Unlike ReadWindowLine, which builds the table for the command's own program, this passes on the
// given one, so the text describes the program that would run.
std::string WindowUsage(const Command& command, const shell::Program& program) {
  WindowLine unused;
  return command_line::Usage(WindowTable(command, program, unused));
}

}  // namespace window
