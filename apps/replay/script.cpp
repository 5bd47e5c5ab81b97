// DESCRIPTION: the replay tool's scripts: read from a file, parsed line by line through a table
// of commands into the set-up and the steps, every malformed line refused with its number.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/file_writer.h"
#include "platform/graph.h"
#include "platform/key_names.h"
#include "platform/utf8.h"
#include "replay.h"

namespace replay {
namespace {

// Reads a replay script and turns it into a Script, or into one error with its line number.
// ReadScriptFile fetches the bytes; ParseScript cuts them into lines, checks each line's length
// and characters, splits it into words and hands it to the function that kCommands gives for the
// first word. Those functions share one Parser, which holds the current line and the running
// totals for the limits on a whole script. Each returns false through Fail, and the first false
// ends the parse, so the Script may then be partly filled. The words are views into the script's
// text, which must outlive the parse.
bool ToInt(std::string_view s, int& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The month must be 1 to 12, since it indexes the table; ParseDate tests that before it calls
// this. A century is a leap year only when 400 divides it: February has 28 days in 1900 and 29 in
// 2000.
int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string Number(long long n) { return std::to_string(n); }

}  // namespace

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : platform::EscapedPath(path);
  // With a reason given, the error number is ignored; otherwise the system's text for that number
  // is used. Returning false lets a caller write "return fail(...)".
  auto fail = [&](int errorNumber, const std::string& reason = {}) {
    error = "cannot read " + name + ": " + (reason.empty() ? std::strerror(errorNumber) : reason);
    return false;
  };
  std::FILE* file = stdin;
  if (!standardInput) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail(errno);
    // Opening a folder for reading can succeed and fail only at the first read, so it is refused
    // here with the system's own words for it.
    if (S_ISDIR(info.st_mode)) return fail(EISDIR);
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return fail(errno);
  }
  text.clear();
  char buffer[65536];
  bool tooLarge = false;
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Tested before the append, so the text never grows past the limit. A script of exactly
    // 16,777,216 bytes is accepted, and an endless standard input stops here too.
    if (text.size() + got > kMaxScriptBytes) {
      tooLarge = true;
      break;
    }
    text.append(buffer, got);
  }
  // errno is saved before fclose, which may change it. Standard input is left open, as it was not
  // opened here.
  const int readError = std::ferror(file) ? errno : 0;
  if (!standardInput) std::fclose(file);
  if (tooLarge) return fail(0, "larger than " + Number(kMaxScriptBytes) + " bytes");
  if (readError != 0) return fail(readError);
  return true;
}

// The limit of 60 counts bytes of the input, not of the result: a text of 60 tabs is shown whole
// as 120 characters between the quotes. A cut in the middle of a UTF-8 character does no harm,
// because its bytes are each written as \xHH.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShownBytes = 60;
  std::string shown = "'";
  for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The quote and the backslash are escaped so that the closing quote and the escapes stay
    // unambiguous.
    if (c == '\\' || c == '\'') {
      shown += '\\';
      shown += static_cast<char>(c);
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c >= 32 && c < 127) {
      shown += static_cast<char>(c);
    } else {
      // Room for the backslash, the x, two digits and the terminating NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    }
  }
  shown += "'";
  if (text.size() > kShownBytes) shown += "...";
  return shown;
}

bool ScriptAdapter(std::string_view name, platform::Adapter& adapter) {
  if (name == kNoAdapter) {
    adapter = platform::Adapter::kNone;
    return true;
  }
  // As the platform lists them (lower case): AdapterByName itself takes any case.
  std::string_view names = platform::kAdapterNames;
  for (;;) {
    const std::size_t comma = names.find(", ");
    // Each pass compares one whole name of the list. At the last name comma is npos, and substr(0,
    // npos) takes all that remains, so that name is compared too before the search gives up.
    if (names.substr(0, comma) == name) return platform::AdapterByName(name, adapter);
    if (comma == std::string_view::npos) return false;
    names.remove_prefix(comma + 2);
  }
}

std::string ScriptAdapterNames() {
  return std::string(platform::kAdapterNames) + ", " + kNoAdapter;
}

namespace {

// Why a line cannot be read as text, or "" when it can: commands are plain ASCII; a comment may
// hold any UTF-8 text. No control characters but tabs anywhere.
std::string TextFault(std::string_view line, bool comment) {
  for (std::size_t i = 0; i < line.size();) {
    // Taken as unsigned so that bytes from 128 up are not negative and do not pass for control
    // characters.
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0) return "a NUL byte in " + Shown(line);
    if ((c < 32 && c != '\t') || c == 127) return "a control character in " + Shown(line);
    if (c < 128) {
      ++i;
      continue;
    }
    const std::size_t n = platform::Utf8SequenceAt(line, i);
    if (n == 0) return "invalid UTF-8 in " + Shown(line);
    // The sequence is validated first, so broken bytes in a command are reported as invalid UTF-8
    // and not as text that is merely not ASCII.
    if (!comment) return "a command takes plain ASCII text: " + Shown(line);
    i += n;
  }
  return {};
}

// Runs of spaces and tabs separate words, and blanks at either end give none: "  key  a " yields
// "key" and "a". An empty or blank line yields an empty list.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // After trailing blanks the scan stops at the end with nothing read, and this test keeps an
    // empty word out.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The script being read: its line in hand and the counts the limits of a whole script bound.
struct Parser {
  Script& script;
  ParseError& error;
  int number = 0;                         // of the line in hand, from 1
  std::string_view line{};                // without its line end
  std::vector<std::string_view> words{};  // the command first
  long long inputSteps = 0, typed = 0, idle = 0, snapshots = 0;

  // Needs at least one word, or the unsigned subtraction would wrap; ParseScript skips lines
  // without words before any command is parsed.
  std::size_t Args() const { return words.size() - 1; }

  // Returns false so that a parse function can end with "return p.Fail(...)".
  bool Fail(const std::string& message) {
    error.line = number;
    error.message = message;
    return false;
  }

  // A step, its events (keys, typed characters, mouse steps) counted against their limit.
  bool Add(const Step& step, long long events) {
    // Counts events and not steps: "key a 3" stores one step but adds 3. The total may reach
    // exactly 1,000,000, and the step that would pass it is not stored.
    inputSteps += events;
    if (inputSteps > kMaxInputSteps)
      return Fail("more than " + Number(kMaxInputSteps) + " keys and mouse steps in the script");
    script.steps.push_back(step);
    return true;
  }
};

Step Of(Step::Kind kind) {
  Step step{};
  step.kind = kind;
  return step;
}

// ---- set-up ----

bool ParseAdapter(Parser& p) {
  // The names of the window's adapters as written (in small letters), and none.
  platform::Adapter adapter = platform::Adapter::kNone;
  // A wrong number of arguments becomes an empty name, so that one message covers it and an
  // unknown adapter alike.
  const std::string_view name = p.Args() == 1 ? p.words[1] : std::string_view();
  if (!ScriptAdapter(name, adapter))
    return p.Fail(std::string("adapter takes ") + platform::kAdapterNames + " or " + kNoAdapter);
  p.script.adapter = adapter;
  return true;
}

bool ParseMouse(Parser& p) {
  if (p.Args() != 1 || (p.words[1] != "on" && p.words[1] != "off"))
    return p.Fail("mouse takes on or off");
  p.script.mouse = p.words[1] == "on";
  return true;
}

bool ParseDate(Parser& p) {
  int y = 0, m = 0, d = 0;
  const std::string_view date = p.Args() == 1 ? p.words[1] : std::string_view();
  // The fixed length and the two hyphens are tested first, so the substr calls stay within the
  // text; month and day need two digits, as in 2024-02-09. The month's range is tested before
  // DaysInMonth uses it.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !ToInt(date.substr(0, 4), y) ||
      !ToInt(date.substr(5, 2), m) || !ToInt(date.substr(8, 2), d) || y < 1 || m < 1 || m > 12 ||
      d < 1 || d > DaysInMonth(y, m))
    return p.Fail("date takes YYYY-MM-DD, a day of the calendar");
  p.script.date = platform::Date{y, m, d};
  return true;
}

bool ParseEnv(Parser& p) {
  const auto eq = p.Args() == 1 ? p.words[1].find('=') : std::string_view::npos;
  // Only the first '=' splits: "A=b=c" sets A to "b=c", and "A=" sets an empty value. A value
  // cannot hold blanks, since the line is already split into words.
  if (eq == std::string_view::npos || eq == 0) return p.Fail("env takes NAME=VALUE");
  p.script.env.emplace_back(p.words[1].substr(0, eq), p.words[1].substr(eq + 1));
  return true;
}

// ---- input ----

bool ParseKey(Parser& p) {
  Step step{};
  // The name is looked up only when there is one; with none, key stays empty and the test below
  // refuses the line.
  const auto key = p.Args() >= 1 ? platform::keys::KeyNamed(p.words[1]) : std::nullopt;
  if (p.Args() < 1 || p.Args() > 2 || !key)
    return p.Fail("key takes a key name or one printable character, and an optional count");
  step.code = key->code;
  if (p.Args() == 2 &&
      (!ToInt(p.words[2], step.count) || step.count < 1 || step.count > kMaxKeyCount))
    return p.Fail("key count must be 1 to " + Number(kMaxKeyCount) + ", not " + Shown(p.words[2]));
  step.kind = key->extended ? Step::kExtendedKey : Step::kKey;
  return p.Add(step, step.count);  // one step, however many times the key comes
}

bool ParseType(Parser& p) {
  // The characters after the single space that follows the word, blanks included.
  const std::size_t start = p.line.find("type") + 4;
  if (start >= p.line.size() || p.line[start] != ' ' || start + 1 >= p.line.size())
    return p.Fail("type takes a text");
  const std::string_view text = p.line.substr(start + 1);
  // Stricter than TextFault, which lets tabs through: a tab in the text is refused here.
  if (std::any_of(text.begin(), text.end(), [](char c) { return c < 32 || c > 126; }))
    return p.Fail("type takes printable characters only: " + Shown(text));
  p.typed += static_cast<long long>(text.size());
  // A separate and lower limit than the one in Add, which counts these same characters again as
  // events.
  if (p.typed > kMaxTypedCharacters)
    return p.Fail("more than " + Number(kMaxTypedCharacters) + " typed characters in the script");
  Step step = Of(Step::kText);
  step.text = std::string(text);
  return p.Add(step, static_cast<long long>(text.size()));
}

bool ParseCode(Parser& p) {
  int n = 0, m = 0;
  if (p.Args() < 1 || p.Args() > 2 || !ToInt(p.words[1], n) || n < 0 || n > 255)
    return p.Fail("code takes a character code 0-255 and, after 0, a scan code");
  // A second number makes an extended key and is allowed only after 0: "code 0 59" gives scan code
  // 59, "code 65" gives character 65, and "code 65 59" is refused. "code 0" alone is the plain
  // character code 0.
  if (p.Args() == 2 && (n != 0 || !ToInt(p.words[2], m) || m < 0 || m > 255))
    return p.Fail("code N M needs N = 0 and a scan code 0-255");
  Step step = Of(p.Args() == 2 ? Step::kExtendedKey : Step::kKey);
  step.code = p.Args() == 2 ? m : n;
  return p.Add(step, 1);
}

bool ParseMove(Parser& p) {
  Step step = Of(Step::kMove);
  // ToInt needs the whole word to be a number, so "10px" and "+5" are refused. Negative values are
  // allowed down to the limit.
  if (p.Args() != 2 || !ToInt(p.words[1], step.x) || !ToInt(p.words[2], step.y) ||
      step.x < kMinCoordinate || step.x > kMaxCoordinate || step.y < kMinCoordinate ||
      step.y > kMaxCoordinate)
    return p.Fail(std::string(p.words[0]) + " takes X Y in whole-screen pixels, " +
                  Number(kMinCoordinate) + " to " + Number(kMaxCoordinate));
  return p.Add(step, 1);
}

bool ParseClick(Parser& p) {
  // One click line becomes three steps and three events: a move, a press and a release. The chain
  // stops at the first that fails, so the error reported is that one's.
  return ParseMove(p) && p.Add(Of(Step::kPress), 1) && p.Add(Of(Step::kRelease), 1);
}

bool ParseButton(Parser& p) {
  if (p.Args() != 0) return p.Fail(std::string(p.words[0]) + " takes nothing");
  // One function serves both commands, and the word itself decides which step is made.
  return p.Add(Of(p.words[0] == "press" ? Step::kPress : Step::kRelease), 1);
}

bool ParseIdle(Parser& p) {
  Step step = Of(Step::kIdle);
  if (p.Args() != 1 || !ToInt(p.words[1], step.count) || step.count < 0 ||
      step.count > kMaxIdlePasses)
    return p.Fail("idle takes a number of polling passes, 0 to " + Number(kMaxIdlePasses));
  // The limit on one line is tested first and the sum is a long long, so the addition cannot
  // overflow. Ten lines of 1,000,000 passes are accepted, and one pass more is refused.
  p.idle += step.count;
  if (p.idle > kMaxIdlePasses)
    return p.Fail("more than " + Number(kMaxIdlePasses) + " idle passes in the script");
  p.script.steps.push_back(step);  // no input: passes of waiting
  return true;
}

bool ParseSnap(Parser& p) {
  if (p.Args() != 1) return p.Fail("snap takes one file name");
  if (++p.snapshots > kMaxSnapshots)
    return p.Fail("more than " + Number(kMaxSnapshots) + " snapshots in the script");
  Step step = Of(Step::kSnap);
  // One word of the line, so a snapshot's name cannot hold blanks.
  step.file = std::string(p.words[1]);
  p.script.steps.push_back(step);
  return true;
}

struct Command {
  std::string_view name;
  bool setUp;  // only before every line of input and observation
  bool (*parse)(Parser&);
};

constexpr Command kCommands[] = {
    {"adapter", true, ParseAdapter}, {"mouse", true, ParseMouse},     {"date", true, ParseDate},
    {"env", true, ParseEnv},         {"key", false, ParseKey},        {"type", false, ParseType},
    {"code", false, ParseCode},      {"move", false, ParseMove},      {"click", false, ParseClick},
    {"press", false, ParseButton},   {"release", false, ParseButton}, {"idle", false, ParseIdle},
    {"snap", false, ParseSnap},
};

// The match is exact, capitals included: "Key" is an unknown command.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace

bool ParseScript(const std::string& text, Script& script, ParseError& error) {
  // Clears whatever the caller's Script held, so a second parse into the same object does not add
  // to the first.
  script = Script{};
  Parser p{script, error};
  if (text.size() > kMaxScriptBytes)
    return p.Fail("the script is larger than " + Number(kMaxScriptBytes) + " bytes");
  bool inputSeen = false;
  long long lines = 0;  // of input and observation
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its line end. The position then passes the end of the text and the
    // loop stops; a script that does end in a newline gets no extra empty line.
    if (end == std::string::npos) end = text.size();
    p.line = std::string_view(text.data() + at, end - at);
    at = end + 1;
    ++p.number;
    // A line end written as CR LF is a line end: the CR is not part of the line's length.
    if (!p.line.empty() && p.line.back() == '\r') p.line.remove_suffix(1);
    if (p.line.size() > kMaxLineBytes)
      return p.Fail("a line longer than " + Number(kMaxLineBytes) + " bytes: " + Shown(p.line));
    // Tested before the character check, which would only say that a command takes plain ASCII.
    if (p.number == 1 && p.line.substr(0, 3) == "\xEF\xBB\xBF")
      return p.Fail("a byte-order mark before " + Shown(p.line.substr(3)) +
                    ": save the script as plain text");
    p.words = Words(p.line);
    const bool comment = !p.words.empty() && p.words[0][0] == '#';
    // Runs before comments are skipped, so a control character or broken UTF-8 is refused in a
    // comment too.
    if (std::string fault = TextFault(p.line, comment); !fault.empty()) return p.Fail(fault);
    if (p.words.empty() || comment) continue;

    const Command* command = FindCommand(p.words[0]);
    if (command != nullptr && command->setUp) {
      // Blank lines, comments and other set-up lines do not close the set-up; the first line of
      // input or observation does.
      if (inputSeen)
        return p.Fail("'" + std::string(p.words[0]) + "' is a set-up command and must come first");
    } else {
      inputSeen = true;
      // Every line of input or observation takes memory, whatever its count (idle 0, snap too).
      if (++lines > kMaxInputLines)
        return p.Fail("more than " + Number(kMaxInputLines) + " lines of input in the script");
      if (command == nullptr) return p.Fail("unknown command " + Shown(p.words[0]));
    }
    // The function has already filled in the error when it returns false.
    if (!command->parse(p)) return false;
  }
  return true;
}

}  // namespace replay
