// scatter2d-soak: thousands of passes of the program on the headless backend, each with random
// edits on the parameter screen (a fixed seed: every run the same), Enter, and New Data in the
// menu. Reports the time per pass and the resident memory at the start, every 1000 passes and at
// the end, so that a leak or a slowdown over a long session shows. A benchmark, not a test.
//
// usage: scatter2d-soak [PASSES]   (default 5000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "platform/real.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "scattering/program.h"
#include "scattering/state.h"

namespace {

long ResidentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kb;
}

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 5000;
  if (passes < 1) {
    std::fprintf(stderr, "usage: scatter2d-soak [PASSES]\n");
    return 2;
  }
  programs::ResetAll();
  platform::HeadlessBackend backend;

  // Small numbers and texts that are none, typed into random fields; the beam stays small.
  const std::vector<std::string> texts = {"1",   "2",    "3", "5", "0.15", "-1",  "0.5", "-2.5",
                                          "abc", "1E-3", ".", "7", "4",    "0.1", "-10", "10"};
  std::mt19937 random(11);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

  Clock::time_point start, end;
  long startKb = 0, endKb = 0;
  std::vector<std::pair<int, long>> samples;
  samples.reserve(static_cast<std::size_t>(passes / 1000 + 1));
  // Each pass's input is queued by an action at the end of the pass before, so that the queue
  // and the machine's log stay the same size however many passes run: what grows is the
  // program's own.
  long long projectiles = 0;  // in all passes
  std::function<void(int)> queuePass = [&](int pass) {
    backend.ClearLog();
    if (pass > 1) projectiles += scattering::numProjectiles;
    if (pass > passes) {
      end = Clock::now();
      endKb = ResidentKilobytes();
      backend.QueueKey(27);  // Esc on the form ends the program
      return;
    }
    if (pass % 1000 == 0) samples.emplace_back(pass, ResidentKilobytes());
    const int edits = pick(4);
    for (int e = 0; e < edits; ++e) {
      backend.QueueKey(9, pick(8));           // Tab to a field
      backend.QueueExtendedKey(83, pick(8));  // Del some of it, from its start
      backend.QueueText(texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))]);
    }
    backend.QueueKey(13);   // Enter: the beam
    backend.QueueKey('n');  // New Data
    backend.QueueAction([&queuePass, pass] { queuePass(pass + 1); });
  };
  backend.QueueAction([&] {
    start = Clock::now();
    startKb = ResidentKilobytes();
    queuePass(1);
  });

  platform::SetBackend(&backend);
  int status = -1;
  try {
    status = scattering::RunProgram();
  } catch (const platform::InputExhausted&) {
    std::fprintf(stderr, "scatter2d-soak: the program stopped taking input\n");
    return 1;
  }
  platform::SetBackend(nullptr);

  const double seconds = std::chrono::duration<double>(end - start).count();
  std::printf("passes: %d (random edits, Enter, New Data), exit status %d\n", passes, status);
  std::printf("time: %.2f s in all, %.1f us per pass (%.1f projectiles per pass on average)\n",
              seconds, seconds * 1e6 / passes, static_cast<double>(projectiles) / passes);
  std::printf("resident memory: %ld KB at the start, %ld KB at the end\n", startKb, endKb);
  for (const auto& [pass, kb] : samples) std::printf("  after %5d passes: %ld KB\n", pass, kb);
  return status == 0 ? 0 : 1;
}
