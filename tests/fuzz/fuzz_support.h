// Shared pieces of the fuzz targets (and of the property tests): every module back to its start,
// a reader that takes the fuzzer's bytes one at a time (zero once they run out), a script's input
// queued on a headless machine, and the cap that keeps a beam small.
#pragma once

#include <cstddef>
#include <cstdint>

#include "analysis/analysis.h"
#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "replay.h"
#include "scattering/program.h"

namespace fuzz {

inline void ResetEverything() { programs::ResetAll(); }

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Int16() { return Next() | (Next() << 8); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The input steps of a parsed script on the machine, as the replay tool queues them; snapshots
// are left out. after(i) runs at the first poll after step i, when given.
template <typename After>
void QueueScript(const replay::Script& script, platform::HeadlessBackend& backend, After after) {
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    replay::QueueInput(script.steps[i], backend);
    after(i);
  }
}

// A typed count of 99999 asks for 32767 trajectories: slow because it was asked for, not a fault.
// A fuzzed session stops after this many projectiles, so that one input stays quick and the
// fuzzer explores the editor and the screens instead of integrating; the large beams have tests
// of their own.
constexpr int kMaxProjectiles = 50;
struct SessionTooLong {};
inline int projectilesSoFar = 0;
inline void CountProjectile(void*, int, int, int) {
  if (++projectilesSoFar > kMaxProjectiles) throw SessionTooLong{};
}
// The analysis program measures a projectile in up to thousands of steps: its sessions stop
// after this many steps in all (a small beam, n = 2 to 8 with the defaults, still reaches its
// plots and menu), so that the fuzzer explores its form and screens instead of integrating.
constexpr long kMaxAnalysisSteps = 5000;
inline long analysisStepsSoFar = 0;
inline void CountMeasuredProjectile(int, long steps) {
  analysisStepsSoFar += steps;
  if (analysisStepsSoFar > kMaxAnalysisSteps) throw SessionTooLong{};
}

// Runs a program (the scattering one by default) on the machine until it ends, the input runs
// out or the beam cap is reached.
inline void RunCapped(platform::HeadlessBackend& backend, int (*run)() = scattering::RunProgram) {
  projectilesSoFar = 0;
  analysisStepsSoFar = 0;
  platform::SetBackend(&backend);
  scattering::SetProjectileObserver(CountProjectile);
  analysis::SetProjectileObserver(CountMeasuredProjectile);
  try {
    run();
  } catch (const platform::InputExhausted&) {
    // the input ran out while the program waited: a normal end of a fuzzed session
  } catch (const SessionTooLong&) {
  }
  platform::SetBackend(nullptr);
}

}  // namespace fuzz
