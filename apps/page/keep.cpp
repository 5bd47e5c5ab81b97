// DESCRIPTION: what the page keeps of the program and reads from it: the screen as the replay
// tool's PNG, the rows of the program's data file as the replay tool writes it (every beam's
// trajectories of the scattering program, every pass's measurements of the analysis program),
// the text on the screen (the graphics library's character map), how far a beam is, and keys
// the page types for the student.
//
// The page calls these while the program sleeps between frames; none of them sleeps. Each
// hands its answer to the page in Module.scatter2dReply.
#include "keep.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/png_encode.h"
#include "screen/shell/csv_recorder.h"

// clang-format off
EM_JS(void, scatter2d_reply_bytes, (const std::uint8_t* data, int size), {
  Module.scatter2dReply = HEAPU8.slice(data, data + size);
});

EM_JS(void, scatter2d_reply_text, (const char* text, int size), {
  Module.scatter2dReply = UTF8ToString(text, size);
});

// The option of the data file whose bytes are the reply ("trajectories", "data", "bins").
EM_JS(void, scatter2d_reply_option, (const char* option), {
  Module.scatter2dReplyOption = UTF8ToString(option);
});

// The program keeps data for Save data, counted in `unit` ("projectiles" or "measured projectiles"), or none
// (`unit` null): the page says so on the button.
EM_JS(void, scatter2d_data_offered, (const char* unit), {
  if (Module.onDataOffered) Module.onDataOffered(unit !== 0 ? UTF8ToString(unit) : null);
});

// The first projectile or pass was kept (Save data has something to save), or one could not be
// kept any more (full: Save data saves the first `kept`).
EM_JS(void, scatter2d_data_grew, (int kept, int full), {
  if (Module.onDataKept) Module.onDataKept(kept, full !== 0);
});

// Projectile `projectile` of a beam of `count` is drawn.
EM_JS(void, scatter2d_beam_progress, (int projectile, int count), {
  if (Module.onBeamProgress) Module.onBeamProgress(projectile, count);
});

// The key codes the page asks to be typed (Module.scatter2dKeys, an array of numbers 0..255):
// how many there are, and the first `size` of them.
EM_JS(int, scatter2d_key_count, (), {
  return (Module.scatter2dKeys || []).length;
});
EM_JS(void, scatter2d_key_codes, (std::uint8_t* out, int size), {
  const keys = Module.scatter2dKeys || [];
  for (let i = 0; i < size; ++i) HEAPU8[out + i] = keys[i] & 255;
});
// clang-format on

namespace {

platform::WebBackend* typingBackend = nullptr;

// The CSV of every projectile (or pass) since the page opened, up to a bound that keeps the
// page's memory in reach of every device (some two thousand projectiles; a beam of 20,000 would
// need over 600 MB). Past it nothing more is kept, and the page says so. One for each of the
// program's data files (the analysis program's measurements and its bins); the page hears of
// the first file's units.
constexpr std::size_t kMaxKeptBytes = 64u << 20;
constexpr std::size_t kMostFiles = 4;

// The program's observers write here, as they write into a recorder's file.
class KeptRows final : public shell::RowSink {
 public:
  void Keep(const shell::DataFile& file, bool tells) {
    file_ = &file;
    tells_ = tells;
  }
  const shell::DataFile* File() const { return file_; }
  const std::string& Kept() const { return kept_; }
  int Count() const { return count_; }

  bool Ok() const override { return !full_; }
  // The rows of one projectile or pass behind the header, whole or not at all.
  void Append(const std::string& rows) override {
    if (full_) return;
    if (kept_.empty()) kept_ = file_->header;
    if (kept_.size() + rows.size() > kMaxKeptBytes) {
      full_ = true;
      if (tells_) scatter2d_data_grew(count_, 1);
      return;
    }
    kept_ += rows;
    if (++count_ == 1 && tells_) scatter2d_data_grew(count_, 0);
  }
  void Checkpoint() override {}  // a unit cut short by the end is kept too

 private:
  const shell::DataFile* file_ = nullptr;
  bool tells_ = false;  // the page hears of this file's units
  std::string kept_;
  int count_ = 0;      // units kept (the first file tells the page)
  bool full_ = false;  // one was not kept
};

std::array<KeptRows, kMostFiles> keptFiles;  // one program a page
std::size_t keptFileCount = 0;

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
}

}  // namespace

namespace page {

void KeepFor(const shell::Program& program, platform::WebBackend& backend) {
  typingBackend = &backend;
  if (program.watchBeam != nullptr) program.watchBeam(&scatter2d_beam_progress);
  // Save data keeps every one of the program's data files.
  if (program.dataFiles.empty()) {
    scatter2d_data_offered(nullptr);
    return;
  }
  keptFileCount = std::min(program.dataFiles.size(), kMostFiles);
  for (std::size_t i = 0; i < keptFileCount; ++i) {
    const shell::DataFile& file = *program.dataFiles[i];
    keptFiles[i].Keep(file, i == 0);
    file.attach(&keptFiles[i]);
  }
  scatter2d_data_offered(program.dataFiles.front()->unit);
}

}  // namespace page

extern "C" {

// The screen as it stands, as the PNG bytes the replay tool's snap writes; 0 when there is no
// picture.
EMSCRIPTEN_KEEPALIVE int scatter2d_save_picture() {
  const std::vector<std::uint8_t> png = platform::EncodePng(platform::Screen());
  scatter2d_reply_bytes(png.data(), static_cast<int>(png.size()));
  return static_cast<int>(png.size());
}

// What Save data saves: every projectile plotted since the page opened, as the replay tool's
// --trajectories file, or every projectile the analysis program measured, as its --data file,
// and its bins, as its --bins file: data file `index` (from 0) of the program, its option in
// Module.scatter2dReplyOption; the number of units kept (0: nothing to save yet), -1 where the
// program has no such file.
EMSCRIPTEN_KEEPALIVE int scatter2d_save_data_file(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= keptFileCount) return -1;
  const KeptRows& file = keptFiles[static_cast<std::size_t>(index)];
  const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(file.Kept().data());
  scatter2d_reply_bytes(bytes, static_cast<int>(file.Kept().size()));
  scatter2d_reply_option(file.File()->option);
  return file.Count();
}

// The first of them.
EMSCRIPTEN_KEEPALIVE int scatter2d_save_data() { return std::max(0, scatter2d_save_data_file(0)); }

// The text on the screen as JSON: [[x, y, size, ink, paper, "text"], ...], top to bottom, of
// the characters whose corner lies above row `barBottom` (the top bar) or left of column
// `splitX` (the form), not of the plot's thousands of dots. -1 and no reply when nothing was
// drawn since the last call: the page keeps what it has.
EMSCRIPTEN_KEEPALIVE int scatter2d_screen_text(int barBottom, int splitX) {
  static std::uint64_t lastGeneration = ~std::uint64_t{0};
  static int lastBar = -1, lastSplit = -1;
  const std::uint64_t generation = platform::DrawGeneration();
  if (generation == lastGeneration && barBottom == lastBar && splitX == lastSplit) return -1;
  lastGeneration = generation;
  lastBar = barBottom;
  lastSplit = splitX;
  std::vector<platform::TextRun> runs = platform::ScreenTextRuns(0, 0, 32767, barBottom - 1);
  for (platform::TextRun& run : platform::ScreenTextRuns(0, barBottom, splitX - 1, 32767))
    runs.push_back(std::move(run));
  std::string json = "[";
  for (const platform::TextRun& run : runs) {
    if (json.size() > 1) json += ',';
    json += '[' + std::to_string(run.x) + ',' + std::to_string(run.y) + ',' +
            std::to_string(run.size) + ',' + std::to_string(run.ink) + ',' +
            std::to_string(run.paper) + ',';
    AppendJsonString(json, run.text);
    json += ']';
  }
  json += ']';
  scatter2d_reply_text(json.data(), static_cast<int>(json.size()));
  return static_cast<int>(json.size());
}

// Types the key codes of Module.scatter2dKeys as the student would, behind the input before
// them (an extended key is 0 and its scan code, as the keyboard gives it): 1 when queued; 0
// when the key buffer has no room for them now (nothing queued: try again shortly).
EMSCRIPTEN_KEEPALIVE int scatter2d_type_keys() {
  const int count = scatter2d_key_count();
  if (typingBackend == nullptr || count <= 0) return 1;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(count));
  scatter2d_key_codes(codes.data(), count);
  return typingBackend->TypeKeys(codes.data(), count) ? 1 : 0;
}

}  // extern "C"
