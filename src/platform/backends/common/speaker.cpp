// DESCRIPTION: the frequencies the PC speaker's timer can make.
#include "platform/backends/common/speaker.h"

#include <algorithm>

namespace platform {

double SpeakerHertz(int hertz) {
  constexpr long kTimerHertz = 1193180;
  if (hertz <= 0) return 0.0;
  const long divisor = std::clamp(kTimerHertz / hertz, 1L, 65535L);
  const double sounded = static_cast<double>(kTimerHertz) / divisor;
  return sounded > 20000.0 ? 0.0 : sounded;  // beyond hearing: silence
}

}  // namespace platform
