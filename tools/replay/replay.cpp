// DESCRIPTION: parses replay scripts and runs the program on the headless backend with them.
#include "replay.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>

#include "platform/backend.h"
#include "platform/file_writer.h"
#include "platform/png.h"
#include "platform/utf8.h"
#include "programs/programs.h"
#include "template_warnings.h"

namespace replay {
namespace {

// The whole string must be a number: "12x" fails because ptr stops before the end, and an empty
// string, a leading blank or a plus sign fails in from_chars. A minus sign is accepted, so callers
// check the range themselves. A value too large for int fails too.
bool ToInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, and a plain char may be negative for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The month must be 1 to 12, since it indexes the table; ParseScript tests that first. Century
// years are leap only when divisible by 400: February has 29 days in 2000 and 28 in 1900.
int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// False means that the step is not input: a snapshot, which Run queues as an action of its own.
// The narrowing to 8 bits loses nothing for parsed scripts, as ParseScript admits only codes from
// 0 to 255.
bool QueueInput(const Step& step, platform::HeadlessBackend& backend) {
  switch (step.kind) {
    case Step::kKey:
      backend.QueueKey(static_cast<std::uint8_t>(step.code), step.count);
      return true;
    case Step::kExtendedKey:
      backend.QueueExtendedKey(static_cast<std::uint8_t>(step.code), step.count);
      return true;
    case Step::kText:
      backend.QueueText(step.text);
      return true;
    case Step::kMove:
      backend.QueueMove(step.x, step.y);
      return true;
    case Step::kPress:
      backend.QueuePress();
      return true;
    case Step::kRelease:
      backend.QueueRelease();
      return true;
    case Step::kIdle:
      backend.QueueIdle(step.count);
      return true;
    case Step::kSnap:
      return false;
  }
  return false;
}

// Sets extended and code only when it returns true. A single character stands for itself with its
// case kept, so "a" is 97 and "A" is 65; longer names are matched in any case. For extended keys
// the code is a scan code: "up" gives 72, whereas the character "H" gives 72 as an ordinary key.
bool KeyByName(const std::string& name, bool& extended, int& code) {
  static const std::map<std::string, int> ordinary = {
      {"enter", 13}, {"esc", 27}, {"tab", 9}, {"backspace", 8}, {"space", 32}};
  static const std::map<std::string, int> scan = {
      {"f1", 59},   {"f2", 60},   {"f3", 61},   {"f4", 62},    {"f5", 63},   {"f6", 64},
      {"f7", 65},   {"f8", 66},   {"f9", 67},   {"f10", 68},   {"f11", 133}, {"f12", 134},
      {"up", 72},   {"down", 80}, {"left", 75}, {"right", 77}, {"home", 71}, {"end", 79},
      {"pgup", 73}, {"pgdn", 81}, {"ins", 82},  {"del", 83}};
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    // Blanks separate words in a script, so the space key cannot be written as itself and is
    // reached by the name "space".
    if (c < 33 || c > 126) return false;
    extended = false;
    code = c;
    return true;
  }
  std::string lower = Lower(name);
  if (auto it = ordinary.find(lower); it != ordinary.end()) {
    extended = false;
    code = it->second;
    return true;
  }
  if (auto it = scan.find(lower); it != scan.end()) {
    extended = true;
    code = it->second;
    return true;
  }
  return false;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : platform::Escaped(path);
  // A reason given in words takes the place of the system's text for the error number; the
  // over-long script uses this, having no errno of its own.
  auto fail = [&](int errorNumber, const std::string& reason = {}) {
    error = "cannot read " + name + ": " + (reason.empty() ? std::strerror(errorNumber) : reason);
    return false;
  };
  std::FILE* file = stdin;
  if (!standardInput) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail(errno);
    // Checked before opening because fopen may succeed on a directory when reading, leaving the
    // failure to appear only at the first read.
    if (S_ISDIR(info.st_mode)) return fail(EISDIR);
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return fail(errno);
  }
  text.clear();
  char buffer[65536];
  bool tooLarge = false;
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Tested before appending, so text never grows past the limit even when the input is endless,
    // such as a pipe. A script of exactly the limit is accepted.
    if (text.size() + got > kMaxScriptBytes) {
      tooLarge = true;
      break;
    }
    text.append(buffer, got);
  }
  // The error number is saved before fclose, which may change errno. Standard input is left open,
  // as it was not opened here.
  const int readError = std::ferror(file) ? errno : 0;
  if (!standardInput) std::fclose(file);
  if (tooLarge) return fail(0, "larger than " + std::to_string(kMaxScriptBytes) + " bytes");
  if (readError != 0) return fail(readError);
  return true;
}

// Makes a piece of script fit for a one-line message: quotes and backslashes are escaped and other
// bytes outside printable ASCII appear in hexadecimal, so byte 7 becomes \x07. The limit counts
// bytes of the input, not of the result, where one byte can take four characters. The dots follow
// the closing quote, so they cannot be taken for part of the text.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShownBytes = 60;
  std::string shown = "'";
  for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '\'') {
      shown += '\\';
      shown += static_cast<char>(c);
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c >= 32 && c < 127) {
      shown += static_cast<char>(c);
    } else {
      // Four characters, as in \xc3, and the terminating NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    }
  }
  shown += "'";
  if (text.size() > kShownBytes) shown += "...";
  return shown;
}

namespace {

// Why a line cannot be read as text, or "" when it can: commands are plain ASCII; a comment may
// hold any UTF-8 text. No control characters but tabs anywhere.
std::string TextFault(std::string_view line, bool comment) {
  // The index moves by whole characters: one byte for ASCII, the length of the sequence otherwise.
  // Broken UTF-8 is tested before the ASCII rule, so a command with a damaged byte gets the more
  // exact message.
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0) return "a NUL byte in " + Shown(line);
    if ((c < 32 && c != '\t') || c == 127) return "a control character in " + Shown(line);
    if (c < 128) {
      ++i;
      continue;
    }
    const std::size_t n = platform::Utf8SequenceAt(line, i);
    if (n == 0) return "invalid UTF-8 in " + Shown(line);
    if (!comment) return "a command takes plain ASCII text: " + Shown(line);
    i += n;
  }
  return {};
}

// Splits at spaces and tabs, with runs of them counting as one, and returns no empty words;
// ParseScript relies on that when it looks at the first character of a word. The words are views
// into the line and last only as long as the script text does.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

// Walks the platform's comma-separated list and accepts a name only if it equals an entry exactly;
// a part of an entry or another case does not match.
bool ScriptAdapter(std::string_view name, platform::Adapter& adapter) {
  if (name == kNoAdapter) {
    adapter = platform::Adapter::kNone;
    return true;
  }
  // As the platform lists them (lower case): AdapterByName itself takes any case.
  std::string_view names = platform::kAdapterNames;
  for (;;) {
    const std::size_t comma = names.find(", ");
    // At the last entry comma is npos, and substr then takes all that remains, so that entry needs
    // no special case.
    if (names.substr(0, comma) == name) return platform::AdapterByName(name, adapter);
    if (comma == std::string_view::npos) return false;
    names.remove_prefix(comma + 2);
  }
}

std::string ScriptAdapterNames() {
  return std::string(platform::kAdapterNames) + ", " + kNoAdapter;
}

// Stops at the first fault and puts its line number in error; the script then holds what was
// accepted up to there and is not meant to be run. An empty text is a valid script with no steps.
bool ParseScript(const std::string& text, Script& script, ParseError& error) {
  script = Script{};
  int number = 0;
  bool inputSeen = false;
  long long inputSteps = 0, typed = 0, idle = 0, snapshots = 0, lines = 0;
  auto fail = [&](const std::string& message) {
    error.line = number;
    error.message = message;
    return false;
  };
  // A step of input and the limits on the whole script's work; false when one is crossed.
  auto add = [&](const Step& step, long long events) {
    // Counts events, not stored steps: a key with a count of 3 adds 3 here but a single entry to
    // the list. The step that crosses the limit is not stored.
    inputSteps += events;
    if (inputSteps > kMaxInputSteps)
      return fail("more than " + std::to_string(kMaxInputSteps) +
                  " keys and mouse steps in the script");
    script.steps.push_back(step);
    return true;
  };
  if (text.size() > kMaxScriptBytes)
    return fail("the script is larger than " + std::to_string(kMaxScriptBytes) + " bytes");

  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline still counts. Then at becomes one past the size and the loop
    // ends; a text that does end in a newline yields no extra empty line.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++number;
    // A line end written as CR LF is a line end: the CR is not part of the line's length.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes)
      return fail("a line longer than " + std::to_string(kMaxLineBytes) + " bytes: " + Shown(line));
    // Looked for in the first line only, and before the words are examined: the three bytes are
    // valid UTF-8 and would otherwise stick to the first word, giving a puzzling message about
    // that command.
    if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
      return fail("a byte-order mark before " + Shown(line.substr(3)) +
                  ": save the script as plain text");
    std::vector<std::string_view> w = Words(line);
    const bool comment = !w.empty() && w[0][0] == '#';
    // Comes before blank lines and comments are skipped, so a control character or broken UTF-8 is
    // refused there as well.
    if (std::string fault = TextFault(line, comment); !fault.empty()) return fail(fault);
    if (w.empty() || comment) continue;
    const std::string cmd(w[0]);
    const std::size_t args = w.size() - 1;
    const auto word = [&](std::size_t i) { return std::string(w[i]); };

    if (cmd == "adapter" || cmd == "mouse" || cmd == "date" || cmd == "env") {
      // Run builds the backend from these settings before it queues any step, so a change halfway
      // through the input could not take effect. Among the set-up lines, a later adapter, mouse or
      // date replaces an earlier one, while env lines add up.
      if (inputSeen) return fail("'" + cmd + "' is a set-up command and must come first");
      if (cmd == "adapter") {
        if (args != 1 || !ScriptAdapter(w[1], script.adapter))
          return fail("adapter takes " + std::string(platform::kAdapterNames) + " or " +
                      kNoAdapter);
      } else if (cmd == "mouse") {
        if (args != 1 || (w[1] != "on" && w[1] != "off")) return fail("mouse takes on or off");
        script.mouse = w[1] == "on";
      } else if (cmd == "date") {
        int y = 0, m = 0, d = 0;
        const std::string date = args == 1 ? word(1) : std::string();
        // The order of the tests matters: the length is known before characters 4 and 7 are read,
        // and the month is in range before DaysInMonth uses it. 2023-02-29 is refused because that
        // month has 28 days; a part such as "-1" is read as a number but fails the lower bound.
        if (args != 1 || date.size() != 10 || date[4] != '-' || date[7] != '-' ||
            !ToInt(date.substr(0, 4), y) || !ToInt(date.substr(5, 2), m) ||
            !ToInt(date.substr(8, 2), d) || y < 1 || m < 1 || m > 12 || d < 1 ||
            d > DaysInMonth(y, m))
          return fail("date takes YYYY-MM-DD, a day of the calendar");
        script.date = platform::Date{y, m, d};
      } else {
        // Only the first '=' separates, so A=b=c sets A to "b=c". The value may be empty, the name
        // may not. Neither can hold a blank, since the line has been split into words.
        auto eq = args == 1 ? w[1].find('=') : std::string::npos;
        if (eq == std::string::npos || eq == 0) return fail("env takes NAME=VALUE");
        script.env.emplace_back(word(1).substr(0, eq), word(1).substr(eq + 1));
      }
      continue;
    }

    inputSeen = true;
    // Every line of input or observation takes memory, whatever its count (idle 0, snap too).
    if (++lines > kMaxInputLines)
      return fail("more than " + std::to_string(kMaxInputLines) + " lines of input in the script");
    Step step{};
    if (cmd == "key") {
      int count = 1;
      bool extended = false;
      int code = 0;
      // The number of arguments is tested first, since word(1) must exist before it is read.
      if (args < 1 || args > 2 || !KeyByName(word(1), extended, code))
        return fail("key takes a key name or one printable character, and an optional count");
      if (args == 2 && (!ToInt(word(2), count) || count < 1 || count > kMaxKeyCount))
        return fail("key count must be 1 to " + std::to_string(kMaxKeyCount) + ", not " +
                    Shown(w[2]));
      step.kind = extended ? Step::kExtendedKey : Step::kKey;
      step.code = code;
      step.count = count;  // one step, however many times the key comes
      if (!add(step, count)) return false;
    } else if (cmd == "type") {
      // The characters after the single space that follows the word, blanks included.
      const std::size_t start = line.find("type") + 4;
      if (start >= line.size() || line[start] != ' ' || start + 1 >= line.size())
        return fail("type takes a text");
      const std::string_view typedText = line.substr(start + 1);
      for (char c : typedText) {
        const unsigned char u = static_cast<unsigned char>(c);
        // TextFault lets tabs through; here they are refused, since this step types printable
        // characters only.
        if (u < 32 || u > 126)
          return fail("type takes printable characters only: " + Shown(typedText));
      }
      typed += static_cast<long long>(typedText.size());
      if (typed > kMaxTypedCharacters)
        return fail("more than " + std::to_string(kMaxTypedCharacters) +
                    " typed characters in the script");
      step.kind = Step::kText;
      step.text = std::string(typedText);
      if (!add(step, static_cast<long long>(typedText.size()))) return false;
    } else if (cmd == "code") {
      int n = 0, m = 0;
      if (args < 1 || args > 2 || !ToInt(word(1), n) || n < 0 || n > 255)
        return fail("code takes a character code 0-255 and, after 0, a scan code");
      // Two ways to the same step: "code 13" equals "key enter", and "code 0 72" equals "key up".
      // A lone "code 0" stays an ordinary key with code 0.
      if (args == 2) {
        if (n != 0 || !ToInt(word(2), m) || m < 0 || m > 255)
          return fail("code N M needs N = 0 and a scan code 0-255");
        step.kind = Step::kExtendedKey;
        step.code = m;
      } else {
        step.kind = Step::kKey;
        step.code = n;
      }
      if (!add(step, 1)) return false;
    } else if (cmd == "move" || cmd == "click") {
      if (args != 2 || !ToInt(word(1), step.x) || !ToInt(word(2), step.y) ||
          step.x < kMinCoordinate || step.x > kMaxCoordinate || step.y < kMinCoordinate ||
          step.y > kMaxCoordinate)
        return fail(cmd + " takes X Y in whole-screen pixels, " + std::to_string(kMinCoordinate) +
                    " to " + std::to_string(kMaxCoordinate));
      step.kind = Step::kMove;
      if (!add(step, 1)) return false;
      // A click is stored as three steps and counts as three towards the input limit. The move has
      // already been copied into the list by add.
      if (cmd == "click") {
        Step press{};
        press.kind = Step::kPress;
        Step release{};
        release.kind = Step::kRelease;
        if (!add(press, 1) || !add(release, 1)) return false;
      }
    } else if (cmd == "press" || cmd == "release") {
      if (args != 0) return fail(cmd + " takes nothing");
      step.kind = cmd == "press" ? Step::kPress : Step::kRelease;
      if (!add(step, 1)) return false;
    } else if (cmd == "idle") {
      if (args != 1 || !ToInt(word(1), step.count) || step.count < 0 || step.count > kMaxIdlePasses)
        return fail("idle takes a number of polling passes, 0 to " +
                    std::to_string(kMaxIdlePasses));
      // The limit holds for each line and again for their sum. Idle passes do not go through add,
      // so they leave the count of keys and mouse steps alone.
      idle += step.count;
      if (idle > kMaxIdlePasses)
        return fail("more than " + std::to_string(kMaxIdlePasses) + " idle passes in the script");
      step.kind = Step::kIdle;
      script.steps.push_back(step);
    } else if (cmd == "snap") {
      if (args != 1) return fail("snap takes one file name");
      // Like idle, a snapshot is stored directly and not counted as input; it has a limit of its
      // own. Its name is one word, so it cannot contain blanks.
      if (++snapshots > kMaxSnapshots)
        return fail("more than " + std::to_string(kMaxSnapshots) + " snapshots in the script");
      step.kind = Step::kSnap;
      step.file = word(1);
      script.steps.push_back(step);
    } else {
      return fail("unknown command " + Shown(w[0]));
    }
  }
  return true;
}

namespace {

platform::Date Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so January 2024 arrives as 124 and 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

// An empty result means that every file asked for can be written by this program. Run depends on
// it: once this has passed, a request with a path implies that program.data is not null.
std::string DataRefusal(const shell::Program& program, const Options& options) {
  for (const DataRequest& request : DataRequests(options)) {
    if (request.path.empty()) continue;
    if (program.data != nullptr && std::string_view(program.data->option) == request.option)
      continue;
    // Named after the program that writes it.
    for (const shell::Program* other : programs::Programs()) {
      if (other->data != nullptr && std::string_view(other->data->option) == request.option)
        return std::string("--") + request.option + " writes " + other->data->what + "; " +
               program.name + " has none";
    }
    // Reached when no program in the table writes data under this option, so there is no
    // description to quote.
    return std::string("--") + request.option + ": " + program.name + " has none";
  }
  return {};
}

// Queues the whole script first, then resets the programs, opens the CSV and lets the program run
// until it returns or the input runs out. Failures come back in the result, with the first error
// kept, rather than being printed.
Result Run(const Script& script, const Options& options) {
  Result result;
  const shell::Program* program = programs::FindProgram(options.program);
  if (program == nullptr) {
    result.status = 2;
    result.error = programs::UnknownProgram(options.program);
    return result;
  }
  if (std::string refusal = DataRefusal(*program, options); !refusal.empty()) {
    result.status = 2;
    result.error = refusal;
    return result;
  }
  platform::HeadlessBackend backend(script.adapter, script.mouse, script.date.value_or(Today()));
  for (const auto& [name, value] : script.env) backend.SetEnv(name, value);

  // Snapshots take their place in the same queue as the input, so each picture belongs to its
  // point in the script.
  for (const Step& step : script.steps) {
    if (QueueInput(step, backend)) continue;
    std::string path = step.file;
    // Only relative names go under snapDir. The log below keeps the name as the script wrote it,
    // so the output does not depend on the directory.
    if (!options.snapDir.empty() && !path.empty() && path[0] != '/')
      path = options.snapDir + "/" + path;
    std::string file = step.file;
    // path and file are captured by value because they end with this turn of the loop, long before
    // the action runs; backend and result outlive the run and are captured by reference.
    backend.QueueAction([&backend, &result, path, file] {
      std::string why;
      if (platform::WritePng(platform::Screen(), path, &why)) {
        backend.AppendLog("snap " + file);
      } else if (!result.error) {
        result.error = why;  // the log names only the files that were written
      }
    });
  }

  // Every module starts from its initial values; the observer is installed after this, since
  // resetting the program clears it.
  programs::ResetAll();
  // A program without this function runs as usual, and the worker count has no effect on it.
  if (program->setWorkers != nullptr) program->setWorkers(options.workers);

  // The CSV of the run (--trajectories, --data): every completed unit, put at its name at the
  // end.
  std::optional<shell::CsvRecorder> csv;
  for (const DataRequest& request : DataRequests(options)) {
    if (request.path.empty()) continue;
    csv.emplace(request.path, *program->data);
    if (!csv->Ok()) {
      result.status = 2;
      result.error = csv->Error();
      return result;
    }
    csv->Observe();
  }

  // A named object, so that it lives through the run below instead of ending with this statement.
  const TemplateWarnings warnings(result.warnings);
  platform::SetBackend(&backend);
  bool ended = false;
  int status = 0;
  try {
    status = program->run();
    ended = true;
  } catch (const platform::InputExhausted&) {
    ended = false;
  }
  // The backend is a local object, so the platform must not keep its address after Run returns.
  // This line is reached both when the program returns and when its input is exhausted.
  platform::SetBackend(nullptr);
  // Commit stands before the test of result.error, so the CSV is completed even after a failed
  // snapshot, and also when the script ended first; only the message of the earlier error is kept.
  if (csv && !csv->Commit() && !result.error) result.error = csv->Error();

  result.output = backend.Log();
  if (ended) {
    // The program's own status appears only in this line, and only if the backend holds none; the
    // result's status is 0 for any program that ended by itself, even if it returned 1.
    if (!backend.ExitStatus()) result.output.push_back("exit " + std::to_string(status));
    result.status = 0;
  } else {
    result.output.push_back("script ended");
    result.status = 3;
  }
  return result;
}

}  // namespace replay
