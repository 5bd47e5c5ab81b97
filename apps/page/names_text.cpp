// DESCRIPTION: the programs and the adapters as the page is told of them, and the form the
// program runs, in JSON.
#include "names_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/graph.h"
#include "programs/programs.h"

namespace page {
namespace {

// The parts of a list joined by ", ".
std::vector<std::string_view> Split(std::string_view list, std::string_view separator) {
  std::vector<std::string_view> parts;
  // An empty list has no parts; without this the loop would give one empty part, and the page an
  // adapter with no name.
  if (list.empty()) return parts;
  for (;;) {
    const std::size_t at = list.find(separator);
    // The parts are views into the caller's text, which must outlive them. "vga, ega" gives "vga"
    // and "ega".
    parts.push_back(list.substr(0, at));
    if (at == std::string_view::npos) return parts;
    list.remove_prefix(at + separator.size());
  }
}

// Quotes, backslashes and control bytes are escaped, as JSON demands. Bytes from 0x80 up pass
// unchanged, so UTF-8 text stays UTF-8.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

std::string NamesText(std::span<const shell::Program* const> programs,
                      std::string_view adapterNames, std::string_view adapterLabels) {
  std::string out = "{\"programs\":[";
  for (const shell::Program* const& each : programs) {
    const shell::Program& program = *each;
    // `each` refers to the element in the span itself, so its address tells whether it is the
    // first; with a copy the comparison would fail and a comma would open the list.
    if (&each != programs.data()) out += ',';
    out += "{\"name\":";
    AppendString(out, program.name);
    out += ",\"title\":";
    AppendString(out, shell::TitleOf(program));
    out += ",\"menu\":[";
    // A flag and not the position, since the first captions may be skipped and a comma must not
    // come before the first one written.
    bool first = true;
    for (const char* caption : program.menu) {
      const char letter = shell::MenuLetter(caption);
      if (letter == '\0') continue;  // no key chooses it: no button
      if (!first) out += ',';
      first = false;
      out += '[';
      AppendString(out, std::string_view(&letter, 1));
      out += ',';
      AppendString(out, caption);
      out += ']';
    }
    out += "],\"params\":[";
    for (const char* const& name : program.params) {
      if (&name != program.params.data()) out += ',';
      AppendString(out, name);
    }
    out += "],\"help\":";
    AppendString(out, program.help);
    out += '}';
  }
  out += "],\"adapters\":[";
  const std::vector<std::string_view> names = Split(adapterNames, ", ");
  const std::vector<std::string_view> labels = Split(adapterLabels, ", ");
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"name\":";
    AppendString(out, names[i]);
    out += ",\"label\":";
    // With names "vga, ega" and the single label "VGA", the second adapter is labelled "ega".
    // Labels beyond the names are ignored.
    AppendString(out, i < labels.size() ? labels[i] : names[i]);
    out += '}';
  }
  out += "]}";
  return out;
}

std::string FormText(const forms::InputScreen& screen, bool editing) {
  std::string out = editing ? "{\"editing\":true,\"items\":[" : "{\"editing\":false,\"items\":[";
  // The count comes from the program's record; the clamp keeps the loop within the entries a form
  // can have, and a negative count gives an empty list.
  const int count = std::clamp<int>(screen.itemCount(), 0, forms::kMaxItems);
  // Entries are numbered from 1, as scatter2d_go_to_item takes them, so the page's place in the
  // list plus 1 is the item to click.
  for (int i = 1; i <= count; ++i) {
    const forms::ScreenItem& item = screen[i];
    if (i > 1) out += ',';
    out += '[' + std::to_string(item.itemType) + ',' + std::to_string(item.row) + ',' +
           std::to_string(item.column) + ',';
    AppendString(out, item.text.view());
    out += ']';
  }
  out += "]}";
  return out;
}

std::string NamesText() {
  return NamesText(programs::Programs(), platform::kAdapterNames, platform::kAdapterLabels);
}

}  // namespace page
