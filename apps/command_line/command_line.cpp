// DESCRIPTION: the option tables' parse (getopt_long), --help and the manual page's parts.
#include "command_line/command_line.h"

#include <getopt.h>

#include <algorithm>

#include "platform/file_writer.h"

namespace command_line {
namespace {

// Where --help's words begin: after the longest "  --name VALUE" and two blanks, at least at
// the column every executable's help has always had.
constexpr std::size_t kHelpColumn = 23;

// The option as a reader types it, "--adapter NAME", or only "--help" for a switch. HelpColumn
// measures this text and Usage prints it, so the column fits what is shown.
std::string Shown(const Option& option) {
  return "--" + option.name + (option.value.empty() ? "" : " " + option.value);
}

// Two blanks stand before the option and at least two after it. "--adapter NAME" is 14 characters
// and asks for 18, so the column stays at 23; one of 21 characters moves it to 25. Unlisted
// options do not widen it, as Usage does not print them.
std::size_t HelpColumn(const Table& table) {
  std::size_t column = kHelpColumn;
  for (const Option& option : table.options) {
    if (option.listed) column = std::max(column, 2 + Shown(option).size() + 2);
  }
  return column;
}

// The manual's own name for the value wins over the one --help shows. Empty means that neither is
// set, which both manual functions take as a switch.
const std::string& ManualValue(const Option& option) {
  return option.manualValue.empty() ? option.value : option.manualValue;
}

// The help's words as one paragraph: its lines joined.
std::string Joined(std::string_view help) {
  std::string text(help);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// "option '--o' is ambiguous: --output, --out-of-sight" where what was typed (the argument
// getopt_long has just refused) begins more than one name and is none; "" otherwise.
std::string Ambiguity(const Table& table, int argc, char* const argv[]) {
  // The argument refused lies just before optind. This holds only for the array getopt_long itself
  // has reordered, so Parse passes its copy and not the caller's argv. The bounds keep the index
  // inside the array.
  const std::string_view typed = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
  if (typed.rfind("--", 0) != 0 || typed.size() == 2) return {};
  // For "--out=x" the '=' is at 5, so 3 characters are taken: "out". Without a '=' the count is
  // still far beyond the end, and substr stops at the end of the text.
  const std::string_view name = typed.substr(2, typed.find('=') - 2);
  std::string names;
  int count = 0;
  for (const Option& option : table.options) {
    // A full name is never ambiguous, even where it also begins a longer one; the refusal then has
    // another cause, which OptionError words.
    if (option.name == name) return {};
    if (option.name.rfind(name, 0) != 0) continue;
    names += (count++ == 0 ? "--" : ", --") + option.name;
  }
  if (count < 2) return {};
  return "option '--" + platform::Escaped(name) + "' is ambiguous: " + names;
}

}  // namespace

std::string OptionError(int result, int argc, char* const argv[]) {
  // getopt_long has just stepped over the option it refuses.
  const char* typed = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
  std::string name = platform::Escaped(typed);  // shown as typed, its control bytes escaped
  if (name.rfind("--", 0) == 0) {
    const auto equals = name.find('=');
    // A value given to an option that takes none: glibc's getopt_long says '?' with optopt
    // set, BSD's (mingw-w64's, on Windows) says ':'.
    if (equals != std::string::npos && (optopt != 0 || result == ':'))
      return "option '" + name.substr(0, equals) + "' takes no value";
    if (result == ':') return "option '" + name + "' needs a value";
    return "unknown option '" + name.substr(0, equals) + "'";
  }
  // Only printable ASCII (33 to 126) is put into the message; another byte is shown as "?", so no
  // control byte reaches the terminal through the letter.
  const std::string letter = optopt > 32 && optopt < 127 ? std::string(1, char(optopt)) : "?";
  if (result == ':') return "option '-" + letter + "' needs a value";
  return "unknown option '-" + letter + "'";
}

Parsed Parse(const Table& table, int argc, char* const argv[]) {
  const int count = static_cast<int>(table.options.size());
  std::vector<option> longs;
  for (int i = 0; i < count; ++i) {
    const Option& entry = table.options[static_cast<std::size_t>(i)];
    // Each option gets its place in the table plus 1 as its code, so the first returns 1. Since
    // the codes all differ, a prefix that fits two names is refused and not settled by
    // getopt_long. The entry borrows the name's characters, so the table must stay unchanged
    // during the scan.
    longs.push_back({entry.name.c_str(), entry.value.empty() ? no_argument : required_argument,
                     nullptr, i + 1});
  }
  // getopt_long finds the end of the list by this entry of zeros.
  longs.push_back({nullptr, 0, nullptr, 0});
  // getopt_long moves the arguments that are no options to the end: a copy of its own.
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  std::vector<std::string> given(table.options.size());
  // Kept apart from the values, because a value given may itself be empty.
  std::vector<bool> seen(table.options.size(), false);

  Parsed parsed;
  optind = 0;  // a fresh scan (GNU), so that the parse can run more than once
  opterr = 0;  // the one line of our own instead of getopt's
  int code = 0;
  // The leading ':' makes a missing value come back as ':' and not as '?'. No letters follow it,
  // so short options such as "-x" are refused.
  while ((code = getopt_long(argc, args.data(), ":", longs.data(), nullptr)) != -1) {
    // Codes outside the table are refusals. ':' is 58 and '?' is 63, so this test tells them from
    // options only while a table has fewer than 58 entries.
    if (code < 1 || code > count) {
      // When a value is missing, optopt holds the code of the option concerned, which leads back
      // to its table entry and its own wording, if it has one.
      const bool known = optopt >= 1 && optopt <= count;
      const Option* missing =
          known ? &table.options[static_cast<std::size_t>(optopt - 1)] : nullptr;
      if (code == ':' && missing != nullptr && !missing->missing.empty()) {
        parsed.error = missing->missing;
      } else {
        // Ambiguity is asked first, since getopt_long returns '?' both for an ambiguous prefix and
        // for an unknown name.
        parsed.error = Ambiguity(table, argc, args.data());
        if (parsed.error.empty()) parsed.error = OptionError(code, argc, args.data());
      }
      return parsed;
    }
    const std::size_t index = static_cast<std::size_t>(code - 1);
    const Option& entry = table.options[index];
    // optarg is null for a switch, and a std::string must not be made from a null pointer.
    const std::string value = optarg != nullptr && !entry.value.empty() ? optarg : "";
    // Checked before take, so the second value never reaches the option. "--data a.csv --data
    // b.csv" gives "--data given twice: 'a.csv' and 'b.csv'". Without `once`, take is called again
    // with each value.
    if (entry.once && seen[index]) {
      parsed.error = "--" + entry.name + " given twice: '" + platform::Escaped(given[index]) +
                     "' and '" + platform::Escaped(value) + "'";
      return parsed;
    }
    seen[index] = true;
    given[index] = value;
    // An option without a take is accepted as it is; calling an empty std::function would throw.
    if (entry.take) {
      parsed.error = entry.take(value);
      if (!parsed.error.empty()) return parsed;
    }
    if (entry.ends) {
      // This points into the table's vector, so the table must outlive the result and its options
      // must not be moved meanwhile. Operands stay empty on this path, as on a refusal.
      parsed.ended = &entry;
      return parsed;
    }
  }
  // The scan has moved the operands behind the options, in their own order, and left optind at the
  // first.
  for (int i = optind; i < argc; ++i)
    parsed.operands.emplace_back(args[static_cast<std::size_t>(i)]);
  return parsed;
}

std::string Usage(const Table& table) {
  std::string text = "usage: " + table.command;
  if (!table.before.empty()) text += " " + table.before;
  text += " [OPTION]...";
  if (!table.operands.empty()) text += " " + table.operands;
  text += "\n" + table.about;
  const std::size_t column = HelpColumn(table);
  for (const Option& option : table.options) {
    if (!option.listed) continue;
    std::string line = "  " + Shown(option);
    // Pads and never cuts, because HelpColumn left room for every listed option.
    line.resize(column, ' ');
    std::string_view help = option.help;
    // One turn for each line of the help. The first stands beside the option, and the later ones
    // follow as many blanks as the column is wide. An empty help still prints its option.
    for (;;) {
      const std::size_t end = help.find('\n');
      line += help.substr(0, end);
      text += line + "\n";
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      line = std::string(column, ' ');
    }
  }
  return text + table.notes;
}

std::string Troff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // "\&" has no width but stops troff from reading the line as a request. Only the first character
  // of the text is looked at, so a text of several lines must be joined before it comes here.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string ManualSynopsis(const Table& table) {
  std::string text = ".B " + Troff(table.command) + "\n";
  if (!table.before.empty()) text += ".B " + Troff(table.before) + "\n";
  std::string ending;
  for (const Option& option : table.options) {
    if (!option.listed) continue;
    if (option.ends) {
      // .BR sets its arguments in bold and roman by turns, so the quoted " | " between two names
      // comes out roman: --help | --version.
      ending += (ending.empty() ? "" : " \" | \" ") + ("\\-\\-" + Troff(option.name));
      continue;
    }
    if (ManualValue(option).empty()) {
      text += ".RB [ \\-\\-" + Troff(option.name) + " ]\n";
    } else {
      text += ".RB [ \\-\\-" + Troff(option.name) + "\n.IR " + Troff(ManualValue(option)) + " ]\n";
    }
  }
  if (!table.operands.empty()) text += ".I " + Troff(table.operands) + "\n";
  if (!ending.empty()) text += ".br\n.B " + Troff(table.command) + "\n.BR " + ending + "\n";
  return text;
}

std::string ManualOptions(const Table& table) {
  std::string text;
  for (const Option& option : table.options) {
    if (!option.listed) continue;
    text += ".TP\n";
    if (ManualValue(option).empty()) {
      text += ".B \\-\\-" + Troff(option.name) + "\n";
    } else {
      // .BI joins its arguments without a blank, so the one between name and value stands inside
      // the quotes.
      text += ".BI \\-\\-" + Troff(option.name) + " \" " + Troff(ManualValue(option)) + "\"\n";
    }
    // The manual's words are troff already and go in as they are; the help's words are plain text
    // and must be escaped.
    std::string paragraph = option.manual.empty() ? Troff(Joined(option.help)) : option.manual;
    // The next .TP counts as a request only at the start of a line.
    if (!paragraph.empty() && paragraph.back() != '\n') paragraph += '\n';
    text += paragraph;
  }
  return text;
}

std::string FillManualPage(std::string_view page, const Table& table) {
  std::string text;
  while (!page.empty()) {
    const std::size_t end = page.find('\n');
    const std::string_view line = page.substr(0, end);
    // The whole line must match; a trailing blank would leave the marker in the page as ordinary
    // text.
    if (line == ".\\\" SYNOPSIS from the option table") {
      text += ManualSynopsis(table);
    } else if (line == ".\\\" OPTIONS from the option table") {
      text += ManualOptions(table);
    } else {
      // The last line gets a line end even where the page had none.
      text += std::string(line) + "\n";
    }
    if (end == std::string_view::npos) break;
    page.remove_prefix(end + 1);
  }
  return text;
}

void AddHelpAndVersion(std::vector<Option>& options, std::function<void()> help,
                       std::function<void()> version) {
  // The action returns "", which Parse reads as taken, and so goes on to `ends`. Were it to return
  // text, the parse would stop as a refusal.
  options.push_back({.name = "help",
                     .help = "show this help and end",
                     .manual = "Show the usage and end.\n",
                     .take = [help](const std::string&) -> std::string {
                       help();
                       return {};
                     },
                     .ends = true});
  options.push_back({.name = "version",
                     .help = "show the version, the arithmetic and the adapters, and end",
                     .manual = "Show the version, the arithmetic in use and the adapters, and "
                               "end.\n",
                     .take = [version](const std::string&) -> std::string {
                       version();
                       return {};
                     },
                     .ends = true});
}

}  // namespace command_line
