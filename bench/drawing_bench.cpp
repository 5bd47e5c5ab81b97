// DESCRIPTION: the cost of a plotted dot and of a snapshot. A dot ("." in the 8x8 font,
// centred, clipped to the plot's viewport) drawn by OutTextXY next to the same dot drawn
// glyph pixel by glyph pixel; a whole point (world-to-pixel mapping and dot) by PlotSymbol;
// the PNG of the default beam's screen as it is written next to libpng's default settings.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/session.h"
#include "platform/extended.h"
#include "platform/graph.h"
#include "platform/png.h"
#include "platform/real.h"
#include "screen/plot/plotting.h"
#include "screen/plot/viewport.h"

namespace {

using platform::Real;

// The program's screen after the default beam, the plot's viewport open for dots.
class Screen : public bench::Session {
 public:
  Screen() : Session("5    ", 0) {
    Pass();
    platform::SetColor(14);
    const plot::ViewportEntry& v = plot::CurrentViewportEntry();
    platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, true);
    platform::SetTextJustify(platform::CenterText, platform::VCenterText);
  }
};

// Points spread over the viewport and a little beyond its edges, in a fixed order.
std::vector<platform::PointType> DotPositions() {
  std::vector<platform::PointType> points;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int x = static_cast<int>((seed >> 8) % 270) - 7;
    seed = seed * 1664525u + 1013904223u;
    const int y = static_cast<int>((seed >> 8) % 398) - 7;
    points.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }
  return points;
}

void BM_Dot(benchmark::State& state, void (*draw)(std::int16_t, std::int16_t, std::string_view)) {
  Screen screen;
  const std::vector<platform::PointType> points = DotPositions();
  std::size_t i = 0;
  for (auto _ : state) {
    const platform::PointType& p = points[i++ & 4095];
    draw(p.x, p.y, ".");
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_Dot, outtext, platform::OutTextXY);
BENCHMARK_CAPTURE(BM_Dot, glyph_by_glyph, platform::OutTextXYGlyphByGlyph);

// A whole plotted point: the world-to-pixel mapping through scale 1, the justification set and
// put back, and the dot.
void BM_PlotSymbol(benchmark::State& state) {
  Screen screen;
  std::vector<std::pair<Real, Real>> points;
  for (int i = 0; i < 4096; ++i) {
    const platform::Extended step(0.33), start(-10.5);
    points.emplace_back(Real::Round(start + platform::Extended(i % 64) * step),
                        Real::Round(start + platform::Extended(i / 64) * step));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & 4095];
    plot::PlotSymbol(p.first, p.second, '.');
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlotSymbol);

// ---- snapshots ----

std::string SnapshotPath() {
  return (std::filesystem::temp_directory_path() / "scatter2d_bench_snapshot.png").string();
}

// The twin: the same picture through libpng with its default filters and compression.
bool WritePngDefaults(const platform::Framebuffer& frame, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int c = 0; c < 16; ++c) {
    const platform::PaletteColor& p = platform::kStandardPalette[static_cast<std::size_t>(c)];
    palette[c] = {p.red, p.green, p.blue};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    png_write_row(png, frame.pixels.data() + static_cast<std::size_t>(y) * frame.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

void BM_Snapshot(benchmark::State& state, bool libpngDefaults) {
  Screen screen;
  const std::string path = SnapshotPath();
  for (auto _ : state) {
    const bool written = libpngDefaults ? WritePngDefaults(platform::Screen(), path)
                                        : platform::WritePng(platform::Screen(), path);
    if (!written) state.SkipWithError("cannot write the snapshot");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK_CAPTURE(BM_Snapshot, as_written, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Snapshot, libpng_defaults, true)->Unit(benchmark::kMicrosecond);

}  // namespace
