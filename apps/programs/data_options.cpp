// DESCRIPTION: the programs' data files as options, from their descriptors.
#include "programs/data_options.h"

#include <cctype>

#include "programs/programs.h"

namespace programs {
namespace {

using command_line::Troff;

// The window's words on every data file it writes.
constexpr const char* kWindowWrites =
    "The rows go to a temporary file beside the name as the program runs, and the file is put\n"
    "at its name when the program ends, on every ending it sees: Esc, QUIT, closing the\n"
    "window, SIGINT, SIGTERM, SIGHUP and a lost X connection.\n"
    "It is never left half written, and work cut short by the end is not in it.\n"
    "When the file can no longer be written (a full disk, its folder removed), the window's\n"
    "title and standard error say so at once, and the program goes on.\n"
    "A name is refused before any window opens when it is no regular file, or a file whose\n"
    "mode forbids you to write it, as the shell's\n"
    ".B >\n"
    "refuses it.\n";

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A CSV header in troff that may break after each comma (\: a break point of no width), so
// that a long one fits the page's line; it stands unadjusted, with a line of its own at its end
// (a line of commas alone cannot be adjusted).
std::string BreakableAfterCommas(const std::string& troff) {
  std::string text;
  for (const char c : troff) text += c == ',' ? std::string(",\\:") : std::string(1, c);
  return text;
}

std::string Header(const shell::DataFile& file) {
  std::string header = file.header;
  while (!header.empty() && header.back() == '\n') header.pop_back();
  return header;
}

// "the 2D Scattering Program's (the default)": the programs whose data file it is.
std::string Owners(const shell::DataFile& file) {
  std::string text;
  const auto list = Programs();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (DataFileOf(*list[i], file.option) == nullptr) continue;
    if (!text.empty()) text += " or ";
    text += i == 0 ? ".B \\-\\-program " + Troff(list[i]->name) + "\n(the default)"
                   : ".B \\-\\-program " + Troff(list[i]->name);
    text += "\n";
  }
  return "With\n" + text + "only.\n";
}

std::string Manual(const shell::DataFile& file, bool window) {
  std::string text = Troff(Capitalised(file.help)) +
                     " to\n.I FILE.csv\nas CSV, its first line\n.na\n.BR " +
                     BreakableAfterCommas(Troff(Header(file))) + " ;\n.br\n.ad\n";
  if (*file.manual != '\0') text += std::string(file.manual) + "\n";
  return text + (window ? kWindowWrites : Owners(file));
}

}  // namespace

void AddDataOptions(std::vector<command_line::Option>& options, const shell::Program* program,
                    std::map<std::string, std::string>& paths) {
  for (const shell::DataFile* file : DataFiles()) {
    const std::string name = file->option;
    options.push_back(
        {.name = name,
         .value = "FILE",
         .help = std::string(file->help) + " to FILE as CSV:\n" + Header(*file),
         .manual = Manual(*file, program != nullptr),
         .manualValue = "FILE.csv",
         // Whether the program writes it is known once the command line is read.
         .take = [&paths, name](const std::string& value) -> std::string {
           if (value.empty()) return "--" + name + " takes a file name";
           paths[name] = value;
           return {};
         },
         .once = true,
         .listed = program == nullptr || DataFileOf(*program, file->option) != nullptr});
  }
}

}  // namespace programs
