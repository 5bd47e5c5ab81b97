// The tone a backend sounds for the program's Sound(hertz): the PC speaker's timer divides
// 1193180 Hz by a whole 16-bit number, so the tone is the nearest one it can make; no
// frequency, or one beyond hearing, is silence.
#include "platform/backends/common/speaker.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::SpeakerHertz;

struct ToneCase {
  const char* what;
  int asked;
  double sounded;  // 0: silence
};

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.what; }

class SpeakerTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SpeakerTest, SoundsWhatTheTimerCanMake) {
  const ToneCase& c = GetParam();
  EXPECT_DOUBLE_EQ(SpeakerHertz(c.asked), c.sounded);
}

INSTANTIATE_TEST_SUITE_P(
    Tones, SpeakerTest,
    ::testing::Values(
        // The program's beep: 1193180 / 220 = 5423.5, so the divisor 5423.
        ToneCase{"beep_220", 220, 1193180.0 / 5423}, ToneCase{"a_thousand", 1000, 1193180.0 / 1193},
        // A divisor of the timer itself: exactly the frequency asked for.
        ToneCase{"exact_divisor", 20, 20.0},
        // Below 1193180 / 65535 = 18.2 Hz the divisor stays 65535, the lowest tone.
        ToneCase{"nineteen", 19, 1193180.0 / 62798},
        ToneCase{"below_the_lowest", 18, 1193180.0 / 65535},
        ToneCase{"one_hertz", 1, 1193180.0 / 65535},
        // Tones up to 20 kHz are heard: the divisor 60 makes 19886.3 Hz, 59 makes 20223.4 Hz.
        ToneCase{"highest_heard", 19886, 1193180.0 / 60}, ToneCase{"beyond_hearing", 19887, 0.0},
        ToneCase{"twenty_kilohertz", 20000, 0.0}, ToneCase{"far_beyond", 2000000, 0.0},
        ToneCase{"none", 0, 0.0}, ToneCase{"negative", -440, 0.0}),
    [](const ::testing::TestParamInfo<ToneCase>& info) { return info.param.what; });

}  // namespace
